// SPDX-License-Identifier: MIT

// The recording run: it must end exactly as the plain run does, hold the very
// values the run computed with, and say where a faulted run became impossible.

#include "calc/fields.h"
#include "calc/materials.h"
#include "calc/steps.h"
#include "calc/tests/run_case.h"

#include <gtest/gtest.h>

#include <random>

namespace calc::testing {
namespace {

// Types each text into its control as a person would, so that a list text
// also selects the item it equals.
Input typed(const Edits &edits)
{
    Input in = Input::startUp();
    // Edits apply in the order given, so a later one for the same field wins. The name must be
    // that of an existing input field, since the lookup's result is dereferenced unchecked.
    for (const auto &[name, text] : edits)
        typeInto(in, *inputFieldNamed(name), text);
    return in;
}

// Runs a fresh Calculation with "." as separator and hands back the record by value, so it
// outlives the object that filled it.
Steps recorded(const Input &in)
{
    Calculation calculation;
    Steps steps;
    calculation.run(in, ".", steps);
    return steps;
}

// The stage reached and the stage of the fault are separate expectations because a run goes on
// after a fault: an empty txt_b faults in the section check, yet the run still reaches the chord
// bars.
struct EndCase {
    std::string name;
    Edits edits;
    Stage reached;
    Stage faultedAt;
    OpeningKind kind;
};

void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordedRun : public ::testing::TestWithParam<EndCase> {};

TEST_P(RecordedRun, EndsAsThePlainRunAndWhereItStopped)
{
    const Input in = typed(GetParam().edits);
    // The plain and the recording run use separate objects, so neither can pass on the other's
    // leftovers as its own result.
    Calculation plain;
    const Result expected = plain.run(in, ",");
    Calculation recording;
    Steps steps;
    EXPECT_EQ(recording.run(in, ",", steps), expected);
    EXPECT_EQ(steps.result, expected);
    EXPECT_EQ(steps.reached, GetParam().reached);
    EXPECT_EQ(steps.faultedAt, GetParam().faultedAt);
    EXPECT_EQ(steps.kind, GetParam().kind);
    // Recording leaves nothing behind: the same object runs plainly again.
    EXPECT_EQ(recording.run(in, ","), expected);
}

std::string rowName(const ::testing::TestParamInfo<EndCase> &info)
{
    // Used as the test name, so each row's name must be unique and free of blanks and punctuation
    // other than underscores.
    return info.param.name;
}

using K = OpeningKind;
using S = Stage;
// Warning rows sit at or just past a limit: txt_gja 82.5 equals the start-up limit and already
// warns, txt_d0 201 exceeds 200, and Txt_hc 149 misses 150. The txt_d0 201 row also lowers txt_v
// to 100, because at 200 the smaller net section would stop the run at the section check. Fault
// rows aim at one stage each: txt_d0 465 equals h0 and leaves a net section of 0 to divide by, and
// 1e308 less -1e308 overflows in the depths.
const EndCase ends[] = {
    {"start_up_design", {}, S::chordBars, S::none, K::large},
    {"section_warning", {{"txt_v", "204.76"}}, S::sectionCheck, S::none, K::notReached},
    {"spacing_warning", {{"txt_gja", "82.5"}}, S::spacingCheck, S::none, K::notReached},
    {"diameter_warning", {{"txt_v", "100"}, {"txt_d0", "201"}}, S::positionCheck, S::none, K::notReached},
    {"chord_warning", {{"Txt_hc", "149"}}, S::positionCheck, S::none, K::notReached},
    {"small_opening", {{"txt_d0", "49"}}, S::openingKind, S::none, K::small},
    {"medium_opening", {{"txt_d0", "99"}}, S::openingKind, S::none, K::medium},
    {"empty_width_faults_in_the_section_check", {{"txt_b", ""}}, S::chordBars, S::sectionCheck, K::large},
    {"d0_equal_to_h0_faults_in_the_section_check", {{"txt_d0", "465"}}, S::positionCheck, S::sectionCheck,
        K::notReached},
    {"unreadable_height_faults_in_reading", {{"txt_h", "1e999"}}, S::positionCheck, S::reading, K::notReached},
    {"unreadable_spacing_faults_in_the_spacing_check", {{"txt_gja", "1e999"}}, S::chordBars, S::spacingCheck, K::large},
    {"overflowing_chord_height_faults_in_the_depths", {{"Txt_hc", "1e308"}, {"cmb_bhc", "-1e308"}}, S::spacingCheck,
        S::depths, K::notReached},
    {"zero_height_faults_in_the_concrete_share",
        {{"txt_h", "0"}, {"txt_d0", "0"}, {"Txt_hc", "0"}, {"cmb_bhc", "-100"}, {"txt_v", "10"}, {"txt_gja", "10"}},
        S::chordBars, S::concreteShare, K::large},
    {"shear_span_ratio_minus_1_5_faults_in_the_concrete_share", {{"txt_jkb", "-1.5"}}, S::chordBars, S::concreteShare,
        K::large},
    {"zero_stirrup_diameter_faults_in_the_bar_count", {{"cmb_dczg", "0"}}, S::chordBars, S::stirrupCount, K::large},
    {"zero_chord_depth_faults_in_the_chord_stirrups",
        {{"txt_h", "100"}, {"Txt_hc", "35"}, {"txt_gja", "-1"}, {"txt_d0", "20"}, {"txt_v", "10"}}, S::chordBars,
        S::chordStirrups, K::large},
};
INSTANTIATE_TEST_SUITE_P(Ends, RecordedRun, ::testing::ValuesIn(ends), rowName);

// The start-up inputs, whose figures the engineers' examples give.
TEST(RecordedSteps, HoldTheValuesOfTheStartUpDesign)
{
    const Steps s = recorded(Input::startUp());
    EXPECT_EQ(s.h, 500);
    EXPECT_EQ(s.bhc, 35);
    // The depths are the heights less bhc: 500 - 35 = 465 here, and 200 - 35 = 165 for hc0.
    EXPECT_EQ(s.h0, 465);
    EXPECT_EQ(s.hc0, 165);
    EXPECT_EQ(s.fc, 10);
    // Width times what the opening leaves of h0: 250 * (465 - 150) = 78750. Multiplied by fc, 10,
    // it gives the force on the next line.
    EXPECT_EQ(s.netSection, 78750);
    EXPECT_EQ(s.netSectionForce, 787500);
    EXPECT_DOUBLE_EQ(s.scaledQuotient, 200.0 / 787500 * 100000);
    // The scaled quotient is about 25.397, but the ratio is kept in whole hundredths, so exactly
    // 0.25 is expected rather than 0.25397.
    EXPECT_EQ(s.sectionRatio, 0.25);
    EXPECT_TRUE(s.sectionPasses);
    EXPECT_EQ(s.gja, 50);
    // Half of hc0, 165 / 2. The spacing of 50 lies below it; a spacing equal to it would warn.
    EXPECT_EQ(s.spacingLimit, 82.5);
    EXPECT_EQ(s.maxDiameter, 200);
    EXPECT_EQ(s.minChord, 150);
    EXPECT_EQ(s.S3, 300);
    EXPECT_EQ(s.fyv, 210);
    EXPECT_EQ(s.fyx, 310);
    // Compared within a few rounding steps, since this value comes from a chain of floating-point
    // operations.
    EXPECT_DOUBLE_EQ(s.Vc, 30050.625);
    EXPECT_EQ(s.Av, 168);
    EXPECT_EQ(s.nv, 3);
    EXPECT_EQ(s.C, 275);
    EXPECT_EQ(s.Ad, 227);
    EXPECT_EQ(s.dd, 14);
    EXPECT_EQ(s.ddQuotients[0], 0); // two 12 mm bars, 226.08, fall short of 227
    // Two 14 mm bars give 307.72, which holds 227 once, so this is the first size that suffices
    // and dd becomes 14.
    EXPECT_EQ(s.ddQuotients[1], 1);
    EXPECT_EQ(s.vsx, 160);
    EXPECT_EQ(s.Asv, 80);
    EXPECT_EQ(s.dsv, 8);
    EXPECT_FALSE(s.avDetailing || s.adDetailing || s.asvDetailing);
}

TEST(RecordedSteps, MarkTheDetailingBranches)
{
    // Halving txt_v from its start-up 200 sends all three areas down their detailing branches, so
    // each flag is checked beside its area.
    const Steps s = recorded(typed({{"txt_v", "100"}}));
    EXPECT_EQ(s.Av, 69);
    EXPECT_TRUE(s.avDetailing);
    EXPECT_EQ(s.Ad, 93);
    EXPECT_TRUE(s.adDetailing);
    EXPECT_EQ(s.Asv, 21);
    EXPECT_TRUE(s.asvDetailing);
    EXPECT_EQ(s.nv, 0); // not formed on the detailing branch
}

// A sheet may be redone from the input a record holds.
TEST(RecordedSteps, CanBeRecordedAgainFromTheirOwnInput)
{
    // The input passed to the second run lies inside the very record that run rewrites, so it must
    // not be lost while the record is renewed. The copy in first keeps the earlier values for
    // comparison.
    Steps steps = recorded(typed({{"txt_v", "100"}}));
    const Steps first = steps;
    Calculation calculation;
    EXPECT_EQ(calculation.run(steps.input, ".", steps), first.result);
    EXPECT_EQ(steps.input.txt_v, "100");
    EXPECT_EQ(steps.Av, first.Av);
}

TEST(RecordedSteps, NameTheInputTooLargeToRead)
{
    EXPECT_EQ(recorded(typed({{"txt_v", "1e999"}})).unreadableField, "txt_v");
    EXPECT_EQ(recorded(typed({{"txt_gja", "1e999"}})).unreadableField, "txt_gja");
    // Only the first fault counts: the width read after the height.
    EXPECT_EQ(recorded(typed({{"txt_h", "1e999"}, {"txt_b", "1e999"}})).unreadableField, "txt_h");
    // An empty text reads as 0, so this run faults later, in the section check, and no field is
    // named as unreadable.
    EXPECT_EQ(recorded(typed({{"txt_b", ""}})).unreadableField, "");
}

// Holds a finished Input instead of edits, because picking an item and typing its text leave
// different states. The views for list and item must refer to text that outlives the table, as
// string literals do.
struct ListCase {
    std::string name;
    Input input;
    std::string_view list;
    std::string_view item;
    ListChoice choice;
};

// Selects by index as a user's click would, which sets the picked flag; typed() leaves that flag
// false even when the text equals an item.
Input picked(std::string_view list, std::size_t index)
{
    Input in = Input::startUp();
    pickIn(in, *inputFieldNamed(list), index);
    return in;
}

void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListReadings : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListReadings, SayWhichItemAndHow)
{
    const Steps s = recorded(GetParam().input);
    const std::string_view list = GetParam().list;
    // The last branch takes any name not listed before it, so a misspelt list in a row would be
    // checked against the inclined bar grade.
    const ListReading &r = list == "Cmb_Hnt"   ? s.concrete
                           : list == "cmb_kwz" ? s.zone
                           : list == "cmb_sg"  ? s.stirrupGrade
                                               : s.inclinedBarGrade;
    EXPECT_EQ(r.item, GetParam().item);
    EXPECT_EQ(r.choice, GetParam().choice);
}

std::string listRowName(const ::testing::TestParamInfo<ListCase> &info)
{
    return info.param.name;
}

// The expected item is the one the calculation uses, not the text shown: the start-up text "I 级"
// of cmb_sg equals no item, yet the reading names "I级". Typing C32 likewise falls back to C20,
// marked as a start-up choice.
const ListCase lists[] = {
    {"concrete_at_start_up", Input::startUp(), "Cmb_Hnt", "C20", ListChoice::startUp},
    {"concrete_picked", picked("Cmb_Hnt", 4), "Cmb_Hnt", "C30", ListChoice::picked},
    {"concrete_typed_exactly", typed({{"Cmb_Hnt", "C30"}}), "Cmb_Hnt", "C30", ListChoice::typedItem},
    {"concrete_typed_c32_is_no_item", typed({{"Cmb_Hnt", "C32"}}), "Cmb_Hnt", "C20", ListChoice::startUp},
    {"zone_end_third_typed", typed({{"cmb_kwz", "梁端部1/3区域"}}), "cmb_kwz", "梁端部1/3区域", ListChoice::typedItem},
    {"stirrup_grade_start_up_text_is_no_item", Input::startUp(), "cmb_sg", "I级", ListChoice::startUp},
    {"inclined_grade_typed_with_a_blank", typed({{"cmb_sx", "I 级"}}), "cmb_sx", "II级", ListChoice::startUp},
    {"inclined_grade_picked", picked("cmb_sx", 0), "cmb_sx", "I级", ListChoice::picked},
};
INSTANTIATE_TEST_SUITE_P(Lists, ListReadings, ::testing::ValuesIn(lists), listRowName);

// The start-up choice the sheet names must be the one the calculation takes.
TEST(RecordedSteps, StartUpChoiceOfAListHasTheStrengthOfNoSelection)
{
    const auto same = [](std::string_view list, std::span<const StrengthRow> rows) {
        const InputField &field = *inputFieldNamed(list);
        // Index -1 means no selection. Its strength must match that of the item named by
        // startUpChoice, or the sheet would name one grade and compute with another.
        EXPECT_EQ(strengthFor(rows, -1), strengthFor(rows, indexOfTypedText(field, field.startUpChoice))) << list;
    };
    same("Cmb_Hnt", concreteStrengths);
    same("cmb_sg", stirrupSteelStrengths);
    same("cmb_sx", inclinedBarSteelStrengths);
    // The zone is taken by the limits: no selection passes d0 151 in h 500 as
    // the middle third does.
    EXPECT_EQ(recorded(typed({{"txt_d0", "151"}})).maxDiameter,
        recorded(typed({{"cmb_kwz", std::string(inputFieldNamed("cmb_kwz")->startUpChoice)}})).maxDiameter);
}

// Random records: texts from numbers near the limits, odd texts and list
// texts, indexes of every kind.
TEST(RecordedSteps, RandomInputsEndAsThePlainRun)
{
    std::mt19937 random(20261218);
    const std::vector<std::string> texts = {"", "0", "-1", "35", "60", "100", "150", "200", "250", "500", "2.5", "-1.5",
        "50", "82.5", "1e999", "1e308", "-1e308", "0.001", "12", "10", "204.76", "49", "99", "abc", "1 2", "C30", "I级",
        "I 级"};
    // Both objects serve all the runs, so state left over from one input would show up as a
    // difference in a later one.
    Calculation plain, recording;
    for (int i = 0; i < 20000; ++i) {
        Input in = Input::startUp();
        for (const InputField &field : inputFields) {
            if (random() % 3 == 0)
                in.*field.text = texts[random() % texts.size()];
            if (field.index) {
                // Indexes run from -1 to 7 and are drawn independently of the text, so the two may
                // contradict each other. The inner cast makes 0 less 1 a plain -1 instead of an
                // unsigned wrap.
                in.*field.index = static_cast<std::int16_t>(static_cast<int>(random() % 9) - 1);
                in.*field.picked = random() % 2 == 0;
            }
        }
        Steps steps;
        // Bound by reference, so the comparison below runs on the other object; running recording
        // again first could change what this refers to.
        const Result &viaRecord = recording.run(in, ".", steps);
        ASSERT_EQ(viaRecord, plain.run(in, ".")) << "case " << i;
        ASSERT_EQ(steps.result, viaRecord) << "case " << i;
        // Checks both directions: a recorded fault must end in the impossible warning, and that
        // warning must not appear without a recorded fault.
        ASSERT_EQ(steps.faultedAt != Stage::none, viaRecord.warning == warnings::impossible) << "case " << i;
    }
}

} // namespace
} // namespace calc::testing
