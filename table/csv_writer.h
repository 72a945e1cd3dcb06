// SPDX-License-Identifier: MIT

#pragma once

// Writes CSV as RFC 4180 has it: records ended by CRLF, a field quoted when
// it holds the separator, a quote, CR or LF, and a quote inside doubled.
// Output is UTF-8; a file starts with the byte order mark so that
// spreadsheets open it as UTF-8.

#include <span>
#include <string>
#include <string_view>

namespace table {

// A spreadsheet opening a CSV file takes a cell that begins with = + - or @
// (or a tab or CR before them) as a formula, which may fetch or run
// anything: a label can turn against whoever opens the table. Such a cell
// that is not a plain number goes out with a ' before it, which spreadsheets
// take as "text"; Verbatim writes every cell as it is.
enum class CellGuard { Formulas, Verbatim };

// A decimal number as spreadsheets read one: a sign, digits with at most one
// point, an exponent.
bool isPlainNumber(std::string_view text);

// Inline: nearly every cell is told apart by its first byte alone.
inline bool readsAsFormula(std::string_view cell)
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

// Appends one record to out.
void appendCsvRecord(
    std::string &out, std::span<const std::string_view> fields, char separator, CellGuard guard = CellGuard::Formulas);
// Appends one record whose first fields are already written, joined, in
// start.
void appendCsvRecord(std::string &out,
    std::string_view start,
    std::span<const std::string_view> fields,
    char separator,
    CellGuard guard = CellGuard::Formulas);

void appendCsvField(std::string &out, std::string_view field, char separator, CellGuard guard = CellGuard::Formulas);

} // namespace table
