#pragma once

#include "drawing_elements.h"

#include <vector>

namespace drawing {

// Drawing a): a beam with one opening and all its additional reinforcement,
// as the left panel shows it (289 × 217 pixels).
const std::vector<Element> &oneOpening();

// Drawing b): a beam with two adjacent openings, reinforced alike,
// as the right panel shows it (249 × 217 pixels).
const std::vector<Element> &twoOpenings();

} // namespace drawing
