// SPDX-License-Identifier: MIT

#include "calc/materials.h"

#include <algorithm>

namespace calc {

// Finds the strength for a list index, falling back to the -1 row; a table must hold that row,
// since the second search is dereferenced directly.
double strengthFor(std::span<const StrengthRow> table, std::int16_t index)
{
    const auto byIndex = [](std::int16_t wanted) {
        return [wanted](const StrengthRow &row) { return row.index == wanted; };
    };
    auto row = std::find_if(table.begin(), table.end(), byIndex(index));
    if (row == table.end())
        row = std::find_if(table.begin(), table.end(), byIndex(-1));
    return row->strength;
}

} // namespace calc
