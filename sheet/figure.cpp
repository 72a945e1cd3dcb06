// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace sheet {
namespace {

// printf writes the locale's decimal point, which the program does not
// choose (Qt sets the locale from the environment): keep its digits and put a
// "." between the whole part and the last `decimals` digits before `tail`.
std::string withPoint(std::string_view printed, int decimals, std::size_t tail)
{
    const std::size_t wholeEnd = printed.find_first_not_of("-0123456789");
    const std::size_t fractionStart = printed.size() - tail - static_cast<std::size_t>(decimals);
    std::string text(printed.substr(0, wholeEnd));
    text += '.';
    text += printed.substr(fractionStart);
    return text;
}

} // namespace

// Whole values are written in full, so that every area, count and diameter
// appears exactly as the result texts give it. A fraction is cut to four
// significant digits, but never to fewer than one decimal, so that a rounded
// figure never looks like a whole one.
std::string figure(double x)
{
    if (x == std::floor(x))
        return calc::numberToText(x, ".");
    char printed[400];
    const double magnitude = std::fabs(x);
    if (magnitude < 1e-4) {
        const int size = std::snprintf(printed, sizeof printed, "%.3e", x);
        const std::string_view text(printed, static_cast<std::size_t>(size));
        return withPoint(text, 3, text.size() - text.find('e'));
    }
    const int integerDigits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int leadingZeros = magnitude < 1 ? -static_cast<int>(std::floor(std::log10(magnitude))) - 1 : 0;
    const int decimals = std::max(1, 4 - integerDigits + leadingZeros);
    const int size = std::snprintf(printed, sizeof printed, "%.*f", decimals, x);
    std::string result = withPoint(std::string_view(printed, static_cast<std::size_t>(size)), decimals, 0);
    // Trailing zeros say nothing the reader needs; one decimal stays.
    while (result.back() == '0' && result[result.size() - 2] != '.')
        result.pop_back();
    return result;
}

} // namespace sheet
