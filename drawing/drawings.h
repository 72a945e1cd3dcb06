// SPDX-License-Identifier: MIT

#pragma once

#include "drawing/drawing_elements.h"

#include <QSize>

#include <vector>

namespace drawing {

// Drawing a): a beam with one opening and all its additional reinforcement,
// as the left panel shows it.
const std::vector<Element> &oneOpening();
inline constexpr QSize oneOpeningPanel{289, 217};

// Drawing b): a beam with two adjacent openings, reinforced alike,
// as the right panel shows it.
const std::vector<Element> &twoOpenings();
inline constexpr QSize twoOpeningsPanel{249, 217};

} // namespace drawing
