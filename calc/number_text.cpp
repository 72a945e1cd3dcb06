#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace calc {
namespace {

bool isIgnored(char c)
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
    if (text.find_first_of(" \t\n") == std::string_view::npos)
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

// Decimal order of magnitude of a number written as mantissa digits with a
// point and an exponent: positive when its value is 1 or more. Used only to
// tell an overflow from an underflow.
long long decimalOrder(std::string_view mantissa, long long exponent)
{
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return std::numeric_limits<long long>::min();
    const long long digitsBeforePoint =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    return digitsBeforePoint + exponent;
}

// Whole values below this many digits are written as integers: the same
// digits the general format gives, at a fraction of its cost.
template <typename Number>
constexpr Number wholeLimit = std::is_same_v<Number, float> ? Number(1e7) : Number(1e15);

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
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general,
                                         significantDigits);
    std::string text;
    for (const char *p = buffer; p != (ec == std::errc() ? end : buffer); ++p) {
        if (*p == '.')
            text += decimalSeparator;
        else if (*p == 'e')
            text += 'E';
        else
            text += *p;
    }
    return text;
}

} // namespace

std::optional<double> Val(std::string_view text)
{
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

    double value = 0;
    const auto [end, ec] = std::from_chars(s.data() + start, s.data() + pos, value);
    if (ec == std::errc::result_out_of_range) {
        if (decimalOrder(mantissa, exponent) > 0)
            return std::nullopt;
        value = 0;
    }
    return negative ? -value : value;
}

double Int(double x)
{
    return std::floor(x);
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

} // namespace calc
