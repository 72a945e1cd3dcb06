// SPDX-License-Identifier: MIT

#include "table/xlsx_writer.h"

#include "table/openings.h"
#include "table/table_error.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace table {
namespace {

constexpr double widestColumn = 60;
constexpr double narrowestColumn = 6;

std::uint32_t codePointAt(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(k < text.size() ? text[k] : 0); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    std::uint32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (byte(i + k) & 0x3F);
    i += length;
    return code;
}

bool isWide(std::uint32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// XML 1.0 cannot carry the C0 control characters other than tab, LF and
// CR; a sheet shows U+FFFD in their place.
void copyForSheet(std::string_view text, std::string &out)
{
    out.clear();
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Fifteen decimal digits survive a double and come back as typed.
constexpr std::size_t exactDigits = 15;

// The most characters a cell of a sheet holds.
constexpr std::size_t longestCell = 32767;

struct Message {
    const char *chinese;
    const char *english;
};
constexpr Message writeFailed{"写入时出错，磁盘可能已满；原有文件未改动",
    "the write failed, the disk may be full; an earlier file of that name is as it was"};

// libxlsxwriter prints its own notes ("[ERROR]...") on standard error, in
// words of its own; the program tells its user itself. Kept quiet while it
// opens and closes the workbook, which is where it has any to print (the
// cells are checked here before they are written).
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int saved = -1;
};

lxw_workbook *openWorkbook(const std::string &path, lxw_workbook_options *options)
{
    const QuietStandardError quiet;
    return workbook_new_opt(path.c_str(), options);
}

lxw_error closeWorkbook(lxw_workbook *workbook)
{
    const QuietStandardError quiet;
    return workbook_close(workbook);
}

} // namespace

double displayWidth(std::string_view utf8)
{
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();)
        width += isWide(codePointAt(utf8, i)) ? 2 : 1;
    return width;
}

std::optional<PlainNumber> plainNumber(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::size_t wholeDigits = i - wholeStart;
    if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeStart] == '0'))
        return std::nullopt;
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++decimals;
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // Leading zeros of "0.005" are no significant digits.
    std::size_t significant = 0;
    bool nonZero = false;
    for (std::size_t k = wholeStart; k < text.size(); ++k) {
        if (text[k] == '.')
            continue;
        nonZero = nonZero || text[k] != '0';
        significant += nonZero;
    }
    if (significant > exactDigits || (!nonZero && wholeStart == 1))
        return std::nullopt;
    PlainNumber number{0, decimals};
    std::from_chars(text.data(), text.data() + text.size(), number.value);
    return number;
}

XlsxRowWriter::XlsxRowWriter(const std::string &path) : file(path)
{
    file.closeForOthers();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    // The rows wait in a temporary file of libxlsxwriter's own: on the
    // output's disk, so that a full disk is found there too.
    const std::string &written = file.writtenPath();
    rowsFolder = written.find('/') == std::string::npos ? "." : written.substr(0, written.rfind('/'));
    options.tmpdir = rowsFolder.data();
    workbook = openWorkbook(written, &options);
    if (!workbook)
        throw OutputError("无法建立XLSX工作簿", "libxlsxwriter cannot start a workbook");
    sheet = workbook_add_worksheet(workbook, "开孔验算");
    headerFormat = workbook_add_format(workbook);
    format_set_bold(headerFormat);
    warningFormat = workbook_add_format(workbook);
    format_set_font_color(warningFormat, 0x9C0006);
    format_set_bg_color(warningFormat, 0xFFC7CE);
    format_set_pattern(warningFormat, LXW_PATTERN_SOLID);
    worksheet_freeze_panes(sheet, 1, 0);

    constexpr std::uint8_t a4 = 9;
    worksheet_set_paper(sheet, a4);
    worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
    worksheet_gridlines(sheet, LXW_SHOW_ALL_GRIDLINES);
    // &A the sheet's name, &P the page, &N the pages.
    worksheet_set_header(sheet, "&C&A");
    worksheet_set_footer(sheet, "&C第 &P 页  共 &N 页");
}

XlsxRowWriter::~XlsxRowWriter()
{
    // Not finished: the workbook is dropped, and the temporary file with it.
    if (workbook) {
        lxw_workbook *unfinished = workbook;
        workbook = nullptr;
        closeWorkbook(unfinished);
    }
}

