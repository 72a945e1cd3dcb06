// SPDX-License-Identifier: MIT

#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <locale.h>
#include <system_error>
#include <type_traits>

namespace calc {
namespace {

// The C library's conversions read and write the decimal point of the
// thread's locale, which a window's toolkit sets from the system. The "C"
// locale's "." is put in force around each conversion and the previous locale
// restored. glibc and musl (the WebAssembly build's C library) both convert
// exactly, so every platform reads and writes the same digits.
class CLocaleNumbers {
public:
    CLocaleNumbers() : previous_(uselocale(cLocale())) {}
    ~CLocaleNumbers() { uselocale(previous_); }
    CLocaleNumbers(const CLocaleNumbers &) = delete;
    CLocaleNumbers &operator=(const CLocaleNumbers &) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c;
    }
    locale_t previous_;
};

constexpr bool isIgnored(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text with the blanks that reading ignores taken out. Most texts have
// none; they are read in place, without a copy.
std::string_view withoutIgnored(std::string_view text, std::string &storage)
{
    if (std::none_of(text.begin(), text.end(), [](char c) { return isIgnored(c); }))
        return text;
    storage.reserve(text.size());
    for (char c : text) {
        if (!isIgnored(c))
            storage += c;
    }
    return storage;
}

std::size_t endOfDigits(std::string_view s, std::size_t pos)
{
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    return pos;
}

// The value of an exponent's digits, held back far beyond any double's range.
long long exponentValue(std::string_view digits, bool negative)
{
    long long value = 0;
    for (char c : digits) {
        if (value < 1'000'000'000'000'000LL)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Most texts are short decimals such as "204.75": at most 15 digits make a
// whole number m below 2^53 and a power of ten up to 10^22 is exact, so
// m × 10^p or m ÷ 10^-p is one correctly rounded operation, the same double
// the general conversion gives. Others are left to it, and so is a mantissa
// that is not digits with at most one "." (a whole text handed in as its own
// mantissa).
bool exactlyConverted(std::string_view mantissa, long long exponent, double &value)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
        1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr long long largestPower = std::size(powersOfTen) - 1;
    std::uint64_t m = 0;
    // Digits of m, from its first that is not 0: leading zeros add none.
    int digits = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(mantissa[i]) - unsigned{'0'};
        if (digit <= 9) {
            m = m * 10 + digit;
            if (m != 0 && ++digits > 15)
                return false;
        } else if (mantissa[i] == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            return false;
        }
    }
    const bool anyDigit = mantissa.size() > (point == std::string_view::npos ? 0 : 1);
    const long long fractionDigits =
        point == std::string_view::npos ? 0 : static_cast<long long>(mantissa.size() - point - 1);
    const long long power = exponent - fractionDigits;
    if (!anyDigit || power < -largestPower || power > largestPower)
        return false;
    value = power >= 0 ? static_cast<double>(m) * powersOfTen[power] : static_cast<double>(m) / powersOfTen[-power];
    return true;
}

// Whole values below this many digits are written as integers: the same
// digits the general format gives, at a fraction of its cost.
template <typename Number>
constexpr Number wholeLimit = std::is_same_v<Number, float> ? Number(1e7) : Number(1e15);

// x written by the C library's printf with the conversion given ("%.*G",
// "%.*f", "%.*e"), in the "C" locale.
std::string printed(const char *format, int precision, double x)
{
    char buffer[400]; // the longest fixed text of a double with a few decimals
    int length = 0;
    {
        const CLocaleNumbers cLocale;
        length = std::snprintf(buffer, sizeof buffer, format, precision, x);
    }
    return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, int(sizeof buffer) - 1)));
}

template <typename Number>
std::string formatted(Number x, int significantDigits, std::string_view decimalSeparator)
{
    if (x == 0)
        x = 0; // no "-0"
    char buffer[64];
    if (std::trunc(x) == x && std::abs(x) < wholeLimit<Number>) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x));
        return std::string(buffer, ec == std::errc() ? end : buffer);
    }
    // "%G" with a precision is the general format: at most that many
    // significant digits, rounded exactly, trailing zeros dropped, an exponent
    // of at least two digits when the value is very large or small.
    std::string text;
    for (char c : printed("%.*G", significantDigits, static_cast<double>(x))) {
        if (c == '.')
            text += decimalSeparator;
        else
            text += c;
    }
    return text;
}

} // namespace

std::optional<double> Val(std::string_view text)
{
    // A plain decimal ("204.75", "1000": digits with at most one ".", nothing
    // else) is its own mantissa: the steps below come to this one conversion.
    double value = 0;
    if (exactlyConverted(text, 0, value))
        return value;

    std::string storage;
    const std::string_view s = withoutIgnored(text, storage);

    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    pos = endOfDigits(s, pos);
    bool seenDigit = pos > start;
    if (pos < s.size() && s[pos] == '.') {
        const std::size_t fractionEnd = endOfDigits(s, pos + 1);
        seenDigit = seenDigit || fractionEnd > pos + 1;
        pos = fractionEnd;
    }
    if (!seenDigit)
        return 0.0;
    const std::string_view mantissa = s.substr(start, pos - start);

    // The exponent counts only when at least one digit follows the "e".
    long long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        std::size_t digits = pos + 1;
        const bool exponentNegative = digits < s.size() && s[digits] == '-';
        if (digits < s.size() && (s[digits] == '+' || s[digits] == '-'))
            ++digits;
        const std::size_t end = endOfDigits(s, digits);
        if (end > digits) {
            exponent = exponentValue(s.substr(digits, end - digits), exponentNegative);
            pos = end;
        }
    }

    if (exactlyConverted(mantissa, exponent, value))
        return negative ? -value : value;
    // The general conversion rounds exactly however many digits the text has;
    // what it cannot hold is infinite (too large) or 0 (too small).
    const std::string number(s.substr(start, pos - start));
    {
        const CLocaleNumbers cLocale;
        value = std::strtod(number.c_str(), nullptr);
    }
    if (std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

double Sin(double radians)
{
    return std::sin(radians);
}

std::string numberToText(double x, std::string_view decimalSeparator)
{
    return formatted(x, 15, decimalSeparator);
}

std::string numberToText(float x, std::string_view decimalSeparator)
{
    // Seven significant digits of the single itself, not of its double image.
    return formatted(x, 7, decimalSeparator);
}

std::string fixedText(double x, int decimals)
{
    return printed("%.*f", decimals, x);
}

std::string scientificText(double x, int decimals)
{
    return printed("%.*e", decimals, x);
}

} // namespace calc
