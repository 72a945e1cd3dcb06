// SPDX-License-Identifier: MIT

#pragma once

// Design strengths, N/mm², by the index of the grade picked in a drop-down
// list. Each table has a row for every index its list can give, -1 ("no item
// selected", as at start-up) included: -1 stands for the grade the list shows
// when the window opens.

#include <cstdint>
#include <span>
#include <string_view>

namespace calc {

struct StrengthRow {
    std::int16_t index;
    std::string_view item; // the list item, or "" for no item selected
    double strength;
};

// Concrete design compressive strength fc; the list shows "C20" at start-up.
inline constexpr StrengthRow concreteStrengths[] = {
    {0, "C10", 5},
    {1, "C15", 7.5},
    {2, "C20", 10},
    {3, "C25", 12.5},
    {4, "C30", 15},
    {5, "C35", 17.5},
    {6, "C40", 19.5},
    {-1, "", 10},
};

// Steel design strength fy of the additional stirrups; start-up text "I 级".
inline constexpr StrengthRow stirrupSteelStrengths[] = {
    {0, "I级", 210},
    {1, "II级", 310},
    {-1, "", 210},
};

// Steel design strength fy of the inclined bars; start-up text "II级".
inline constexpr StrengthRow inclinedBarSteelStrengths[] = {
    {0, "I级", 210},
    {1, "II级", 310},
    {-1, "", 310},
};

// The strength of the row with this index. An index that no list can give
// counts as no item selected.
double strengthFor(std::span<const StrengthRow> table, std::int16_t index);

} // namespace calc