// A cell beyond the sheet's rows or columns is refused here, before
// libxlsxwriter sees it, with the limit it passes.
void XlsxRowWriter::checkPlace(std::size_t column) const
{
    if (column >= LXW_COL_MAX)
        throw OutputError("XLSX工作表最多" + std::to_string(LXW_COL_MAX) + "列，表格的第" +
                              std::to_string(nextRow + 1) + "行有" + std::to_string(column + 1) + "列以上",
            "an XLSX sheet holds at most " + std::to_string(LXW_COL_MAX) + " columns; row " +
                std::to_string(nextRow + 1) + " of the table has more");
    if (nextRow >= LXW_ROW_MAX)
        throw OutputError("XLSX工作表最多" + std::to_string(LXW_ROW_MAX) + "行，表格放不下",
            "an XLSX sheet holds at most " + std::to_string(LXW_ROW_MAX) + " rows; the table has more");
}

void XlsxRowWriter::check(int error)
{
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw OutputError("XLSX单元格最多" + std::to_string(longestCell) + "个字符，表格的第" +
                              std::to_string(nextRow + 1) + "行有一个更长的",
            "an XLSX cell holds at most " + std::to_string(longestCell) + " characters; row " +
                std::to_string(nextRow + 1) + " of the table has a longer one");
    if (error != LXW_NO_ERROR) {
        const char *reason = lxw_strerror(static_cast<lxw_error>(error));
        throw OutputError(
            std::string("无法写入XLSX文件：") + reason, std::string("cannot write the XLSX file: ") + reason);
    }
}

void XlsxRowWriter::widen(std::size_t column, std::string_view text)
{
    if (widths.size() <= column)
        widths.resize(column + 1, narrowestColumn);
    // Only a text longer than the column can widen it; most are not.
    if (text.size() + 2 > widths[column])
        widths[column] = std::max(widths[column], std::min(widestColumn, displayWidth(text) + 2));
}

void XlsxRowWriter::writeText(std::size_t column, std::string_view text, lxw_format *format)
{
    widen(column, text);
    if (text.empty() && !format)
        return;
    checkPlace(column);
    copyForSheet(text, cell);
    check(worksheet_write_string(sheet, nextRow, static_cast<lxw_col_t>(column), cell.c_str(), format));
}

void XlsxRowWriter::writeInput(std::size_t column, std::string_view text)
{
    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number) {
        writeText(column, text, nullptr);
        return;
    }
    widen(column, text);
    checkPlace(column);
    check(worksheet_write_number(
        sheet, nextRow, static_cast<lxw_col_t>(column), number->value, numberFormat(number->decimals)));
}

lxw_format *XlsxRowWriter::numberFormat(std::size_t decimals)
{
    if (decimals < numberFormats.size() && numberFormats[decimals])
        return numberFormats[decimals];
    if (numberFormats.size() <= decimals)
        numberFormats.resize(decimals + 1, nullptr);
    lxw_format *format = workbook_add_format(workbook);
    const std::string shown = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
    format_set_num_format(format, shown.c_str());
    numberFormats[decimals] = format;
    return format;
}

void XlsxRowWriter::header(std::span<const std::string_view> cells, char)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        writeText(i, cells[i], headerFormat);
    warningColumn = cells.empty() ? 0 : cells.size() - 1;
    firstResultColumn = warningColumn >= resultColumns.size() ? warningColumn - resultColumns.size() : 0;
    ++nextRow;
}

void XlsxRowWriter::row(std::span<const std::string_view> cells, RowKind kind)
{
    if (kind != RowKind::Blank) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i == warningColumn)
                writeText(i, cells[i], cells[i].empty() ? nullptr : warningFormat);
            else if (i >= firstResultColumn && i < warningColumn)
                writeText(i, cells[i], nullptr);
            else
                writeInput(i, cells[i]);
        }
    }
    ++nextRow;
}

void XlsxRowWriter::finish()
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i], nullptr);
    if (nextRow > 0 && warningColumn > 0)
        check(worksheet_autofilter(sheet, 0, 0, nextRow - 1, static_cast<lxw_col_t>(warningColumn)));
    // libxlsxwriter does not check its writes of the rows' temporary file:
    // what did not reach it would be missing from the sheet.
    if (FILE *rows = sheet->optimize_tmpfile; rows && (std::fflush(rows) != 0 || std::ferror(rows)))
        throw OutputError(writeFailed.chinese, writeFailed.english);
    lxw_workbook *done = workbook;
    workbook = nullptr;
    if (closeWorkbook(done) != LXW_NO_ERROR)
        throw OutputError(writeFailed.chinese, writeFailed.english);
    file.commit();
}

} // namespace table
