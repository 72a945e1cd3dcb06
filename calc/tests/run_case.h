// SPDX-License-Identifier: MIT

#pragma once

// Inputs and expected results of whole calculation runs, written the way an
// engineer reads them: the window's start-up inputs with a few fields changed,
// and the texts the result fields should show.

#include "calc/calculation.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace calc::testing {

// Field name as the window names its control, and the text typed there.
// List indexes are named "<list> index" and given as a number: "Cmb_Hnt index" "4".
using Edits = std::vector<std::pair<std::string, std::string>>;

Input startUpWith(const Edits &edits);

inline const std::string as23With2D12 = "构造选配2D12,但注意不得小于梁受压区纵向钢筋As1";
inline const std::string as23With2D14 = "构造选配2D14,但注意不得小于梁受压区纵向钢筋As1";
inline const std::string as23With2D16 = "构造选配2D16,但注意不得小于梁受压区纵向钢筋As1";

Result designed(std::string av, std::string c, std::string ad, std::string asv, std::string as23, std::string s3);
Result smallOpening(std::string s3);
Result mediumOpening(std::string s3);
Result warned(std::string_view warning);
// The run stopped at an impossible operation; the texts written before it stay.
Result faulted(Result writtenBefore = {});

struct RunCase {
    std::string name;
    Edits edits;
    Result expected;
};

void PrintTo(const Result &r, std::ostream *os);
void PrintTo(const RunCase &c, std::ostream *os);

} // namespace calc::testing
