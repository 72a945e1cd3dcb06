// SPDX-License-Identifier: MIT

#include "table/row_writer.h"

#include "table/encoding.h"

#include <algorithm>

namespace table {

namespace {
// Collects CSV records in one buffer and hands it to the sink whenever it reaches this size.
// header() has to come first, since it sets the separator that later rows use. Rows arrive through
// row(), or as bytes from formatRow passed to writeFormatted; finish() has to follow, or the rest
// of the buffer is lost.
constexpr std::size_t flushSize = 1 << 20;
}

CsvRowWriter::CsvRowWriter(Sink csvSink, CellGuard cellGuard) : sink(std::move(csvSink)), guard(cellGuard)
{
    pending.reserve(flushSize + 4096);
    // Put in before any record, so the mark is at the very start of the output.
    pending += utf8Bom;
}

void CsvRowWriter::header(std::span<const std::string_view> cells, char inputSeparator)
{
    separator = inputSeparator;
    appendCsvRecord(pending, cells, separator, guard);
    flushIfFull();
}

void CsvRowWriter::row(std::span<const std::string_view> cells, RowKind kind)
{
    formatRow(pending, cells, {}, kind);
    flushIfFull();
}

void CsvRowWriter::formatRow(
    std::string &out, std::span<const std::string_view> cells, CellsAsRead asRead, RowKind kind) const
{
    if (kind == RowKind::Blank) {
        out += "\r\n";
        return;
    }
    // Cells that need no quotes come out as they were read, unless one is
    // to be marked as text.
    const std::span<const std::string_view> readCells = cells.first(asRead.count);
    // With 3 cells as read out of 10, the line is copied whole and only cells 3 to 9 are
    // formatted.
    if (asRead.count > 0 &&
        (guard == CellGuard::Verbatim || std::none_of(readCells.begin(), readCells.end(), readsAsFormula)))
        appendCsvRecord(out, asRead.line, cells.subspan(asRead.count), separator, guard);
    else
        appendCsvRecord(out, cells, separator, guard);
}

void CsvRowWriter::writeFormatted(std::string_view bytes)
{
    pending += bytes;
    flushIfFull();
}

void CsvRowWriter::flushIfFull()
{
    if (pending.size() >= flushSize) {
        // The sink has to use or copy the bytes during the call, because the buffer is cleared
        // right after.
        sink(pending);
        pending.clear();
    }
}

void CsvRowWriter::finish()
{
    sink(pending);
    pending.clear();
}

} // namespace table
