// SPDX-License-Identifier: MIT

#pragma once

// The number layer the calculation relies on: reading a text as a number,
// the whole part, the sine and writing a number as a text. None of these
// depend on a process-wide locale; the decimal separator of the result texts
// is always handed in.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The number at the start of a text. Blanks, tabs and line feeds are ignored
// wherever they stand ("1 2.5" reads 12.5). After an optional sign come digits
// with at most one "." (".5" is 0.5) and an optional exponent ("1e2" is 100,
// "1E-3" is 0.001); reading stops at the first character that cannot continue
// the number, so "1,5" reads 1 and "35mm" reads 35. A text that does not start
// with a number gives 0. A number beyond the range of a double gives nullopt;
// one too small to hold reads as 0.
std::optional<double> Val(std::string_view text);

// The largest whole number not above x.
inline double Int(double x)
{
    return std::floor(x);
}

double Sin(double radians);

// A number as the result texts show it: "-" before a negative value, whole
// values without a decimal point, others with at most 15 significant digits
// (7 for a single), rounded, trailing zeros dropped; very large or small values
// in exponent form ("1E+15", "1E-05").
std::string numberToText(double x, std::string_view decimalSeparator);
std::string numberToText(float x, std::string_view decimalSeparator);

// x with this many decimals ("12.35"), or in exponent form with this many
// decimals in the mantissa ("1.235e-05"); rounded exactly, "." as the point
// whatever the locale, the same digits on every platform.
std::string fixedText(double x, int decimals);
std::string scientificText(double x, int decimals);

} // namespace calc
