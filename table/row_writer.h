// SPDX-License-Identifier: MIT

#pragma once

// Where the rows of a computed table go: a CSV text or an XLSX sheet. The
// header's last column is the verdict: empty after a run without warning,
// else the warning or why the row could not be read. Only a row that could
// not be read has cells beyond it: the fields it has more than the header.

#include "table/csv_writer.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace table {

enum class RowKind { Blank, Satisfied, Warned, Unreadable };

// A row's first cells as the line they were read from: the cells joined by
// the input's separator (the one header() was given), none of them holding
// it, a quote, CR or LF.
struct CellsAsRead {
    std::string_view line;
    std::size_t count = 0; // of the cells; 0 when there is no such line
};

class RowWriter {
public:
    virtual ~RowWriter() = default;
    // inputSeparator: the separator of the table read, for a writer that keeps it.
    virtual void header(std::span<const std::string_view> cells, char inputSeparator) = 0;
    virtual void row(std::span<const std::string_view> cells, RowKind kind) = 0;

    // A writer whose rows are plain bytes lets them be made on other threads:
    // formatRow appends a row's bytes to out and touches nothing else, and
    // writeFormatted takes such bytes, in the order of the rows. asRead may
    // spare it writing the first cells one by one.
    virtual bool formatsRowsApart() const { return false; }
    virtual void formatRow(std::string &, std::span<const std::string_view>, CellsAsRead, RowKind) const {}
    virtual void writeFormatted(std::string_view) {}
    // Completes the output; throws std::system_error or OutputError.
    virtual void finish() = 0;
};

// CSV in UTF-8 with a byte order mark and the input's separator, handed to
// sink in pieces of about a mebibyte; cells that a spreadsheet would take as
// formulas marked as text unless guard says Verbatim (table/csv_writer.h).
class CsvRowWriter : public RowWriter {
public:
    using Sink = std::function<void(std::string_view bytes)>;
    explicit CsvRowWriter(Sink sink, CellGuard guard = CellGuard::Formulas);

    void header(std::span<const std::string_view> cells, char inputSeparator) override;
    void row(std::span<const std::string_view> cells, RowKind kind) override;
    bool formatsRowsApart() const override { return true; }
    void formatRow(
        std::string &out, std::span<const std::string_view> cells, CellsAsRead asRead, RowKind kind) const override;
    void writeFormatted(std::string_view bytes) override;
    void finish() override;

private:
    void flushIfFull();

    Sink sink;
    CellGuard guard;
    char separator = ',';
    std::string pending;
};

} // namespace table
