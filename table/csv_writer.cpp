// SPDX-License-Identifier: MIT

#include "table/csv_writer.h"

namespace table {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number as spreadsheets read one: a sign, digits with at most one
// point, an exponent.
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

} // namespace

bool readsAsFormula(std::string_view cell)
{
    if (cell.empty())
        return false;
    switch (cell.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return !isPlainNumber(cell);
    default:
        return false;
    }
}

void appendCsvField(std::string &out, std::string_view field, char separator, CellGuard guard)
{
    if (guard == CellGuard::Formulas && readsAsFormula(field)) {
        std::string guarded = "'";
        guarded += field;
        appendCsvField(out, guarded, separator, CellGuard::Verbatim);
        return;
    }
    // A short field is scanned byte by byte, which beats the library's
    // searches; most fields need no quotes and end the scan at their end.
    std::size_t plain = 0;
    while (plain < field.size()) {
        const char c = field[plain];
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            break;
        ++plain;
    }
    if (plain == field.size()) {
        out.append(field);
        return;
    }
    // Quoted: copied in pieces between its quotes, each quote doubled.
    out += '"';
    for (std::size_t start = 0;;) {
        const std::size_t quote = field.find('"', start);
        if (quote == std::string_view::npos) {
            out.append(field.substr(start));
            break;
        }
        out.append(field.substr(start, quote + 1 - start));
        out += '"';
        start = quote + 1;
    }
    out += '"';
}

void appendCsvRecord(std::string &out, std::span<const std::string_view> fields, char separator, CellGuard guard)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        appendCsvField(out, fields[i], separator, guard);
    }
    out += "\r\n";
}

} // namespace table
