// SPDX-License-Identifier: MIT

#pragma once

// An XLSX workbook of one sheet: the header row frozen at the top with a
// filter on it, one row per opening, columns as wide as their texts (a
// Chinese character counts twice a Latin one). An input cell that reads as a
// plain decimal number (250, 2.5, -0.75) is a number cell, shown with as many
// decimals as typed; any other input and every result stay texts exactly as
// written. The warning column says what the CSV's says: nothing for a run
// without warning, else the warning or the reason a row could not be read,
// in red. Printed, the sheet is A4 landscape, one page wide, with the header
// row on every page, grid lines, the sheet's name above and the page number
// below. The workbook is written row by row (libxlsxwriter's constant-memory
// mode) into a temporary file beside the target, renamed into place by
// finish() (or, for a device or FIFO, into the target itself:
// table/output_file.h).

#include "table/output_file.h"
#include "table/row_writer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace table {

class XlsxRowWriter : public RowWriter {
public:
    // Throws std::system_error when the file cannot be made.
    explicit XlsxRowWriter(const std::string &path);
    ~XlsxRowWriter() override;

    void header(std::span<const std::string_view> cells, char inputSeparator) override;
    void row(std::span<const std::string_view> cells, RowKind kind) override;
    void finish() override;

    const OutputFile &output() const { return file; }

private:
    void widen(std::size_t column, std::string_view text);
    void writeText(std::size_t column, std::string_view text, lxw_format *format);
    void writeInput(std::size_t column, std::string_view text);
    void checkPlace(std::size_t column) const;
    void check(int error);
    lxw_format *numberFormat(std::size_t decimals);

    OutputFile file;
    std::string rowsFolder; // for libxlsxwriter's temporary file, kept as long as the workbook
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *headerFormat = nullptr;
    lxw_format *warningFormat = nullptr;
    // One format for each count of decimals met so far, shared by its cells.
    std::vector<lxw_format *> numberFormats;
    std::uint32_t nextRow = 0;
    std::size_t firstResultColumn = 0;
    std::size_t warningColumn = 0;
    std::vector<double> widths;
    std::string cell;
};

// How wide a text is in a sheet's width units: two for a character of the
// wide East Asian ranges, one for any other.
double displayWidth(std::string_view utf8);

// A text that a spreadsheet shows unchanged as a number: an optional minus,
// a whole part without leading zeros, and an optional point with digits
// after it, fifteen significant digits at most so that the double holds it
// exactly as typed. Not "-0", whose sign a sheet would drop.
struct PlainNumber {
    double value;
    std::size_t decimals;
};
std::optional<PlainNumber> plainNumber(std::string_view text);

} // namespace table
