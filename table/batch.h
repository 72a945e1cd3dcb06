// SPDX-License-Identifier: MIT

#pragma once

// Runs every opening of a table through the calculation and writes the
// table with the results appended: one output row per input row, in the
// input's order, always. A row that cannot be read (its bytes, an unclosed
// quote, a number of fields other than the header's) keeps its cells, gets
// the reason in the warning column and is not computed; every other row is.
//
// With several jobs the rows are computed in chunks, a share of each chunk
// per job, and written in order, so the output is the same bytes as with
// one. The table makes no threads of its own (so that it builds where there
// are none): a caller that has them hands in runJobs, which may run the
// shares at the same time.

#include "calc/calculation.h"
#include "table/csv_reader.h"
#include "table/openings.h"
#include "table/placement.h"
#include "table/row_writer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace table {

struct BatchCounts {
    std::size_t rows = 0; // not counting the header and blank lines
    std::size_t warned = 0;
    std::size_t unreadable = 0;
    // With a member and a position column: each member's openings and how
    // many kept their distance.
    std::vector<MemberSpacing> members;
};

struct ComputedRow {
    std::size_t line;
    std::string label;
    std::string project; // the row's 工程名称, "" when the table has none
    const calc::Input &input;
    const calc::Result &result;
    const std::string &note;         // how the zone was found, or empty
    const std::string &tableWarning; // what the placement along the beam warns of, or empty
};

// Runs job(0) ... job(count - 1), each once, in any order or at the same
// time, and returns when every one has returned.
using JobRunner = std::function<void(std::size_t count, const std::function<void(std::size_t job)> &job)>;

struct BatchOptions {
    unsigned jobs = 1;
    // What every row starts from before its columns are read: the window's
    // start-up inputs, or those with values given for every row.
    calc::Input startingInput = calc::Input::startUp();
    // Called once the header has been read, before any row; may throw to
    // refuse the table.
    std::function<void(const OpeningsHeader &, const std::vector<std::string> &cells)> headerRead;
    // Without one, the shares are computed one after another.
    JobRunner runJobs;
    // Called now and then with the rows done so far.
    std::function<void(std::size_t rows)> progress;
    // Called for each computed row, in order, on the calling thread.
    std::function<void(const ComputedRow &)> computed;
    // Called, in the same order, for each row that could not be read, with
    // the reason.
    std::function<void(std::size_t line, const std::string &label, const std::string &reason)> unreadable;
};

// Throws TableError when the table has no header or its header cannot be
// read or names an input twice; errors of reading and writing come through
// as the source and the writer throw them.
BatchCounts runBatch(RecordSource &reader, RowWriter &writer, const BatchOptions &options);

} // namespace table
