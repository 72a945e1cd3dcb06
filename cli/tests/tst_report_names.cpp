// SPDX-License-Identifier: MIT

// File names of the calculation sheets: a label as an engineer typed it,
// hostile or not, gives a plain name inside the report folder.

#include "cli/report_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cli {
namespace {

// Checks that a calculation sheet's file name is its line number, padded to four digits, and its
// label with unsuitable characters replaced. The table's cases run through one parameterised test
// that compares whole names. Two plain tests cover what single cases cannot: the cut at a byte
// limit, and distinct names across many rows.
struct NameCase {
    std::string name;
    std::size_t line;
    std::string label;
    std::string file;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class SheetNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SheetNames, ArePlainFileNames)
{
    EXPECT_EQ(sheetFileName(GetParam().line, GetParam().label), GetParam().file);
}

// A replaced character gives one underscore, even if it takes several bytes. Inner dots stay: in
// "../../x" the two leading dots and the slash become three underscores.
const NameCase names[] = {
    {"plain_label", 2, "KL1", "0002-KL1.pdf"},
    {"chinese_label", 13, "框架梁KL-3", "0013-框架梁KL-3.pdf"},
    {"no_label", 7, "", "0007.pdf"},
    {"climbing_out", 3, "../../x", "0003-___.._x.pdf"},
    {"a_path", 4, "a/b\\c", "0004-a_b_c.pdf"},
    {"absolute_path", 5, "/etc/passwd", "0005-_etc_passwd.pdf"},
    {"windows_forbidden", 6, "<a>:\"b\"|c?*", "0006-_a___b__c__.pdf"},
    {"control_characters_and_nul", 8, std::string("a\0b\n\x7f", 5), "0008-a_b__.pdf"},
    {"leading_dots", 9, "..hidden", "0009-__hidden.pdf"},
    {"trailing_dot_and_blank", 10, "KL1. ", "0010-KL1__.pdf"},
    {"reserved_windows_name_is_only_part_of_the_name", 11, "CON", "0011-CON.pdf"},
    {"more_lines_than_four_digits", 123456, "KL", "123456-KL.pdf"},
    {"direction_controls", 14, "KL\u202E1fdp.exe\u2066x\u2069\u200F\u061C", "0014-KL_1fdp.exe_x___.pdf"},
    {"right_to_left_letters_kept", 15, "\u05E9KL", "0015-\u05E9KL.pdf"},
};
// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Report, SheetNames, ::testing::ValuesIn(names), [](const auto &info) { return info.param.name; });

TEST(SheetNames, ALongLabelIsCutAtACharacter)
{
    std::string label;
    for (int i = 0; i < 100; ++i)
        label += "梁";
    const std::string part = safeFileNamePart(label, 120);
    EXPECT_EQ(part.size(), 120u); // 40 characters of three bytes
    // Byte 121 would split the 41st character; with "a" in front, 1 + 40 × 3 fits exactly.
    EXPECT_EQ(safeFileNamePart(label, 121), part);
    EXPECT_EQ(safeFileNamePart("a" + label, 121).size(), 121u);
}

TEST(SheetNames, RowsWithTheSameLabelGetTheirOwnFiles)
{
    std::set<std::string> files;
    for (std::size_t line = 2; line < 1000; ++line)
        files.insert(sheetFileName(line, "KL1"));
    files.insert(summarySheetFileName("pdf"));
    EXPECT_EQ(files.size(), 999u);
}

} // namespace
} // namespace cli
