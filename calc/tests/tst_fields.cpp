// SPDX-License-Identifier: MIT

#include "calc/fields.h"
#include "calc/materials.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

struct TypedListText {
    std::string name;
    std::string list;
    std::string text;
    std::int16_t index;
};

void PrintTo(const TypedListText &c, std::ostream *os)
{
    *os << c.name;
}

class TypedListTexts : public ::testing::TestWithParam<TypedListText> {};

// A typed text selects the item equal to it character for character, and
// anything else the start-up choice, exactly as the window's lists do.
TEST_P(TypedListTexts, SelectOnlyTheItemTheyEqual)
{
    const TypedListText &c = GetParam();
    const InputField *list = inputFieldNamed(c.list);
    ASSERT_NE(list, nullptr);
    Input in = Input::startUp();
    typeInto(in, *list, c.text);
    EXPECT_EQ(in.*list->text, c.text);
    EXPECT_EQ(in.*list->index, c.index);
    EXPECT_FALSE(in.*list->picked);
}

INSTANTIATE_TEST_SUITE_P(Lists,
    TypedListTexts,
    ::testing::Values(TypedListText{"C30 selects C30", "Cmb_Hnt", "C30", 4},
        TypedListText{"C10 selects the first item", "Cmb_Hnt", "C10", 0},
        TypedListText{"C32 is no item", "Cmb_Hnt", "C32", -1},
        TypedListText{"c30 differs in case", "Cmb_Hnt", "c30", -1},
        TypedListText{"C30 with a trailing blank is no item", "Cmb_Hnt", "C30 ", -1},
        TypedListText{"end third selects it", "cmb_kwz", "梁端部1/3区域", 1},
        TypedListText{"I 级 with a blank is no item", "cmb_sg", "I 级", -1},
        TypedListText{"II级 selects grade II", "cmb_sx", "II级", 1},
        TypedListText{"the empty text is no item", "cmb_sx", "", -1}));

TEST(Fields, StartUpInputHoldsEveryStartUpTextAndNoSelectedItem)
{
    const Input in = Input::startUp();
    for (const InputField &field : inputFields) {
        EXPECT_EQ(in.*field.text, field.startUpText) << field.name;
        // The assertion is an if-else of its own: braces keep its else from
        // pairing with this if.
        if (field.index) {
            EXPECT_EQ(in.*field.index, -1) << field.name;
        }
    }
    EXPECT_EQ(in.txt_b, "250");
    EXPECT_EQ(in.cmb_sg, "I 级");
}

TEST(Fields, PickingAnItemSelectsItAsPicked)
{
    Input in = Input::startUp();
    pickIn(in, *inputFieldNamed("Cmb_Hnt"), 4);
    EXPECT_EQ(in.Cmb_Hnt, "C30");
    EXPECT_EQ(in.Cmb_Hnt_index, 4);
    EXPECT_TRUE(in.Cmb_Hnt_picked);
    pickIn(in, *inputFieldNamed("cmb_bhc"), 1);
    EXPECT_EQ(in.cmb_bhc, "60");
}

TEST(Fields, NamesAreUniqueAndFound)
{
    for (const InputField &field : inputFields)
        EXPECT_EQ(inputFieldNamed(field.name), &field);
    for (const ResultField &field : resultFields)
        EXPECT_EQ(resultFieldNamed(field.name), &field);
    EXPECT_EQ(inputFieldNamed("txt_av"), nullptr);
    EXPECT_EQ(resultFieldNamed("txt_b"), nullptr);
}

// The material tables name the grade of each row; they must be the items the
// lists show at those indexes, or a grade would be computed with another's
// strength.
TEST(Fields, MaterialRowsNameTheListItemsAtTheirIndexes)
{
    const auto expectSame = [](std::string_view list, std::span<const StrengthRow> rows) {
        const InputField &field = *inputFieldNamed(list);
        for (const StrengthRow &row : rows) {
            if (row.index >= 0) {
                EXPECT_EQ(row.item, field.items[static_cast<std::size_t>(row.index)]) << list;
            }
        }
        EXPECT_EQ(rows.size(), field.items.size() + 1) << list;
    };
    expectSame("Cmb_Hnt", concreteStrengths);
    expectSame("cmb_sg", stirrupSteelStrengths);
    expectSame("cmb_sx", inclinedBarSteelStrengths);
}

} // namespace
} // namespace calc
