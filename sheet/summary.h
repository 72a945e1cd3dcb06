// SPDX-License-Identifier: MIT

#pragma once

// The summary sheet of a table of openings: one table of every opening with
// its line in the table, its label, the inputs that tell one beam from
// another, the shown results and its verdict, as engineers hand in a summary
// with the sheets of the single openings. It is laid out on landscape pages.

#include "calc/calculation.h"
#include "sheet/sheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sheet {

struct SummaryRow {
    std::size_t line; // in the table read; the header is line 1
    std::string label;
    calc::Result result;
    // The row's inputs; none for a row that could not be read.
    std::optional<calc::Input> input = {};
};

// A member's openings checked against each other along the beam.
struct MemberSummary {
    std::string member;
    std::size_t openings = 0;
    std::size_t checked = 0;
    std::size_t failing = 0;
};

// header.member is not used: each row has its own. With members, a table of
// them follows, one line each.
Document summary(
    const std::vector<SummaryRow> &rows, const Header &header, const std::vector<MemberSummary> &members = {});

} // namespace sheet
