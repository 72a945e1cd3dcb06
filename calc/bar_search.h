// SPDX-License-Identifier: MIT

#pragma once

// Choosing a bar diameter for a required area. Each search runs every pass of
// its counted loop and keeps the last diameter that two bars of the counter's
// size fall short of, plus one size: the smallest listed size whose two bars
// reach the area, or one size above the last when even those fall short.

#include "calc/checked.h"

#include <cstdint>

namespace calc {

// Two inclined bars for Ad > 226.08 mm²: 14 to 24 mm. When quotients is not
// null, it receives the whole quotient of each of the six passes.
std::int16_t inclinedBarDiameter(Num Ad, double *quotients = nullptr);

// Chord stirrups for Asv > 56.52 mm²: 8 to 14 mm. counter is the loop's
// single-precision counter, a working value that holds 14 afterwards. When
// quotients is not null, it receives the whole quotient of each of the four
// passes.
float chordStirrupDiameter(Num Asv, float &counter, double *quotients = nullptr);

} // namespace calc
