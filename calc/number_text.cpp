#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

// The characters of a text with the ignored blanks taken out, one at a time.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) { skip(); }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void next()
    {
        ++pos_;
        skip();
    }

private:
    void skip()
    {
        while (pos_ < text_.size() && isIgnored(text_[pos_]))
            ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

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

template <typename Number>
std::string formatted(Number x, int significantDigits, std::string_view decimalSeparator)
{
    if (x == 0)
        x = 0; // no "-0"
    char buffer[64];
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
    Reader in(text);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.next();
    }

    std::string mantissa;
    bool seenPoint = false;
    bool seenDigit = false;
    for (;;) {
        const char c = in.peek();
        if (isDigit(c)) {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        mantissa += c;
        in.next();
    }
    if (!seenDigit)
        return 0.0;

    // The exponent counts only when at least one digit follows the "e".
    std::string exponentDigits;
    bool exponentNegative = false;
    if (in.peek() == 'e' || in.peek() == 'E') {
        in.next();
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.next();
        }
        while (isDigit(in.peek())) {
            exponentDigits += in.peek();
            in.next();
        }
    }

    std::string number = mantissa;
    long long exponent = 0;
    if (!exponentDigits.empty()) {
        number += exponentNegative ? "e-" : "e";
        number += exponentDigits;
        const std::size_t significant = std::min(exponentDigits.find_first_not_of('0'), exponentDigits.size());
        // Beyond 18 digits the exponent is far outside any double anyway.
        for (std::size_t i = significant; i < exponentDigits.size() && exponent < 1'000'000'000'000'000LL; ++i)
            exponent = exponent * 10 + (exponentDigits[i] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }

    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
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
