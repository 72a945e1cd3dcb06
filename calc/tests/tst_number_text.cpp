// SPDX-License-Identifier: MIT

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

// The name also becomes the test's name through the lambda at the instantiation, so it must be
// unique and hold only letters, digits and underscores.
struct ValCase {
    const char *name;
    std::string text;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type it prints.
void PrintTo(const ValCase &c, std::ostream *os)
{
    *os << c.name;
}

class ValReads : public testing::TestWithParam<ValCase> {};

TEST_P(ValReads, TheNumberAtTheStartOfTheText)
{
    const auto value = calc::Val(GetParam().text);
    // An empty optional must end the test here, because the next line dereferences it.
    ASSERT_TRUE(value.has_value());
    // The comparison is exact on purpose: a result one rounding step away from the expected double
    // is a failure.
    EXPECT_EQ(*value, GetParam().expected);
}

// Blanks, tabs and line feeds are skipped even inside a number, so "1 2 . 5" reads 12.5, whereas a
// carriage return ends it. An exponent counts only if digits follow: "7e-x" falls back to 7. Text
// with no number at its start gives 0, not an empty result.
INSTANTIATE_TEST_SUITE_P(Val,
    ValReads,
    testing::Values(ValCase{"empty", "", 0},
        ValCase{"letter_first", "abc12", 0},
        ValCase{"plain_whole", "250", 250},
        ValCase{"fraction", "2.5", 2.5},
        ValCase{"leading_blanks", "   2.5", 2.5},
        ValCase{"letters_after", "35mm", 35},
        ValCase{"blanks_inside", "1 2 . 5", 12.5},
        ValCase{"tab_and_line_feed_inside", "\t1\n0", 10},
        ValCase{"carriage_return_stops", "1\r0", 1},
        ValCase{"minus_sign", "-20", -20},
        ValCase{"plus_sign", "+20", 20},
        ValCase{"sign_then_blank", "- 5", -5},
        ValCase{"double_sign", "--5", 0},
        ValCase{"sign_alone", "-", 0},
        ValCase{"point_without_leading_digit", ".5", 0.5},
        ValCase{"point_without_trailing_digit", "5.", 5},
        ValCase{"point_alone", ".", 0},
        ValCase{"second_point_stops", "1.2.3", 1.2},
        ValCase{"comma_stops", "1,5", 1},
        ValCase{"full_width_digits_are_no_number", "１２", 0},
        ValCase{"exponent", "1e2", 100},
        ValCase{"capital_exponent_negative", "15E-1", 1.5},
        ValCase{"exponent_plus", "2e+3", 2000},
        ValCase{"blank_inside_exponent", "1 e 2", 100},
        ValCase{"exponent_without_digits", "7e", 7},
        ValCase{"exponent_sign_without_digits", "7e-x", 7},
        ValCase{"exponent_alone", "e5", 0},
        ValCase{"hex_prefix_is_no_number", "&H10", 0},
        ValCase{"threshold_value_exact", "204.75", 204.75},
        ValCase{"many_digits_rounded", "0.1000000000000000055511151231257827", 0.1},
        ValCase{"too_small_reads_zero", "1e-999", 0},
        ValCase{"largest_double", "1.7976931348623157e308", std::numeric_limits<double>::max()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Val, NegativeZeroIsZero)
{
    // Equality treats -0.0 and 0.0 as the same, so either sign of zero passes.
    EXPECT_EQ(*calc::Val("-0"), 0.0);
}

TEST(Val, AMillionDigitsAreOneNumber)
{
    // Size is judged by value, not by length: a million nines lie beyond the double range and give
    // nothing, a digit after a million zeros underflows to 0, and leading zeros before 42 have no
    // effect.
    EXPECT_FALSE(calc::Val(std::string(1'000'000, '9')).has_value());
    EXPECT_EQ(*calc::Val("0." + std::string(1'000'000, '0') + "1"), 0.0);
    EXPECT_EQ(*calc::Val(std::string(1'000'000, '0') + "42"), 42.0);
}

TEST(Val, BeyondTheDoubleRangeGivesNothing)
{
    // Overflow gives an empty result for both signs, unlike underflow, which reads as 0. The long
    // exponent would not fit a 64-bit integer, so reading it must not wrap round, and 1.8e308 lies
    // just above the largest double.
    for (const char *text : {"1e999", "-1e309", "1e99999999999999999999999", "1.8e308"})
        EXPECT_FALSE(calc::Val(text).has_value()) << text;
}

TEST(Int, LargestWholeNumberNotAbove)
{
    EXPECT_EQ(calc::Int(2.7), 2);
    // Rounding goes towards minus infinity, not towards zero, so -0.5 becomes -1.
    EXPECT_EQ(calc::Int(-0.5), -1);
    EXPECT_EQ(calc::Int(-3.2), -4);
    // No tolerance is applied just below a whole number: this value gives 25, although
    // numberToText shows the same double as 26.
    EXPECT_EQ(calc::Int(25.999999999999996), 25);
    EXPECT_EQ(calc::Int(-10), -10);
}

struct TextCase {
    const char *name;
    double value;
    // Held as text rather than a single char because a separator may take several bytes in UTF-8.
    const char *separator;
    std::string expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class NumberToText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToText, AsTheResultTextsShowIt)
{
    EXPECT_EQ(calc::numberToText(GetParam().value, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Double,
    NumberToText,
    testing::Values(TextCase{"whole", 10, ".", "10"},
        TextCase{"zero", 0, ".", "0"},
        TextCase{"negative_zero", -0.0, ".", "0"},
        TextCase{"negative_whole", -14, ".", "-14"},
        TextCase{"half", 0.5, ".", "0.5"},
        TextCase{"fraction", 27.5, ".", "27.5"},
        TextCase{"comma_separator", 277.5, ",", "277,5"},
        TextCase{"multibyte_separator", 62.5, "٫", "62٫5"},
        TextCase{"fifteen_digits_rounded", 0.1 + 0.2, ".", "0.3"},
        TextCase{"just_below_whole", 25.999999999999996, ".", "26"},
        TextCase{"fifteen_whole_digits", 123456789012345, ".", "123456789012345"},
        TextCase{"sixteen_whole_digits", 1234567890123456, ".", "1.23456789012346E+15"},
        TextCase{"small_fixed", 0.0001, ".", "0.0001"},
        TextCase{"small_exponent", 0.00001, ".", "1E-05"},
        TextCase{"largest", 1.7976931348623157e308, ",", "1,79769313486232E+308"}),
    [](const auto &info) { return std::string(info.param.name); });

// The float argument selects seven significant digits instead of fifteen: 1234567.8f rounds to
// 1234568, and eight whole digits already need an exponent.
TEST(NumberToText, SingleHasSevenDigits)
{
    EXPECT_EQ(calc::numberToText(14.0f, "."), "14");
    EXPECT_EQ(calc::numberToText(0.1f, "."), "0.1");
    EXPECT_EQ(calc::numberToText(1234567.8f, "."), "1234568");
    EXPECT_EQ(calc::numberToText(12345678.0f, "."), "1.234568E+07");
}

} // namespace

namespace {

// Short decimals take a quicker road than long ones; both must give the
// correctly rounded double.
TEST(Val, ShortAndLongDecimalsGiveTheCorrectlyRoundedDouble)
{
    // The fixed seed repeats the same texts on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261218);
    // With at most 19 digits and exponents within 30 of zero, the values stay far inside the
    // double range, so the result can be dereferenced below.
    std::uniform_int_distribution<int> digit(0, 9), length(1, 19), exponent(-30, 30), coin(0, 1);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int digits = length(random);
        // Position 0 puts the point first. A position equal to the digit count is never reached by
        // the loop, which leaves a whole number without a point.
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int i = 0; i < digits; ++i) {
            if (i == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (coin(random))
            text += "e" + std::to_string(exponent(random));
        // The test runs in the "C" locale, where strtod rounds exactly.
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(*calc::Val(text), expected) << text;
    }
}

// Plain decimals (digits and at most one point, nothing else) are read in one
// step; at the edges of that step (15 and 16 significant digits, 22 and 23
// decimals, leading zeros, a point at either end) they must give the
// correctly rounded double the general conversion gives.
class PlainDecimals : public testing::TestWithParam<const char *> {};

TEST_P(PlainDecimals, ReadAsTheCorrectlyRoundedDouble)
{
    const std::string text = GetParam();
    // The test runs in the "C" locale, where strtod rounds exactly.
    EXPECT_EQ(*calc::Val(text), std::strtod(text.c_str(), nullptr));
}

// Some rows are exact ties. 9007199254740993 is 2^53 + 1 and lies midway between two doubles, so
// it rounds to the even one, 9007199254740992; likewise 4503599627370497.5 becomes
// 4503599627370498.
INSTANTIATE_TEST_SUITE_P(Val,
    PlainDecimals,
    testing::Values("0",
        "000",
        "0.",
        ".0",
        "7",
        "007.50",
        "204.75",
        "204.76",
        "0.1",
        "0.3",
        "2.675",
        "123456789012345",
        "1234567890123456",
        "999999999999999",
        "9007199254740993",
        "0.000000000000000000001",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "1.0000000000000000000001",
        "12345.678901234567890123",
        "00000000000000000000000000123.4",
        "4503599627370497.5",
        "99999999999999999999999999999999"));

} // namespace
