// SPDX-License-Identifier: MIT

#pragma once

// Chord longitudinal bars As2.3, chosen by the opening diameter alone: the
// first row whose limit d0 does not exceed decides; beyond the last row the
// opening is too large for detailing bars.

#include <array>
#include <string_view>

namespace calc {

struct ChordBarsRow {
    double maxD0;
    std::string_view bars;
};

inline constexpr std::array chordBars{
    ChordBarsRow{200, "构造选配2D12"},
    ChordBarsRow{400, "构造选配2D14"},
    ChordBarsRow{600, "构造选配2D16"},
};

// Follows the bars of every row: they may not be less than the beam's
// compression reinforcement As1.
inline constexpr std::string_view chordBarsTail = ",但注意不得小于梁受压区纵向钢筋As1";
inline constexpr std::string_view openingTooLargeForChordBars = "d0太大,建议调整d0";

} // namespace calc
