// SPDX-License-Identifier: MIT

#pragma once

// The parts of an XLSX workbook of one sheet (SpreadsheetML in an Open
// Packaging zip) other than the sheet's rows: the package's content types
// and relationships, the document properties, the workbook with its defined
// names, the styles, and the sheet's XML before and after its rows, all of
// which depend on what the rows held (the columns' widths, the range used).
//
// The styles' indices: 0 plain, 1 the header's bold, 2 a warning's red on
// pink, then one number format for each count of decimals, in the order the
// layout lists them ("0", "0.0", "0.00"...).

#include "table/zip_writer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace table {

constexpr int headerStyle = 1;
constexpr int warningStyle = 2;
constexpr int firstNumberStyle = 3;

inline const std::string sheetPartName = "xl/worksheets/sheet1.xml";

struct SheetLayout {
    std::string name;
    std::vector<double> widths; // in characters, from column A on
    std::size_t columns = 0;    // the range that holds cells (0 rows: none)
    std::size_t rows = 0;
    std::size_t filterColumns = 0; // the header row's filter over every row (0: none)
    std::size_t filterRows = 0;
    std::vector<std::size_t> decimals; // of each number style, from firstNumberStyle on
};

// The sheet's XML up to its first row, and after its last.
std::string sheetStart(const SheetLayout &layout);
std::string sheetEnd(const SheetLayout &layout);
// Every part of the package but the sheet.
std::vector<ZipEntry> workbookParts(const SheetLayout &layout);

// A column's letters: 0 is "A", 26 "AA".
std::string columnName(std::size_t column);

} // namespace table
