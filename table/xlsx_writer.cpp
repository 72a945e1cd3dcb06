// SPDX-License-Identifier: MIT

#include "table/xlsx_writer.h"

#include "table/openings.h"
#include "table/table_error.h"
#include "table/xlsx_parts.h"
#include "table/zip_writer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <system_error>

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Fifteen decimal digits survive a double and come back as typed.
constexpr std::size_t exactDigits = 15;

// A sheet's limits, and the most characters a cell holds.
constexpr std::size_t sheetColumns = 16384;
constexpr std::size_t sheetRows = 1048576;
constexpr std::size_t longestCell = 32767;

// The rows' XML is compressed in pieces of this size.
constexpr std::size_t pendingPiece = 256 * 1024;

const std::string sheetName = "开孔验算";

struct Message {
    const char *chinese;
    const char *english;
};
constexpr Message writeFailed{"写入时出错，磁盘可能已满；原有文件未改动",
    "the write failed, the disk may be full; an earlier file of that name is as it was"};

[[noreturn]] void failWrite()
{
    throw OutputError(writeFailed.chinese, writeFailed.english);
}

// The scratch file goes where the output goes, so that it meets the same
// disk; a device's folder (/dev) is no place for one.
std::string scratchFolder(const OutputFile &file)
{
    if (!file.isTemporary()) {
        const char *temporary = std::getenv("TMPDIR");
        return temporary && *temporary ? temporary : "/tmp";
    }
    const std::string &written = file.writtenPath();
    const std::size_t slash = written.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : written.substr(0, slash);
}

template <std::size_t N>
char *put(char *out, const char (&literal)[N])
{
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

char *put(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The bytes of a text that XML character data cannot carry as they are.
constexpr std::array<bool, 256> needsCare = [] {
    std::array<bool, 256> care{};
    for (int c = 0; c < 0x20; ++c)
        care[c] = c != '\t' && c != '\n';
    care['&'] = care['<'] = care['>'] = true;
    care[0xEF] = true; // the lead byte of U+FFFE and U+FFFF, no characters of XML
    return care;
}();

// The most bytes one byte of a text can become in a cell's XML.
constexpr std::size_t widestEscape = 5;

// A text as a cell's XML, in one pass: the markup characters as entities, a
// carriage return as a character reference (XML reads a bare one as a line
// feed), and what XML 1.0 cannot hold at all (the other C0 control
// characters, U+FFFE, U+FFFF) as U+FFFD.
char *putEscaped(char *out, std::string_view text)
{
    // Most texts need nothing: the bytes before the first that does are
    // copied at once.
    const std::size_t plain = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), [](char c) {
        return needsCare[static_cast<unsigned char>(c)];
    }) - text.begin());
    out = put(out, text.substr(0, plain));
    for (std::size_t i = plain; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!needsCare[byte]) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        switch (byte) {
        case '&':
            out = put(out, "&amp;");
            break;
        case '<':
            out = put(out, "&lt;");
            break;
        case '>':
            out = put(out, "&gt;");
            break;
        case '\r':
            out = put(out, "&#13;");
            break;
        case 0xEF:
            if (text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
                static_cast<unsigned char>(text[i + 2]) >= 0xBE) {
                out = put(out, "\xEF\xBF\xBD");
                i += 2;
            } else {
                *out++ = static_cast<char>(byte);
            }
            break;
        default:
            out = put(out, "\xEF\xBF\xBD");
        }
    }
    return out;
}

// A sheet drops a text's spaces at either end unless told to keep them.
bool keepsSpaces(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (isSpace(text.front()) || isSpace(text.back()));
}

std::size_t characterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Room for a cell's markup around its text, and for the row's start.
constexpr std::size_t cellMarkup = 128;

} // namespace

double displayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // One or two bytes hold no wide character: they end at U+07FF.
        if (lead < 0xE0) {
            ++width;
            i += lead < 0x80 ? 1 : 2;
            continue;
        }
        // Three bytes, as Chinese text is, read in place when they are all there.
        if (lead < 0xF0 && i + 2 < utf8.size()) {
            const std::uint32_t code = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                                       (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            width += isWide(code) ? 2 : 1;
            i += 3;
            continue;
        }
        width += isWide(codePointAt(utf8, i)) ? 2 : 1;
    }
    return static_cast<double>(width);
}

