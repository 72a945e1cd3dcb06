// SPDX-License-Identifier: MIT

#include "table/csv_writer.h"

#include <algorithm>

namespace table {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

namespace {

// The most bytes a field can take when written: a mark before it, its two
// quotes and each of its bytes doubled.
std::size_t mostBytesOf(std::string_view field)
{
    return 2 * field.size() + 3;
}

// Writes the field at out, quoted or marked as text as it needs, into room
// for mostBytesOf(field) bytes; gives the end of what it wrote.
char *writeField(char *out, std::string_view field, char separator, CellGuard guard)
{
    const bool marked = guard == CellGuard::Formulas && readsAsFormula(field);
    // A short field is scanned byte by byte, which beats the library's
    // searches; most fields need no quotes and end the scan at their end.
    // The bytes that call for quotes all lie at or below the highest of
    // them: with a comma, digits, letters and every byte of UTF-8 lie above.
    const unsigned char highest = std::max(static_cast<unsigned char>(separator), static_cast<unsigned char>('"'));
    std::size_t plain = 0;
    while (plain < field.size()) {
        const char c = field[plain];
        if (static_cast<unsigned char>(c) <= highest && (c == separator || c == '"' || c == '\r' || c == '\n'))
            break;
        ++plain;
    }
    const bool quoted = plain < field.size();
    if (quoted)
        *out++ = '"';
    if (marked)
        *out++ = '\'';
    if (!quoted)
        return std::copy(field.begin(), field.end(), out);
    // Each quote inside doubled.
    out = std::copy(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(plain), out);
    for (char c : field.substr(plain)) {
        *out++ = c;
        if (c == '"')
            *out++ = '"';
    }
    *out++ = '"';
    return out;
}

// Writes start, then each field after a separator (the first one too when
// start holds cells), then CRLF.
void appendRecordAfter(std::string &out,
    std::string_view start,
    bool startHasCells,
    std::span<const std::string_view> fields,
    char separator,
    CellGuard guard)
{
    std::size_t most = start.size() + 2; // CRLF
    for (std::string_view field : fields)
        most += mostBytesOf(field) + 1;
    const std::size_t first = out.size();
    out.resize(first + most);
    char *end = std::copy(start.begin(), start.end(), out.data() + first);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 || startHasCells)
            *end++ = separator;
        end = writeField(end, fields[i], separator, guard);
    }
    *end++ = '\r';
    *end++ = '\n';
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace

// Each writes into room made for the most bytes its fields can take, and
// gives back what was not used: one growth of out for a record, not one for
// every piece of it.
void appendCsvField(std::string &out, std::string_view field, char separator, CellGuard guard)
{
    const std::size_t start = out.size();
    out.resize(start + mostBytesOf(field));
    const char *end = writeField(out.data() + start, field, separator, guard);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void appendCsvRecord(std::string &out, std::span<const std::string_view> fields, char separator, CellGuard guard)
{
    appendRecordAfter(out, {}, false, fields, separator, guard);
}

void appendCsvRecord(
    std::string &out, std::string_view start, std::span<const std::string_view> fields, char separator, CellGuard guard)
{
    appendRecordAfter(out, start, true, fields, separator, guard);
}

} // namespace table
