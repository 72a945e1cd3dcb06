// SPDX-License-Identifier: MIT

#include "table/batch.h"

#include "table/openings.h"
#include "table/placement.h"
#include "table/table_error.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace table {
namespace {

// Rows a job takes at a time: enough to outweigh starting it, few enough
// that a chunk of every job's rows stays in a few tens of megabytes.
constexpr std::size_t rowsPerJob = 1024;

struct Row {
    CsvRecord record;
    RowKind kind = RowKind::Blank;
    std::string error;
    // Kept only when the row is written, checked or reported after its
    // chunk; a row its worker writes at once is written from the run's own.
    calc::Result result;
    calc::Input input; // kept only for the computed callback
    RowPlacement placement;
    // What the table says beyond the run: the placement's warning and any
    // neighbour too near, and the run's warning (runWarning) with them.
    std::string tableWarning;
    std::string verdict;

    void addTableWarning(const std::string &runWarning, const std::string &warning)
    {
        if (warning.empty())
            return;
        (tableWarning += tableWarning.empty() ? "" : "；") += warning;
        verdict = runWarning.empty() ? tableWarning : runWarning + "；" + tableWarning;
        kind = RowKind::Warned;
    }
    const std::string &warning(const std::string &runWarning) const
    {
        return tableWarning.empty() ? runWarning : verdict;
    }
};

// The cells a row is written with: the cells kept from the input, then the
// results and the warning, or for a row that could not be read empty
// results, the reason and any fields it has beyond the header. result is
// the row's run, read only for a row that was computed.
void cellsOf(
    const Row &row, const calc::Result &result, const OpeningsHeader &header, std::vector<std::string_view> &cells)
{
    const std::vector<std::string> &fields = row.record.fields;
    cells.clear();
    if (row.kind == RowKind::Blank)
        return;
    header.forKeptCells(fields, [&](std::string_view cell) { cells.push_back(cell); });
    if (row.kind == RowKind::Unreadable) {
        cells.insert(cells.end(), resultColumns.size(), std::string_view());
        cells.emplace_back(row.error);
        for (std::size_t i = header.columnCount(); i < fields.size(); ++i)
            cells.emplace_back(fields[i]);
        return;
    }
    for (const ResultColumn &column : resultColumns)
        cells.emplace_back(result.*column.text);
    cells.emplace_back(row.warning(result.warning));
}

// One job's share: its own calculation and its own input record, which
// starts from the window's start-up texts. With a writer that formats rows
// apart, it also makes the bytes of its rows.
class Worker {
public:
    Worker(const OpeningsHeader &tableHeader, bool keepInputs, const RowWriter &rowWriter, calc::Input startingInput)
        : header(tableHeader)
        , keepInput(keepInputs)
        , writer(rowWriter)
        , formatRows(rowWriter.formatsRowsApart() && !tableHeader.placesOpenings())
        , keepResult(keepInputs || !formatRows)
        , keepsLine(tableHeader.keepsEveryColumn())
        , input(startingInput)
        , start(std::move(startingInput))
    {
    }

    void compute(std::span<Row> rows)
    {
        for (Row &row : rows) {
            const calc::Result &result = compute(row);
            if (formatRows) {
                cellsOf(row, result, header, cells);
                // A computed row has a field for each column of the header:
                // when every column is kept, its cells begin with the
                // fields of its line.
                const bool computed = row.kind == RowKind::Satisfied || row.kind == RowKind::Warned;
                const CellsAsRead asRead = keepsLine && computed && row.record.fieldsAsLine
                                               ? CellsAsRead{row.record.lineText, header.columnCount()}
                                               : CellsAsRead{};
                writer.formatRow(formatted, cells, asRead, row.kind);
            }
        }
    }

    std::string formatted;

private:
    // Gives the row's run, valid until the next; for a row not computed,
    // the row's own result, which nothing reads.
    const calc::Result &compute(Row &row)
    {
        row.error.clear();
        row.tableWarning.clear();
        const CsvRecord &record = row.record;
        if (record.isBlank()) {
            row.kind = RowKind::Blank;
        } else if (!record.error.empty()) {
            row.kind = RowKind::Unreadable;
            row.error = record.error;
        } else if (record.fields.size() != header.columnCount()) {
            row.kind = RowKind::Unreadable;
            row.error = "第" + std::to_string(record.line) + "行：有" + std::to_string(record.fields.size()) +
                        "个字段，表头有" + std::to_string(header.columnCount()) + "列，未计算";
        } else {
            if (header.zoneFromPosition()) {
                // The zone is each row's own: where its position gives none,
                // it is the starting one, not the row before's.
                input.cmb_kwz = start.cmb_kwz;
                input.cmb_kwz_index = start.cmb_kwz_index;
                input.cmb_kwz_picked = start.cmb_kwz_picked;
            }
            row.placement = header.readInto(input, record.fields);
            const calc::Result &result = calculation.run(input);
            row.kind = result.warning.empty() ? RowKind::Satisfied : RowKind::Warned;
            row.addTableWarning(result.warning, row.placement.warning);
            if (keepResult)
                row.result = result;
            if (keepInput)
                row.input = input;
            return result;
        }
        return row.result;
    }