std::optional<PlainNumber> plainNumber(std::string_view text)
{
    const std::size_t wholeStart = text.starts_with('-') ? 1 : 0;
    std::size_t i = wholeStart;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::size_t wholeEnd = i;
    if (wholeEnd == wholeStart || (wholeEnd - wholeStart > 1 && text[wholeStart] == '0'))
        return std::nullopt;
    // Significant digits start at the first that is not 0 ("0.005" has one);
    // the zeros that end the decimals change nothing in the double, and the
    // text is stored without them ("2.50": "2.5").
    std::size_t significant = text[wholeStart] == '0' ? 0 : wholeEnd - wholeStart;
    std::size_t storedEnd = wholeEnd;
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            ++decimals;
            const bool zero = text[i] == '0';
            significant += significant > 0 || !zero;
            if (!zero)
                storedEnd = i + 1;
        }
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != text.size() || significant > exactDigits || (significant == 0 && wholeStart == 1))
        return std::nullopt;
    return PlainNumber{text.substr(0, storedEnd), decimals};
}

XlsxRowWriter::XlsxRowWriter(const std::string &path)
    : file(path)
    , rowsFile(scratchFolder(file))
    , rows([this](std::string_view compressed) {
        try {
            rowsFile.write(compressed);
        } catch (const std::system_error &) {
            failWrite();
        }
    })
    , pending(pendingPiece, '\0')
{
    // A zip completes each entry's header once its data is written: a pipe
    // cannot take one.
    if (::lseek(file.descriptor(), 0, SEEK_CUR) < 0)
        throw OutputError("XLSX文件不能写入管道，请写到文件", "an XLSX file cannot go into a pipe, only into a file");
}

char *XlsxRowWriter::room(std::size_t most)
{
    if (pendingLength + most > pending.size()) [[unlikely]]
        makeRoom(most);
    return pending.data() + pendingLength;
}

void XlsxRowWriter::makeRoom(std::size_t most)
{
    compressPending();
    if (most > pending.size())
        pending.resize(most);
}

void XlsxRowWriter::wrote(const char *end)
{
    pendingLength = static_cast<std::size_t>(end - pending.data());
}

void XlsxRowWriter::compressPending()
{
    rows.add(std::string_view(pending.data(), pendingLength));
    pendingLength = 0;
}

void XlsxRowWriter::widen(std::size_t column, std::string_view text)
{
    if (widths.size() <= column) [[unlikely]] {
        widths.resize(column + 1, narrowestColumn);
        lastMeasured.resize(column + 1);
    }
    // Only a text longer than the column can widen it, and not once the
    // column is as wide as it gets, nor when it is the text measured last in
    // that column (a column often repeats one): most texts are one of these.
    double &width = widths[column];
    if (text.size() + 2 <= width || width >= widestColumn || text == lastMeasured[column])
        return;
    width = std::max(width, std::min(widestColumn, displayWidth(text) + 2));
    lastMeasured[column].assign(text);
}

// A cell's start, up to its type, into room enough: the row's start first
// if this is its first cell. A cell beyond the sheet's columns or rows is
// refused, with the limit it passes.
char *XlsxRowWriter::startCell(char *out, std::size_t column, int style)
{
    if (column >= cellStarts.size()) [[unlikely]]
        addCellStarts(column);
    if (!rowStarted) [[unlikely]]
        out = startRow(out);
    usedColumns = std::max(usedColumns, column + 1);
    // Whole arrays copied, the room allows it: no call for a few bytes.
    std::memcpy(out, cellStarts[column].bytes, sizeof cellStarts[column].bytes);
    out += cellStarts[column].length;
    std::memcpy(out, rowNumber, sizeof rowNumber);
    out += rowNumberLength;
    *out++ = '"';
    if (style != 0) {
        out = put(out, " s=\"");
        out = std::to_chars(out, out + 12, style).ptr;
        *out++ = '"';
    }
    return out;
}

// The starts of the cells up to column, refused beyond the sheet's columns.
void XlsxRowWriter::addCellStarts(std::size_t column)
{
    if (column >= sheetColumns)
        throw OutputError("XLSX工作表最多" + std::to_string(sheetColumns) + "列，表格的第" +
                              std::to_string(nextRow + 1) + "行有" + std::to_string(column + 1) + "列以上",
            "an XLSX sheet holds at most " + std::to_string(sheetColumns) + " columns; row " +
                std::to_string(nextRow + 1) + " of the table has more");
    while (cellStarts.size() <= column) {
        CellStart start{};
        const std::string bytes = "<c r=\"" + columnName(cellStarts.size());
        std::memcpy(start.bytes, bytes.data(), bytes.size());
        start.length = bytes.size();
        cellStarts.push_back(start);
    }
}

