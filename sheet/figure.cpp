// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/number_text.h"

#include <algorithm>
#include <cmath>

namespace sheet {

// Whole values are written in full, so that every area, count and diameter
// appears exactly as the result texts give it. A fraction is cut to four
// significant digits, but never to fewer than one decimal, so that a rounded
// figure never looks like a whole one. The number layer keeps the point a
// "." whatever the process's locale.
std::string figure(double x)
{
    if (x == std::floor(x))
        return calc::numberToText(x, ".");
    const double magnitude = std::fabs(x);
    if (magnitude < 1e-4)
        return calc::scientificText(x, 3);
    const int integerDigits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int leadingZeros = magnitude < 1 ? -static_cast<int>(std::floor(std::log10(magnitude))) - 1 : 0;
    const int decimals = std::max(1, 4 - integerDigits + leadingZeros);
    std::string result = calc::fixedText(x, decimals);
    // Trailing zeros say nothing the reader needs; one decimal stays.
    while (result.back() == '0' && result[result.size() - 2] != '.')
        result.pop_back();
    return result;
}

// The section ratio is cut to hundredths by its formula; rounded to four
// significant digits a large one (137.17) would read as a value the formula
// cannot give (137.2), so it is written with all its digits.
std::string sectionRatioFigure(double ratio)
{
    return calc::numberToText(ratio, ".");
}

} // namespace sheet
