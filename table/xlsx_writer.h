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
// below.
//
// The rows' XML is compressed as it is made, into a scratch file beside the
// target, so that memory stays the same for any number of rows; finish()
// writes the zip into a temporary file beside the target and renames it
// into place (or, for a device or FIFO, into the target itself:
// table/output_file.h). The same table always gives the same bytes.

#include "table/fast_deflate.h"
#include "table/output_file.h"
#include "table/row_writer.h"
#include "table/scratch_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace table {

class XlsxRowWriter : public RowWriter {
public:
    // Throws std::system_error when the file cannot be made.
    explicit XlsxRowWriter(const std::string &path);

    void header(std::span<const std::string_view> cells, char inputSeparator) override;
    void row(std::span<const std::string_view> cells, RowKind kind) override;
    void finish() override;

    const OutputFile &output() const { return file; }

private:
    char *room(std::size_t most); // where at most that many bytes of XML go next
    void makeRoom(std::size_t most);
    void wrote(const char *end); // the XML goes up to there now
    char *startCell(char *out, std::size_t column, int style);
    void addCellStarts(std::size_t column);
    char *startRow(char *out);
    void writeText(std::size_t column, std::string_view text, int style);
    void writeInput(std::size_t column, std::string_view text);
    void widen(std::size_t column, std::string_view text);
    void endRow();
    int numberStyle(std::size_t decimals);
    void compressPending();

    OutputFile file;
    ScratchFile rowsFile;
    FastDeflate rows;
    std::string pending; // the rows' XML not yet compressed, its first pendingLength bytes
    std::size_t pendingLength = 0;
    std::uint32_t nextRow = 0;
    char rowNumber[12] = {};
    std::size_t rowNumberLength = 0;
    bool rowStarted = false;
    struct CellStart {
        char bytes[16]; // "<c r=\"B", the column's letters at most three
        std::size_t length;
    };
    std::vector<CellStart> cellStarts; // of each column met so far
    std::vector<int> styleOfDecimals;  // 0 while none
    std::vector<std::size_t> decimalsOfStyles;
    std::size_t firstResultColumn = 0;
    std::size_t warningColumn = 0;
    std::size_t usedColumns = 0;
    std::size_t usedRows = 0;
    std::vector<double> widths;
    std::vector<std::string> lastMeasured; // the last text of each column whose width was reckoned
};

// How wide a text is in a sheet's width units: two for a character of the
// wide East Asian ranges, one for any other.
double displayWidth(std::string_view utf8);

// A text that a spreadsheet shows unchanged as a number: an optional minus,
// a whole part without leading zeros, and an optional point with digits
// after it, fifteen significant digits at most so that the double holds it
// exactly as typed. Not "-0", whose sign a sheet would drop.
struct PlainNumber {
    // The text as a sheet stores the number: without the zeros that end its
    // decimals, which every reader takes to the same double ("2.50": "2.5").
    std::string_view stored;
    std::size_t decimals;
};
std::optional<PlainNumber> plainNumber(std::string_view text);

} // namespace table