// The row's start with its number, refused beyond the sheet's rows.
char *XlsxRowWriter::startRow(char *out)
{
    if (nextRow >= sheetRows)
        throw OutputError("XLSX工作表最多" + std::to_string(sheetRows) + "行，表格放不下",
            "an XLSX sheet holds at most " + std::to_string(sheetRows) + " rows; the table has more");
    rowNumberLength =
        static_cast<std::size_t>(std::to_chars(rowNumber, rowNumber + sizeof rowNumber, nextRow + 1).ptr - rowNumber);
    out = put(out, "<row r=\"");
    out = put(out, std::string_view(rowNumber, rowNumberLength));
    out = put(out, "\">");
    rowStarted = true;
    usedRows = nextRow + 1;
    return out;
}

void XlsxRowWriter::writeText(std::size_t column, std::string_view text, int style)
{
    widen(column, text);
    if (text.empty()) {
        if (style != 0)
            wrote(put(startCell(room(cellMarkup), column, style), "/>"));
        return;
    }
    if (text.size() > longestCell && characterCount(text) > longestCell)
        throw OutputError("XLSX单元格最多" + std::to_string(longestCell) + "个字符，表格的第" +
                              std::to_string(nextRow + 1) + "行有一个更长的",
            "an XLSX cell holds at most " + std::to_string(longestCell) + " characters; row " +
                std::to_string(nextRow + 1) + " of the table has a longer one");
    char *out = startCell(room(cellMarkup + widestEscape * text.size()), column, style);
    out = keepsSpaces(text) ? put(out, " t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                            : put(out, " t=\"inlineStr\"><is><t>");
    out = putEscaped(out, text);
    wrote(put(out, "</t></is></c>"));
}

void XlsxRowWriter::writeInput(std::size_t column, std::string_view text)
{
    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number) {
        writeText(column, text, 0);
        return;
    }
    widen(column, text);
    char *out = startCell(room(cellMarkup + number->stored.size()), column, numberStyle(number->decimals));
    out = put(out, "><v>");
    out = put(out, number->stored);
    wrote(put(out, "</v></c>"));
}

// One style for each count of decimals met so far, shared by its cells.
int XlsxRowWriter::numberStyle(std::size_t decimals)
{
    if (styleOfDecimals.size() <= decimals)
        styleOfDecimals.resize(decimals + 1, 0);
    int &style = styleOfDecimals[decimals];
    if (style == 0) {
        style = firstNumberStyle + static_cast<int>(decimalsOfStyles.size());
        decimalsOfStyles.push_back(decimals);
    }
    return style;
}

void XlsxRowWriter::endRow()
{
    if (rowStarted)
        wrote(put(room(cellMarkup), "</row>"));
    rowStarted = false;
    ++nextRow;
}

void XlsxRowWriter::header(std::span<const std::string_view> cells, char)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        writeText(i, cells[i], headerStyle);
    warningColumn = cells.empty() ? 0 : cells.size() - 1;
    firstResultColumn = warningColumn >= resultColumns.size() ? warningColumn - resultColumns.size() : 0;
    endRow();
}

void XlsxRowWriter::row(std::span<const std::string_view> cells, RowKind kind)
{
    if (kind != RowKind::Blank) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i == warningColumn)
                writeText(i, cells[i], cells[i].empty() ? 0 : warningStyle);
            else if (i >= firstResultColumn && i < warningColumn)
                writeText(i, cells[i], 0);
            else
                writeInput(i, cells[i]);
        }
    }
    endRow();
}

void XlsxRowWriter::finish()
{
    SheetLayout layout;
    layout.name = sheetName;
    layout.widths = widths;
    layout.columns = usedColumns;
    layout.rows = usedRows;
    if (nextRow > 0 && warningColumn > 0) {
        layout.filterColumns = warningColumn + 1;
        layout.filterRows = nextRow;
    }
    layout.decimals = decimalsOfStyles;

    compressPending();
    rows.add(sheetEnd(layout));
    rows.end(FastDeflate::End::Final);
    // The sheet's start, known only now (the columns' widths, the range),
    // comes before the rows' compressed bytes in the same entry.
    std::string start;
    FastDeflate head([&start](std::string_view compressed) { start += compressed; });
    head.add(sheetStart(layout));
    head.end(FastDeflate::End::MoreFollows);
    const DeflatedZipEntry sheet{
        sheetPartName, start, &rowsFile, head.size() + rows.size(), joinedCrc(head.crc(), rows.crc(), rows.size())};

    if (!writeZip(file.descriptor(), workbookParts(layout), sheet))
        failWrite();
    file.commit();
}

} // namespace table
