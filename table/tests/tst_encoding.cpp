// SPDX-License-Identifier: MIT

// Which bytes are UTF-8: every kind of sequence at the edges of its ranges,
// after runs of ASCII long and short, since ASCII and the common three-byte
// characters are taken in steps of their own.

#include "table/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace table {
namespace {

// Each case is a short byte sequence and whether it is valid UTF-8. The test puts it after ASCII
// runs of growing length, with and without ASCII behind it, and expects the same answer from
// isValidUtf8() each time. A wrong answer that depends on where a sequence begins or ends
// therefore shows.
struct Utf8Case {
    const char *name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, AfterAsciiOfEveryLength)
{
    // Lengths 0 to 17 start the sequence at each offset within a block of 8 or 16 bytes, and a
    // little beyond.
    for (std::size_t ascii = 0; ascii <= 17; ++ascii) {
        const std::string bytes = std::string(ascii, 'a') + GetParam().bytes;
        EXPECT_EQ(isValidUtf8(bytes), GetParam().valid) << ascii << " ASCII bytes before";
        // With a tail, a sequence cut short meets a byte that does not continue it instead of the
        // end of the text; both must be refused.
        EXPECT_EQ(isValidUtf8(bytes + "tail of ascii"), GetParam().valid) << ascii << " ASCII bytes before";
    }
}

// Cases stand in pairs around an edge: C2 80 is U+0080, the first to need two bytes, while C1 BF
// would be U+007F, which fits in one.
INSTANTIATE_TEST_SUITE_P(Encoding,
    Utf8Validity,
    ::testing::Values(Utf8Case{"empty", "", true},
        Utf8Case{"chinese", "梁跨中1/3区域", true},
        Utf8Case{"two_bytes_lowest", "\xC2\x80", true},
        Utf8Case{"overlong_two_bytes", "\xC1\xBF", false},
        Utf8Case{"three_bytes_e0_lowest", "\xE0\xA0\x80", true},
        Utf8Case{"overlong_three_bytes", "\xE0\x9F\xBF", false},
        Utf8Case{"e1_lowest", "\xE1\x80\x80", true},
        Utf8Case{"ec_highest", "\xEC\xBF\xBF", true},
        Utf8Case{"ed_below_the_surrogates", "\xED\x9F\xBF", true},
        Utf8Case{"surrogate", "\xED\xA0\x80", false},
        Utf8Case{"ee_lowest", "\xEE\x80\x80", true},
        Utf8Case{"ef_highest", "\xEF\xBF\xBF", true},
        Utf8Case{"second_byte_not_continuing", "\xE4\x7F\x80", false},
        Utf8Case{"third_byte_not_continuing", "\xE4\xB8\xC0", false},
        Utf8Case{"three_bytes_cut_after_two", "\xE4\xB8", false},
        Utf8Case{"three_bytes_cut_after_one", "\xE4", false},
        Utf8Case{"four_bytes_lowest", "\xF0\x90\x80\x80", true},
        Utf8Case{"overlong_four_bytes", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"highest_code_point", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"beyond_the_highest_code_point", "\xF4\x90\x80\x80", false},
        Utf8Case{"lone_continuation_byte", "\x80", false},
        Utf8Case{"f5_leads_nothing", "\xF5\x80\x80\x80", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace table
