// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sheet {

// Whole values are written in full, so that every area, count and diameter
// appears exactly as the result texts give it. A fraction is cut to four
// significant digits, but never to fewer than one decimal, so that a rounded
// figure never looks like a whole one. to_chars keeps the point a "."
// whatever the process's locale.
std::string figure(double x)
{
    if (x == std::floor(x))
        return calc::numberToText(x, ".");
    char text[64];
    const double magnitude = std::fabs(x);
    std::to_chars_result written;
    if (magnitude < 1e-4) {
        written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 3);
        return std::string(text, written.ptr);
    }
    const int integerDigits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int leadingZeros = magnitude < 1 ? -static_cast<int>(std::floor(std::log10(magnitude))) - 1 : 0;
    const int decimals = std::max(1, 4 - integerDigits + leadingZeros);
    written = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    std::string result(text, written.ptr);
    // Trailing zeros say nothing the reader needs; one decimal stays.
    while (result.back() == '0' && result[result.size() - 2] != '.')
        result.pop_back();
    return result;
}

} // namespace sheet
