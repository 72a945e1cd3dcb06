// SPDX-License-Identifier: MIT

#include "calc/column_spellings.h"

#include "calc/fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace calc {
namespace {

// Every spelling names its own column and no other, however it is folded.
TEST(ColumnSpellings, EachNamesOneColumn)
{
    // Maps each folded text to the column that first claimed it, so two columns clash here even if
    // their raw spellings differ.
    std::map<std::string, std::string_view> seen;
    for (std::string_view column : spelledColumns())
        for (std::string_view spelling : spellingsOf(column)) {
            EXPECT_EQ(columnSpelled(spelling), column) << spelling;
            const auto [at, added] = seen.emplace(foldedHeader(spelling).text, column);
            // A failed insert is fine when the same column already holds the text, since two of
            // its spellings may fold alike.
            EXPECT_TRUE(added || at->second == column) << spelling << " names " << at->second << " and " << column;
        }
    // The count is tied to the input fields, so adding a field without a spelled column fails
    // here.
    EXPECT_EQ(spelledColumns().size(), inputFields.size() + 3);
}

struct Folding {
    std::string cell;
    std::string text;
    std::string unit;
};

void PrintTo(const Folding &c, std::ostream *os)
{
    *os << c.cell;
}

class Foldings : public ::testing::TestWithParam<Folding> {};

TEST_P(Foldings, KeepOnlyWhatMeansSomething)
{
    const FoldedHeader folded = foldedHeader(GetParam().cell);
    EXPECT_EQ(folded.text, GetParam().text);
    EXPECT_EQ(folded.unit, GetParam().unit);
}

// A unit comes off only when recognised: (mm) and ／ｋＮ do, while (m) and /b stay in the text. 毫米
// counts after a slash but not after a mere blank.
INSTANTIATE_TEST_SUITE_P(ColumnSpellings,
    Foldings,
    ::testing::Values(Folding{"宽(b)（mm）", "宽(b)", "mm"},
        Folding{"Ｖ／ｋＮ", "v", "kn"},
        Folding{"孔洞中心处剪力(kN)：", "孔洞中心处剪力", "kn"},
        Folding{"跨度(m)", "跨度(m)", ""},
        Folding{"【b】 毫米", "(b)毫米", ""},
        Folding{"b/毫米", "b", "mm"},
        Folding{"\xE3\x80\x80h\t", "h", ""},
        Folding{"a/b", "a/b", ""},
        Folding{"\xFF(mm)", "\xFF", "mm"}));

} // namespace
} // namespace calc
