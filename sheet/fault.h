// SPDX-License-Identifier: MIT

#pragma once

// Why a faulted run could not go on, in the engineer's words: the input that
// made a divisor zero, or the stage where a number grew too large.

#include "calc/steps.h"

#include <string>

namespace sheet {

// For a run with steps.faultedAt set, e.g. "宽(b) = 0：截面验算中除数为零".
std::string faultCause(const calc::Steps &steps);

} // namespace sheet
