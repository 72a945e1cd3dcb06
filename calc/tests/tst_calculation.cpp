// SPDX-License-Identifier: MIT

// Whole calculation runs: the window's start-up inputs (b 250, h 500, cover 35,
// C20, hc 200, shear span ratio 2.5, d0 150 in the middle third, v 200 kN,
// stirrups grade "I 级" at 50 mm, stirrup diameter 10, inclined bars grade II)
// with the changes each row names.

#include "calc/tests/run_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace calc::testing {
namespace {

namespace w = calc::warnings;

// Runs the whole calculation on start-up inputs with a few edits and compares the result with the
// texts or warning an engineer would expect. Each table below feeds the same parameterized test,
// one row per run, and most rows sit in pairs just on either side of a limit. The two plain tests
// at the end cover what single rows cannot: the decimal separator, and that a Calculation used
// again gives the same results as a new one.
class Run : public ::testing::TestWithParam<RunCase> {};

// Each row gets its own Calculation, so a failure here comes from that row's input and not from an
// earlier run. Reuse of one object is left to OutcomeDependsOnTheInputAlone.
TEST_P(Run, GivesTheTextsOrTheWarning)
{
    Calculation calculation;
    EXPECT_EQ(calculation.run(startUpWith(GetParam().edits)), GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one instantiation, hence "0_25" for 0.25. The leading :: on ::testing is needed because a
// bare testing means calc::testing here.
std::string rowName(const ::testing::TestParamInfo<RunCase> &info)
{
    return info.param.name;
}

// The section ratio is cut down to two decimals before it is compared with 0.25. At start-up the
// net section force is 250 × (465 - 150) × 10 = 787500, and 200 ÷ 787500 × 100000 = 25.4 becomes
// 0.25. For v 204.75 the exact quotient is 26, so that row passes only because the division done
// first lands just below 26 in doubles; reordering the arithmetic can break it. The spacing must
// stay below hc0 ÷ 2 = (200 - 35) ÷ 2 = 82.5. Rows that break two limits fix the order of the
// checks.
const RunCase checks[] = {
    {"start_up_inputs_pass_at_ratio_exactly_0_25", {},
        designed("3D10@50(计算168)", "275mm", "2D14(计算227)", "D8@50(计算80)", as23With2D12, "300mm")},
    {"v_204_75_still_cuts_down_to_0_25", {{"txt_v", "204.75"}},
        designed("3D10@50(计算172)", "275mm", "2D14(计算233)", "D8@50(计算83)", as23With2D12, "300mm")},
    {"v_204_76_fails_the_section_check", {{"txt_v", "204.76"}}, warned(w::sectionTooSmall)},
    {"spacing_half_of_hc0_fails", {{"txt_gja", "82.5"}}, warned(w::spacingTooLarge)},
    {"spacing_just_below_half_of_hc0_passes", {{"txt_gja", "82.4"}},
        designed("3D10@82.4(计算168)", "275mm", "2D14(计算227)", "D10@82.4(计算131)", as23With2D12, "300mm")},
    {"section_warning_comes_before_spacing", {{"txt_v", "205"}, {"txt_gja", "90"}}, warned(w::sectionTooSmall)},
    {"spacing_warning_comes_before_position", {{"txt_gja", "90"}, {"txt_d0", "201"}, {"txt_v", "100"}},
        warned(w::spacingTooLarge)},
    {"empty_spacing_reads_zero_and_passes", {{"txt_gja", ""}, {"txt_v", "100"}},
        designed("构造2D8@50(I 级)", "275mm", "构造2D12", "构造D6@0", as23With2D12, "300mm")},
};
// The first argument becomes the prefix of the test names, as in Checks/Run, and keeps the tables
// apart when tests are filtered.
INSTANTIATE_TEST_SUITE_P(Checks, Run, ::testing::ValuesIn(checks), rowName);

// With h 500: middle third d0 <= 200 and hc >= 150, end third d0 <= 150 and hc >= 175.
const RunCase position[] = {
    {"middle_third_both_limits_included", {{"txt_v", "100"}, {"txt_d0", "200"}, {"Txt_hc", "150"}},
        designed("构造2D8@50(I 级)", "250mm", "构造2D12", "构造D6@50", as23With2D12, "400mm")},
    {"middle_third_d0_201", {{"txt_v", "100"}, {"txt_d0", "201"}}, warned(w::middleThirdDiameter)},
    {"middle_third_hc_149", {{"txt_v", "100"}, {"Txt_hc", "149"}}, warned(w::middleThirdChord)},
    {"hc_149_at_start_up_load", {{"Txt_hc", "149"}}, warned(w::middleThirdChord)},
    {"both_limits_broken_reports_the_diameter", {{"txt_v", "100"}, {"txt_d0", "201"}, {"Txt_hc", "149"}},
        warned(w::middleThirdDiameter)},
    {"end_third_both_limits_included", {{"cmb_kwz index", "1"}, {"txt_v", "100"}, {"txt_d0", "150"}, {"Txt_hc", "175"}},
        designed("构造2D8@50(I 级)", "250mm", "构造2D12", "构造D6@50", as23With2D12, "450mm")},
    {"end_third_d0_151", {{"cmb_kwz index", "1"}, {"txt_v", "100"}, {"txt_d0", "151"}}, warned(w::endThirdDiameter)},
    {"end_third_hc_174", {{"cmb_kwz index", "1"}, {"txt_v", "100"}, {"Txt_hc", "174"}}, warned(w::endThirdChord)},
    {"no_zone_picked_is_the_middle_third", {{"cmb_kwz index", "-1"}, {"txt_v", "100"}, {"txt_d0", "151"}},
        designed("构造2D8@50(I 级)", "275.5mm", "构造2D12", "构造D6@50", as23With2D12, "302mm")},
    {"picked_middle_third", {{"cmb_kwz index", "0"}, {"txt_v", "100"}, {"txt_d0", "151"}},
        designed("构造2D8@50(I 级)", "275.5mm", "构造2D12", "构造D6@50", as23With2D12, "302mm")},
    {"s3_keeps_a_quarter", {{"txt_v", "100"}, {"txt_d0", "120.25"}},
        designed("构造2D8@50(I 级)", "260.125mm", "构造2D12", "构造D6@50", as23With2D12, "240.5mm")},
    {"s3_of_a_half_is_whole", {{"txt_v", "100"}, {"txt_d0", "150.5"}},
        designed("构造2D8@50(I 级)", "275.25mm", "构造2D12", "构造D6@50", as23With2D12, "301mm")},
};
// The expected S3 is 2 × d0 in the middle third (d0 200 gives 400) and 3 × d0 in the end third (d0
// 150 gives 450), and C is hc + d0 ÷ 2, so 150 + 100 = 250. With no zone picked, d0 151 has to
// pass: the end third's limit of 150 would reject it, so the row shows which zone index -1 stands
// for.
INSTANTIATE_TEST_SUITE_P(Position, Run, ::testing::ValuesIn(position), rowName);

// Small: d0 < 100 and d0 < h/10. Medium: d0 < 150 and d0 < h/5. Else designed.
const RunCase openings[] = {
    {"d0_49_is_small", {{"txt_d0", "49"}}, smallOpening("98mm")},
    {"d0_50_is_not_below_a_tenth_of_h", {{"txt_d0", "50"}}, mediumOpening("100mm")},
    {"d0_99_is_medium", {{"txt_d0", "99"}}, mediumOpening("198mm")},
    {"d0_100_is_not_below_a_fifth_of_h", {{"txt_d0", "100"}},
        designed("3D10@50(计算158)", "250mm", "构造2D12", "D8@50(计算83)", as23With2D12, "200mm")},
    {"deep_beam_d0_99_is_small", {{"txt_h", "1000"}, {"Txt_hc", "300"}, {"txt_d0", "99"}}, smallOpening("198mm")},
    {"deep_beam_d0_100_is_medium", {{"txt_h", "1000"}, {"Txt_hc", "300"}, {"txt_d0", "100"}}, mediumOpening("200mm")},
    {"deep_beam_d0_149_9_is_medium", {{"txt_h", "1000"}, {"Txt_hc", "300"}, {"txt_d0", "149.9"}},
        mediumOpening("299.8mm")},
    {"deep_beam_d0_150_is_designed", {{"txt_h", "1000"}, {"Txt_hc", "300"}, {"txt_d0", "150"}},
        designed("2D10@50(计算107)", "375mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
};
// Both conditions of a kind must hold, so h decides which one bites. With h 500 the limits are 50
// and 100, from the depth; with h 1000 the depth gives 100 and 200, and the fixed 150 ends the
// medium range. The deep beams also raise hc to 300, the least chord a middle third of that depth
// allows.
INSTANTIATE_TEST_SUITE_P(Openings, Run, ::testing::ValuesIn(openings), rowName);

// The stirrup count is the whole part of Av ÷ 0.785 ÷ diameter², plus one: 168 ÷ 78.5 = 2.14 gives
// 3 bars, and 157 gives exactly 2, hence 3 as well. Below 2 × 0.785 × 8² = 100.48 the detailing
// text appears instead, so Av 100 and 101 part there. Ad is the whole part of 2 × 210 × Av ÷ 310:
// Av 167 gives 226, under the 226.08 of 2D12 and so detailing, while Av 168 gives 227 and needs
// 2D14.
const RunCase web[] = {
    {"wider_deeper_beam_more_load", {{"txt_b", "300"}, {"txt_h", "600"}, {"txt_v", "300"}},
        designed("4D10@50(计算246)", "275mm", "2D16(计算333)", "D10@50(计算136)", as23With2D12, "300mm")},
    {"light_load_gets_detailing_with_the_shown_grade_text", {{"txt_v", "100"}},
        designed("构造2D8@50(I 级)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"concrete_carries_all_the_shear", {{"txt_v", "20"}},
        designed("构造2D8@50(I 级)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"av_100_is_detailing", {{"txt_v", "131.5"}},
        designed("构造2D8@50(I 级)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"av_101_is_computed", {{"txt_v", "132"}},
        designed("2D10@50(计算101)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"av_156_needs_2_bars", {{"txt_v", "187.8"}},
        designed("2D10@50(计算156)", "275mm", "构造2D12", "D8@50(计算72)", as23With2D12, "300mm")},
    {"av_157_quotient_exactly_2_still_adds_a_bar", {{"txt_v", "188.8"}},
        designed("3D10@50(计算157)", "275mm", "构造2D12", "D8@50(计算73)", as23With2D12, "300mm")},
    // Rounding of Av within a few millionths of a half: only the sine of
    // 45 × 3.14159 ÷ 180 gives 150 here, the chord's sine would give 149.
    {"av_uses_its_own_sine", {{"txt_v", "181.639036"}},
        designed("2D10@50(计算150)", "275mm", "构造2D12", "D8@50(计算69)", as23With2D12, "300mm")},
    {"typed_stirrup_diameter_12", {{"cmb_dczg", "12"}},
        designed("2D12@50(计算168)", "275mm", "2D14(计算227)", "D8@50(计算80)", as23With2D12, "300mm")},
    {"ad_226_is_detailing", {{"txt_v", "199.5"}},
        designed("3D10@50(计算167)", "275mm", "构造2D12", "D8@50(计算79)", as23With2D12, "300mm")},
    {"ad_627_takes_20", {{"txt_b", "400"}, {"txt_h", "800"}, {"Txt_hc", "300"}, {"txt_v", "576.5"}},
        designed("6D10@50(计算463)", "375mm", "2D20(计算627)", "D10@50(计算157)", as23With2D12, "300mm")},
    {"ad_628_two_20s_exactly_enough", {{"txt_b", "400"}, {"txt_h", "800"}, {"Txt_hc", "300"}, {"txt_v", "576.8"}},
        designed("6D10@50(计算464)", "375mm", "2D20(计算628)", "D10@50(计算157)", as23With2D12, "300mm")},
    {"c_keeps_its_fraction", {{"txt_d0", "155"}},
        designed("3D10@50(计算169)", "277.5mm", "2D14(计算228)", "D8@50(计算79)", as23With2D12, "310mm")},
    {"computed_av_uses_the_spacing", {{"txt_gja", "80"}},
        designed("3D10@80(计算168)", "275mm", "2D14(计算227)", "D10@80(计算127)", as23With2D12, "300mm")},
    {"detailing_av_stays_at_50", {{"txt_v", "100"}, {"txt_gja", "80"}},
        designed("构造2D8@50(I 级)", "275mm", "构造2D12", "构造D6@80", as23With2D12, "300mm")},
    {"typed_cover_25", {{"cmb_bhc", "25"}},
        designed("3D10@50(计算167)", "275mm", "构造2D12", "D8@50(计算73)", as23With2D12, "300mm")},
};
// The detailing text for Av names 50 mm whatever spacing is typed, while the chord stirrup text
// follows the input; the rows with spacing 80 hold the two apart.
INSTANTIATE_TEST_SUITE_P(Web, Run, ::testing::ValuesIn(web), rowName);

// Asv below 2 × 0.785 × 6² = 56.52 gets detailing, so 56 and 57 fall on different sides, and 158
// is just over the 157 of two 10 mm bars and takes 12. The required Asv grows with the spacing:
// about 80 at 50 mm becomes 100 at 62.5 mm. The chord bars depend on d0 alone in these rows, with
// 200, 400 and 600 each still in the lower step. The 2000 mm deep beam keeps such large openings
// within the position limits.
const RunCase chords[] = {
    {"asv_56_is_detailing", {{"txt_v", "159.5"}},
        designed("2D10@50(计算128)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"asv_57_takes_8", {{"txt_v", "160.2"}},
        designed("2D10@50(计算128)", "275mm", "构造2D12", "D8@50(计算57)", as23With2D12, "300mm")},
    // Likewise only the sine of 45 ÷ 180 × 3.1415926 gives 68, the web's would give 69.
    {"asv_uses_its_own_sine", {{"txt_v", "180.5359"}},
        designed("2D10@50(计算148)", "275mm", "构造2D12", "D8@50(计算68)", as23With2D12, "300mm")},
    {"asv_158_takes_12", {{"txt_b", "400"}, {"txt_h", "800"}, {"Txt_hc", "300"}, {"txt_v", "579.3"}},
        designed("6D10@50(计算466)", "375mm", "2D22(计算631)", "D12@50(计算158)", as23With2D12, "300mm")},
    {"spacing_with_a_fraction", {{"txt_gja", "62.5"}},
        designed("3D10@62.5(计算168)", "275mm", "2D14(计算227)", "D8@62.5(计算100)", as23With2D12, "300mm")},
    {"d0_200_chord_bars_2d12",
        {{"txt_h", "2000"}, {"txt_b", "1000"}, {"Txt_hc", "700"}, {"txt_v", "1000"}, {"txt_d0", "200"}},
        designed("3D10@50(计算173)", "800mm", "2D14(计算234)", "构造D6@50", as23With2D12, "400mm")},
    {"d0_200_5_chord_bars_2d14",
        {{"txt_h", "2000"}, {"txt_b", "1000"}, {"Txt_hc", "700"}, {"txt_v", "1000"}, {"txt_d0", "200.5"}},
        designed("3D10@50(计算174)", "800.25mm", "2D14(计算235)", "构造D6@50", as23With2D14, "401mm")},
    {"d0_400_chord_bars_2d14",
        {{"txt_h", "2000"}, {"txt_b", "1000"}, {"Txt_hc", "700"}, {"txt_v", "1000"}, {"txt_d0", "400"}},
        designed("5D10@50(计算329)", "900mm", "2D18(计算445)", "构造D6@50", as23With2D14, "800mm")},
    {"d0_600_chord_bars_2d16",
        {{"txt_h", "2000"}, {"txt_b", "1000"}, {"Txt_hc", "700"}, {"txt_v", "1000"}, {"txt_d0", "600"}},
        designed("7D10@50(计算485)", "1000mm", "2D22(计算657)", "构造D6@50", as23With2D16, "1200mm")},
    {"d0_600_5_is_too_large_for_chord_bars",
        {{"txt_h", "2000"}, {"txt_b", "1000"}, {"Txt_hc", "700"}, {"txt_v", "1000"}, {"txt_d0", "600.5"}},
        designed("7D10@50(计算486)", "1000.25mm", "2D22(计算658)", "构造D6@50", "d0太大,建议调整d0", "1201mm")},
};
INSTANTIATE_TEST_SUITE_P(Chords, Run, ::testing::ValuesIn(chords), rowName);

// Strengths follow the picked index; the stirrup grade text is copied as shown.
const RunCase materials[] = {
    {"picked_c20_is_the_start_up_choice", {{"Cmb_Hnt index", "2"}},
        designed("3D10@50(计算168)", "275mm", "2D14(计算227)", "D8@50(计算80)", as23With2D12, "300mm")},
    {"picked_c30", {{"Cmb_Hnt index", "4"}},
        designed("2D10@50(计算153)", "275mm", "构造2D12", "D8@50(计算61)", as23With2D12, "300mm")},
    {"picked_c40", {{"Cmb_Hnt index", "6"}},
        designed("2D10@50(计算139)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"picked_c10_fails_the_section", {{"Cmb_Hnt index", "0"}}, warned(w::sectionTooSmall)},
    {"both_steels_grade_ii", {{"cmb_sg index", "1"}, {"cmb_sx index", "1"}},
        designed("2D10@50(计算114)", "275mm", "2D14(计算228)", "构造D6@50", as23With2D12, "300mm")},
    {"stirrups_ii_inclined_bars_i", {{"cmb_sg index", "1"}, {"cmb_sx index", "0"}},
        designed("2D10@50(计算114)", "275mm", "2D16(计算336)", "构造D6@50", as23With2D12, "300mm")},
    {"picked_grade_i_text", {{"cmb_sg index", "0"}, {"cmb_sg", "I级"}, {"txt_v", "100"}},
        designed("构造2D8@50(I级)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
    {"typed_grade_text_names_another_grade_than_used", {{"cmb_sg", "II级"}, {"txt_v", "100"}},
        designed("构造2D8@50(II级)", "275mm", "构造2D12", "构造D6@50", as23With2D12, "300mm")},
};
// Index and text are separate inputs. Typing "II级" without an index leaves the start-up strength
// of 210 in force but still shows up in the result text. With both steels at 310, Ad is twice Av,
// 2 × 114 = 228; with inclined bars at 210 it rises to 2 × 310 × 114 ÷ 210, cut to 336, which
// needs 2D16.
INSTANTIATE_TEST_SUITE_P(Materials, Run, ::testing::ValuesIn(materials), rowName);

// An impossible operation ends the run with one warning; the texts written
// before it stay.
const RunCase faults[] = {
    {"empty_width_leaves_no_section", {{"txt_b", ""}}, faulted()},
    {"d0_equal_to_h0_leaves_no_section", {{"txt_d0", "465"}}, faulted()},
    {"zero_depth_zero_opening_divides_by_h", {{"txt_h", "0"}, {"txt_d0", "0"}},
        faulted(designed("", "", "", "", "", "0mm"))},
    {"shear_span_ratio_minus_1_5", {{"txt_jkb", "-1.5"}}, faulted(designed("", "", "", "", "", "300mm"))},
    {"stirrup_diameter_0_on_the_computed_branch", {{"cmb_dczg", "0"}}, faulted(designed("", "", "", "", "", "300mm"))},
    {"chord_of_zero_height_with_negative_spacing",
        {{"txt_h", "100"}, {"Txt_hc", "35"}, {"txt_d0", "40"}, {"txt_v", "10"}, {"txt_gja", "-5"}},
        faulted(designed("构造2D8@50(I 级)", "55mm", "构造2D12", "", "", "80mm"))},
    {"section_product_overflows", {{"txt_v", "1e308"}, {"txt_b", "1e306"}}, faulted()},
    {"huge_shear_is_a_section_warning", {{"txt_v", "1e308"}}, warned(w::sectionTooSmall)},
    {"shear_beyond_the_double_range", {{"txt_v", "1e999"}}, faulted()},
    {"depth_beyond_the_double_range", {{"txt_h", "-1e400"}}, faulted()},
    {"unreadable_spacing_after_a_failed_section", {{"txt_v", "300"}, {"txt_gja", "1e999"}}, warned(w::sectionTooSmall)},
    {"unreadable_spacing", {{"txt_gja", "1e999"}}, faulted()},
};
// The texts given to faulted show how far the run came: none when the section check faults, S3
// once the position check is through, and Av, C and Ad as well when only the chord stirrups fail.
// That last row needs the negative spacing, because hc 35 less cover 35 makes the spacing limit 0.
// An overflow counts as a fault only where it occurs: b 1e306 × 315 exceeds a double, but v 1e308
// alone keeps the quotient finite and gets the section warning. An unreadable spacing matters only
// if the section passes, as it is read afterwards.
INSTANTIATE_TEST_SUITE_P(Faults, Run, ::testing::ValuesIn(faults), rowName);

// A plain TEST, listed under Run without a prefix, because the parameterized rows leave the
// separator at its default.
TEST(Run, ResultTextsUseTheGivenDecimalSeparator)
{
    Calculation calculation;
    // Both edits produce fractions: C is 200 + 155 ÷ 2 = 277.5, and the spacing is copied into two
    // texts.
    const Result r = calculation.run(startUpWith({{"txt_d0", "155"}, {"txt_gja", "62.5"}}), ",");
    EXPECT_EQ(r.txt_c, "277,5mm");
    EXPECT_EQ(r.txt_av, "3D10@62,5(计算169)");
    EXPECT_EQ(r.txt_asv, "D8@62,5(计算99)");
    // Input texts still read "." as the decimal point, never ",".
    EXPECT_EQ(calculation.run(startUpWith({{"txt_d0", "150,9"}}), ",").txt_c, "275mm");
}

// Guards against values carried over from one run to the next, such as a text left by a designed
// opening showing up after a warning.
TEST(Run, OutcomeDependsOnTheInputAlone)
{
    std::vector<RunCase> all;
    // The tables are joined by hand, so a new table has to be added here too.
    all.insert(all.end(), std::begin(checks), std::end(checks));
    all.insert(all.end(), std::begin(position), std::end(position));
    all.insert(all.end(), std::begin(openings), std::end(openings));
    all.insert(all.end(), std::begin(web), std::end(web));
    all.insert(all.end(), std::begin(chords), std::end(chords));
    all.insert(all.end(), std::begin(materials), std::end(materials));
    all.insert(all.end(), std::begin(faults), std::end(faults));

    // One object, as the window keeps it, runs every case after every other.
    Calculation kept;
    // The second pass goes through the rows backwards, so for any two rows each runs at some point
    // after the other, and every neighbouring pair is tried in both orders.
    for (int pass = 0; pass < 2; ++pass) {
        for (const RunCase &c : all)
            EXPECT_EQ(kept.run(startUpWith(c.edits)), c.expected) << c.name;
        std::reverse(all.begin(), all.end());
    }
}

} // namespace
} // namespace calc::testing
