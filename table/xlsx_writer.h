// SPDX-License-Identifier: MIT

#pragma once

// An XLSX workbook of one sheet: the header row frozen at the top, one row
// per opening, columns as wide as their texts (a Chinese character counts
// twice a Latin one), and the verdict column coloured: "满足" in green for a
// run without warning, the warning or the reason a row could not be read in
// red. The workbook is written row by row (libxlsxwriter's constant-memory
// mode) into a temporary file beside the target, renamed into place by
// finish() (or, for a device or FIFO, into the target itself:
// table/output_file.h).

#include "table/output_file.h"
#include "table/row_writer.h"

#include <memory>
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
    void write(std::size_t column, std::string_view text, lxw_format *format);

    OutputFile file;
    std::string rowsFolder; // for libxlsxwriter's temporary file, kept as long as the workbook
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *headerFormat = nullptr;
    lxw_format *satisfiedFormat = nullptr;
    lxw_format *warningFormat = nullptr;
    std::uint32_t nextRow = 0;
    std::size_t verdictColumn = 0;
    std::vector<double> widths;
    std::string cell;
};

// How wide a text is in a sheet's width units: two for a character of the
// wide East Asian ranges, one for any other.
double displayWidth(std::string_view utf8);

} // namespace table
