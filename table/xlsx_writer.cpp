// SPDX-License-Identifier: MIT

#include "table/xlsx_writer.h"

#include "table/table_error.h"

#include <xlsxwriter.h>

#include <algorithm>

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

lxw_format *colouredFormat(lxw_workbook *workbook, lxw_color_t font, lxw_color_t fill)
{
    lxw_format *format = workbook_add_format(workbook);
    format_set_font_color(format, font);
    format_set_bg_color(format, fill);
    format_set_pattern(format, LXW_PATTERN_SOLID);
    return format;
}

} // namespace

double displayWidth(std::string_view utf8)
{
    double width = 0;
    for (std::size_t i = 0; i < utf8.size();)
        width += isWide(codePointAt(utf8, i)) ? 2 : 1;
    return width;
}

XlsxRowWriter::XlsxRowWriter(const std::string &path) : file(path)
{
    file.closeForOthers();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    workbook = workbook_new_opt(file.temporaryPath().c_str(), &options);
    if (!workbook)
        throw OutputError("无法建立XLSX工作簿", "libxlsxwriter cannot start a workbook");
    sheet = workbook_add_worksheet(workbook, "开孔验算");
    headerFormat = workbook_add_format(workbook);
    format_set_bold(headerFormat);
    satisfiedFormat = colouredFormat(workbook, 0x006100, 0xC6EFCE);
    warningFormat = colouredFormat(workbook, 0x9C0006, 0xFFC7CE);
    worksheet_freeze_panes(sheet, 1, 0);
}

XlsxRowWriter::~XlsxRowWriter()
{
    // Not finished: the workbook is dropped, and the temporary file with it.
    if (workbook) {
        lxw_workbook *unfinished = workbook;
        workbook = nullptr;
        workbook_close(unfinished);
    }
}

void XlsxRowWriter::write(std::size_t column, std::string_view text, lxw_format *format)
{
    if (widths.size() <= column)
        widths.resize(column + 1, narrowestColumn);
    widths[column] = std::max(widths[column], std::min(widestColumn, displayWidth(text) + 2));
    if (text.empty() && !format)
        return;
    copyForSheet(text, cell);
    const lxw_error error =
        worksheet_write_string(sheet, nextRow, static_cast<lxw_col_t>(column), cell.c_str(), format);
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        throw OutputError("XLSX工作表最多" + std::to_string(LXW_ROW_MAX) + "行，表格放不下",
            "an XLSX sheet holds at most " + std::to_string(LXW_ROW_MAX) + " rows; the table has more");
    if (error != LXW_NO_ERROR)
        throw OutputError(std::string("无法写入XLSX文件：") + lxw_strerror(error),
            std::string("cannot write the XLSX file: ") + lxw_strerror(error));
}

void XlsxRowWriter::header(std::span<const std::string_view> cells, char)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        write(i, cells[i], headerFormat);
    verdictColumn = cells.empty() ? 0 : cells.size() - 1;
    ++nextRow;
}

void XlsxRowWriter::row(std::span<const std::string_view> cells, RowKind kind)
{
    if (kind != RowKind::Blank) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != verdictColumn)
                write(i, cells[i], nullptr);
            else if (kind == RowKind::Satisfied)
                write(i, satisfied, satisfiedFormat);
            else
                write(i, cells[i], warningFormat);
        }
    }
    ++nextRow;
}

void XlsxRowWriter::finish()
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i], nullptr);
    lxw_workbook *done = workbook;
    workbook = nullptr;
    const lxw_error error = workbook_close(done);
    if (error != LXW_NO_ERROR)
        throw OutputError(std::string("无法写入XLSX文件：") + lxw_strerror(error),
            std::string("cannot write the XLSX file: ") + lxw_strerror(error));
    file.commit();
}

} // namespace table
