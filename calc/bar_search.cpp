// SPDX-License-Identifier: MIT

#include "calc/bar_search.h"

namespace calc {
namespace {

// The whole number of times two bars of diameter d fit into the area: 0 when
// they fall short of it.
Num timesTwoBarsFit(Num d, Num area)
{
    return Int(((0.785 * squared(d)) * 2) / area);
}

} // namespace

std::int16_t inclinedBarDiameter(Num Ad, double *quotients)
{
    std::int16_t dd = 0;
    for (std::int16_t i = 12; i <= 22; i += 2) {
        const Num k = timesTwoBarsFit(i, Ad);
        if (quotients)
            *quotients++ = k.value();
        if (k == 0)
            dd = static_cast<std::int16_t>(i + 2);
    }
    return dd;
}

float chordStirrupDiameter(Num Asv, float &counter, double *quotients)
{
    float dsv = 0;
    for (counter = 6; counter <= 12; counter += 2) {
        const Num k = timesTwoBarsFit(counter, Asv);
        if (quotients)
            *quotients++ = k.value();
        if (k == 0)
            dsv = counter + 2;
    }
    return dsv;
}

} // namespace calc