    const OpeningsHeader &header;
    bool keepInput;
    const RowWriter &writer;
    // Not when a row's warning waits for its neighbours.
    bool formatRows;
    bool keepResult;
    bool keepsLine;
    std::vector<std::string_view> cells;
    calc::Input input;
    const calc::Input start;
    calc::Calculation calculation;
};

void computeChunk(std::span<Row> rows, std::vector<Worker> &workers, const JobRunner &runJobs)
{
    if (workers.size() == 1 || rows.size() <= rowsPerJob) {
        workers[0].compute(rows);
        return;
    }
    const std::size_t share = (rows.size() + workers.size() - 1) / workers.size();
    const std::size_t shares = (rows.size() + share - 1) / share;
    const auto computeShare = [&](std::size_t k) {
        workers[k].compute(rows.subspan(k * share, std::min(share, rows.size() - k * share)));
    };
    if (runJobs) {
        runJobs(shares, computeShare);
    } else {
        for (std::size_t k = 0; k < shares; ++k)
            computeShare(k);
    }
}

} // namespace

BatchCounts runBatch(RecordSource &reader, RowWriter &writer, const BatchOptions &options)
{
    CsvRecord headerRecord;
    if (!reader.next(headerRecord))
        throw TableError("表格是空的，没有表头行", "the table is empty: it has no header line");
    if (!headerRecord.error.empty())
        throw TableError(headerRecord.error, "the header line holds bytes that are not of the table's encoding");
    const OpeningsHeader header(headerRecord.fields);
    if (options.headerRead)
        options.headerRead(header, headerRecord.fields);

    const std::vector<std::string> outputHeader = header.outputHeader(headerRecord.fields);
    std::vector<std::string_view> cells(outputHeader.begin(), outputHeader.end());
    writer.header(cells, reader.separator());
    cells.clear();

    const unsigned jobs = std::max(1u, options.jobs);
    std::vector<Worker> workers;
    for (unsigned k = 0; k < jobs; ++k)
        workers.emplace_back(header, static_cast<bool>(options.computed), writer, options.startingInput);

    BatchCounts counts;
    const bool preformatted = writer.formatsRowsApart() && !header.placesOpenings();
    const auto emit = [&](const Row &row) {
        if (!preformatted) {
            cellsOf(row, row.result, header, cells);
            writer.row(cells, row.kind);
        }
        counts.rows += row.kind != RowKind::Blank;
        counts.warned += row.kind == RowKind::Warned;
        counts.unreadable += row.kind == RowKind::Unreadable;
        const std::vector<std::string> &fields = row.record.fields;
        if (options.computed && (row.kind == RowKind::Satisfied || row.kind == RowKind::Warned))
            options.computed({row.record.line, header.label(fields), header.project(fields), row.input, row.result,
                row.placement.note, row.tableWarning});
        if (options.unreadable && row.kind == RowKind::Unreadable)
            options.unreadable(row.record.line, header.label(fields), row.error);
    };

    // Grown as rows come, so that a short table makes few. When openings are
    // checked against their neighbours, every row is kept until the end.
    const std::size_t chunkSize = rowsPerJob * jobs;
    std::vector<Row> rows;
    std::vector<Row> held;
    for (;;) {
        std::size_t filled = 0;
        for (; filled < chunkSize; ++filled) {
            if (filled == rows.size())
                rows.emplace_back();
            if (!reader.next(rows[filled].record))
                break;
        }
        if (filled == 0)
            break;
        computeChunk(std::span(rows).first(filled), workers, options.runJobs);

        if (header.placesOpenings()) {
            std::move(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(filled), std::back_inserter(held));
        } else {
            for (Worker &worker : workers) {
                writer.writeFormatted(worker.formatted);
                worker.formatted.clear();
            }
            for (const Row &row : std::span(rows).first(filled))
                emit(row);
            if (options.progress)
                options.progress(counts.rows);
        }
        if (filled < chunkSize)
            break;
    }
    if (header.placesOpenings()) {
        std::vector<PlacedOpening> openings;
        std::vector<Row *> computed;
        for (Row &row : held)
            if (row.kind == RowKind::Satisfied || row.kind == RowKind::Warned) {
                openings.push_back({row.record.line, header.label(row.record.fields), row.placement.position,
                    numberIn(std::string_view(row.result.txt_s3).substr(0, row.result.txt_s3.find("mm")))});
                computed.push_back(&row);
            }
        SpacingCheck spacing = checkSpacing(openings);
        for (std::size_t k = 0; k < computed.size(); ++k)
            computed[k]->addTableWarning(computed[k]->result.warning, spacing.warnings[k]);
        counts.members = std::move(spacing.members);
        for (const Row &row : held)
            emit(row);
        if (options.progress)
            options.progress(counts.rows);
    }
    writer.finish();
    return counts;
}

} // namespace table
