// SPDX-License-Identifier: MIT

// The calculation sheet of a run: its figures are the recorded ones, its
// checks stop where the run stops, its results are the run's texts character
// for character, and its HTML escapes what the user typed.

#include "sheet/html.h"
#include "sheet/sheet.h"

#include "calc/fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Kept apart from the run so that a test can still pick a list item in the input, or hand it to a
// Calculation of its own. Field names must exist, as the lookup is dereferenced unchecked.
calc::Input typed(const Edits &edits)
{
    calc::Input in = calc::Input::startUp();
    for (const auto &[name, text] : edits)
        calc::typeInto(in, *calc::inputFieldNamed(name), text);
    return in;
}

// The returned result is dropped because the record carries it too, as steps.result; the sheet is
// built from the record alone.
calc::Steps recorded(const calc::Input &in)
{
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(in, ".", steps);
    return steps;
}

// Finds a section by its leading numeral, so the rest of the title may change freely. The pointer
// leads into the document, which must outlive it; null means the sheet has no such section, which
// is itself an expected outcome for 四.
const sheet::Section *sectionStarting(const sheet::Document &doc, std::string_view start)
{
    for (const sheet::Section &section : doc.sections)
        if (section.title.starts_with(start))
            return &section;
    return nullptr;
}

// Accepts null and gives an empty list, so callers can pass a section lookup straight in and let
// their own size checks report a missing section. T must be named by the caller, as it cannot be
// deduced from the argument. The blocks are copied in document order.
template <typename T>
std::vector<T> blocksOf(const sheet::Section *section)
{
    std::vector<T> found;
    if (section)
        for (const sheet::Block &block : section->blocks)
            if (const T *b = std::get_if<T>(&block))
                found.push_back(*b);
    return found;
}

// Returns the first formula with exactly this symbol, searching the sections in order, so a symbol
// used twice would hide its second line. The pointer is good only while the document lives.
const sheet::Formula *formulaOf(const sheet::Document &doc, std::string_view symbol)
{
    for (const sheet::Section &section : doc.sections)
        for (const sheet::Block &block : section.blocks)
            if (const auto *f = std::get_if<sheet::Formula>(&block); f && f->symbol == symbol)
                return f;
    return nullptr;
}

// The value the run goes on with from the formula line with this symbol in
// the document (after the program's cut or rounding), or "(none)".
std::string formulaResult(const sheet::Document &doc, std::string_view symbol)
{
    // "(none)" means there is no such line, while an empty string means the line stands without a
    // value. The fault tests depend on telling these two apart.
    const sheet::Formula *f = formulaOf(doc, symbol);
    return f ? f->value() : "(none)";
}

// The exact value of that line, before any cut or rounding.
std::string exactResult(const sheet::Document &doc, std::string_view symbol)
{
    // For the start-up section ratio this gives 0.254, where formulaResult gives the cut 0.25.
    const sheet::Formula *f = formulaOf(doc, symbol);
    return f ? f->result : "(none)";
}

// Looks through the tables of section 二 by the name in the first column and returns the third. A
// row that is too short throws from at() and fails the test, and an unknown item gives "(none)".
std::string parameterValue(const sheet::Document &doc, std::string_view item)
{
    for (const sheet::Table &table : blocksOf<sheet::Table>(sectionStarting(doc, "二")))
        for (const auto &row : table.rows)
            if (row.at(0) == item)
                return row.at(2);
    return "(none)";
}

// Also used for the design figures, where only the name and the edits are read and the other
// members are fillers.
struct SheetCase {
    std::string name;
    Edits edits;
    // Shows how far the run came: 0 when the section fails, 1 at the spacing, 2 at the diameter, 3
    // at the chord, 4 when the checks are passed.
    int passedChecks;        // satisfied verdicts in 三
    std::string lastInCheck; // the last verdict of 三
    bool hasDesign;          // section 四
    std::string verdict;     // the document's verdict
};

void PrintTo(const SheetCase &c, std::ostream *os)
{
    *os << c.name;
}

class SheetOfRun : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetOfRun, StopsWhereTheRunStopsAndShowsItsTexts)
{
    const calc::Steps steps = recorded(typed(GetParam().edits));
    const sheet::Document doc = sheet::build(steps, {});

    const auto checks = blocksOf<sheet::Verdict>(sectionStarting(doc, "三"));
    // Must stop the test here, since the last verdict is read below.
    ASSERT_FALSE(checks.empty());
    int passed = 0;
    for (const sheet::Verdict &v : checks)
        passed += v.satisfied;
    EXPECT_EQ(passed, GetParam().passedChecks);
    EXPECT_EQ(checks.back().text, GetParam().lastInCheck);
    // Nothing follows a failed check.
    for (std::size_t i = 0; i + 1 < checks.size(); ++i) {
        if (!checks[i].satisfied) {
            EXPECT_EQ(i + 2, checks.size()) << "a check after the failed one: " << checks[i + 1].text;
        }
    }

    EXPECT_EQ(sectionStarting(doc, "四") != nullptr, GetParam().hasDesign);
    EXPECT_EQ(doc.verdict.text, GetParam().verdict);
    EXPECT_EQ(doc.verdict.satisfied, steps.result.warning.empty());

    const auto results = blocksOf<sheet::Table>(sectionStarting(doc, "五"));
    // One table is required before it is indexed; the rows are then matched with the result fields
    // in their declared order.
    ASSERT_EQ(results.size(), 1u);
    std::size_t row = 0;
    for (const calc::ResultField &field : calc::resultFields) {
        // Fields not shown have no row, so the row index moves on only for shown ones.
        if (!field.shown)
            continue;
        ASSERT_LT(row, results[0].rows.size());
        EXPECT_EQ(results[0].rows[row].at(0), field.caption);
        // The field holds a pointer to a member of Result, which picks the text this caption
        // belongs to.
        const std::string &text = steps.result.*field.text;
        EXPECT_EQ(results[0].rows[row].at(1), text.empty() ? "—" : text) << field.name;
        ++row;
    }
    const auto lines = blocksOf<sheet::Paragraph>(sectionStarting(doc, "五"));
    // The sentence on S3 is looked for as the second paragraph of section 五, and the size is
    // tested first because a run without S3 may have fewer. Comparing both ways below also catches
    // the sentence standing there with no value.
    const bool statesS3 = lines.size() > 1 && lines[1].text == "相邻圆孔中心间距不应小于 S3 = " + steps.result.txt_s3;
    EXPECT_EQ(statesS3, !steps.result.txt_s3.empty());
}

// Used unchanged as the test name, so the rows of the tables using it need unique names of
// letters, digits and underscores.
std::string rowName(const ::testing::TestParamInfo<SheetCase> &info)
{
    return info.param.name;
}

// These prefixes must stay above the table: globals of one source file are initialised in order,
// and the rows join these strings while the table is being built.
const std::string fine = "结论：满足";
const std::string impossible = "计算无法进行：";
namespace w = calc::warnings;

// Many rows sit right at a limit. V = 204.76 gives 204760/787500 = 0.26, just over 0.25. A spacing
// of 82.5 equals hc0/2 = (200 − 35)/2 and already fails. d0 = 201 comes with V = 100, since at V =
// 200 the section would fail first. In zero_chord_depth hc equals the cover of 35, so hc0 is 0 and
// a spacing of −1 is needed to get below hc0/2 and reach the division in the design.
const SheetCase sheets[] = {
    {"start_up_design", {}, 4, "hc = 200 ≥ 150 mm，满足", true, fine},
    {"section_warning", {{"txt_v", "204.76"}}, 0, std::string(w::sectionTooSmall), false,
        "结论：" + std::string(w::sectionTooSmall)},
    {"spacing_warning", {{"txt_gja", "82.5"}}, 1, std::string(w::spacingTooLarge), false,
        "结论：" + std::string(w::spacingTooLarge)},
    {"middle_third_diameter_warning", {{"txt_v", "100"}, {"txt_d0", "201"}}, 2, std::string(w::middleThirdDiameter),
        false, "结论：" + std::string(w::middleThirdDiameter)},
    {"middle_third_chord_warning", {{"Txt_hc", "149"}}, 3, std::string(w::middleThirdChord), false,
        "结论：" + std::string(w::middleThirdChord)},
    {"end_third_diameter_warning", {{"cmb_kwz", "梁端部1/3区域"}, {"txt_v", "100"}, {"txt_d0", "151"}}, 2,
        std::string(w::endThirdDiameter), false, "结论：" + std::string(w::endThirdDiameter)},
    {"end_third_chord_warning", {{"cmb_kwz", "梁端部1/3区域"}, {"txt_v", "100"}, {"Txt_hc", "174"}}, 3,
        std::string(w::endThirdChord), false, "结论：" + std::string(w::endThirdChord)},
    {"small_opening", {{"txt_d0", "49"}}, 4, "hc = 200 ≥ 150 mm，满足", false, fine},
    {"medium_opening", {{"txt_d0", "99"}}, 4, "hc = 200 ≥ 150 mm，满足", false, fine},
    {"empty_width", {{"txt_b", ""}}, 0, impossible + "宽(b) = 0：截面验算中除数为零", false,
        impossible + "宽(b) = 0：截面验算中除数为零"},
    {"d0_equal_to_h0", {{"txt_d0", "465"}}, 0, impossible + "直径(d0) = h0 = 465：截面验算中除数为零", false,
        impossible + "直径(d0) = h0 = 465：截面验算中除数为零"},
    {"height_too_large_to_read", {{"txt_h", "1e999"}}, 0, impossible + "高(h) 输入“1e999”：数值太大，无法读取", false,
        impossible + "高(h) 输入“1e999”：数值太大，无法读取"},
    {"spacing_too_large_to_read", {{"txt_gja", "1e999"}}, 1,
        impossible + "附加箍筋间距 输入“1e999”：数值太大，无法读取", false,
        impossible + "附加箍筋间距 输入“1e999”：数值太大，无法读取"},
    {"width_overflowing_the_section", {{"txt_b", "1e306"}}, 0, impossible + "截面验算中数值溢出，请检查输入的数值大小",
        false, impossible + "截面验算中数值溢出，请检查输入的数值大小"},
    {"zero_stirrup_diameter", {{"cmb_dczg", "0"}}, 4, "hc = 200 ≥ 150 mm，满足", true,
        impossible + "垂直箍筋(Av)直径 = 0：垂直箍筋根数 nv 计算中除数为零"},
    {"zero_chord_depth", {{"txt_h", "100"}, {"Txt_hc", "35"}, {"txt_gja", "-1"}, {"txt_d0", "20"}, {"txt_v", "10"}}, 4,
        "hc = 35 ≥ 30 mm，满足", true,
        impossible + "hc0 = 受压区弦杆高(hc) − 保护层厚度 = 0：弦杆附加箍筋 Asv 计算中除数为零"},
    {"concrete_c32_is_no_item", {{"Cmb_Hnt", "C32"}}, 4, "hc = 200 ≥ 150 mm，满足", true, fine},
    {"inclined_grade_with_a_blank", {{"cmb_sx", "I 级"}}, 4, "hc = 200 ≥ 150 mm，满足", true, fine},
};
INSTANTIATE_TEST_SUITE_P(Runs, SheetOfRun, ::testing::ValuesIn(sheets), rowName);

// Every figure of a design's formula lines is the recorded double as the
// sheet writes figures.
class DesignFigures : public ::testing::TestWithParam<SheetCase> {};

TEST_P(DesignFigures, AreTheRecordedValues)
{
    const calc::Steps s = recorded(typed(GetParam().edits));
    const sheet::Document doc = sheet::build(s, {});
    // Pairs the symbol on the sheet with the recorded value the run goes on with, that is, after
    // rounding or cutting. A symbol renamed on the sheet shows up here as "(none)".
    const std::pair<std::string_view, double> expected[] = {
        {"h0", s.h0},
        {"hc0", s.hc0},
        {"fc", s.fc},
        {"b·(h0 − d0)", s.netSection},
        {"hc0/2", s.spacingLimit},
        {"d0,max", s.maxDiameter},
        {"hc,min", s.minChord},
        {"S3", s.S3},
        {"h/10", s.tenthOfDepth},
        {"h/5", s.fifthOfDepth},
        {"fyv", s.fyv},
        {"fyx", s.fyx},
        {"Vc", s.Vc},
        {"Av", s.Av},
        {"C", s.C},
        {"Ad", s.Ad},
        {"0.8V", s.vsx},
        {"Asv", s.Asv},
    };
    for (const auto &[symbol, value] : expected)
        EXPECT_EQ(formulaResult(doc, symbol), sheet::figure(value)) << symbol;
    // The ratio has its own way of being written, which keeps its hundredths, so it is left out of
    // the table above.
    EXPECT_EQ(formulaResult(doc, "截面比"), sheet::sectionRatioFigure(s.sectionRatio));
    // The exact values before the program's rule: the quotients the run cut or rounded.
    EXPECT_EQ(exactResult(doc, "Av"), sheet::figure(s.avQuotient));
    // For Av, Ad and Asv the exact quotient and the value used are separate fields of the record,
    // and the sheet must not show one in place of the other.
    EXPECT_EQ(exactResult(doc, "Ad"), sheet::figure(s.adQuotient));
    EXPECT_EQ(exactResult(doc, "Asv"), sheet::figure(s.asvQuotient));
    // With detailing stirrups the number of bars is not calculated, so the line must be missing,
    // not empty.
    EXPECT_EQ(exactResult(doc, "nv"), s.avDetailing ? "(none)" : sheet::figure(s.nvQuotient));
    // scaledQuotient is the ratio in hundredths, about 25.4 at start-up, hence the division. The
    // two are compared as numbers, so the sheet may write the ratio in a different form from
    // figure().
    EXPECT_EQ(std::stod(exactResult(doc, "截面比")), std::stod(sheet::figure(s.scaledQuotient / 100)));
    EXPECT_EQ(formulaResult(doc, "nv"), s.avDetailing ? "(none)" : sheet::figure(s.nv));
    // The bars chosen, against the area required.
    const auto says = [&](const std::string &start) {
        for (const sheet::Paragraph &p : blocksOf<sheet::Paragraph>(sectionStarting(doc, "四")))
            if (p.text.starts_with(start))
                return true;
        return false;
    };
    // At start-up Av = 168 with bars of 10 mm gives 168/(0.785·100) = 2.14, taken up to 3, so the
    // line must start with 3D10. With detailing the bars are fixed at 2D8.
    EXPECT_TRUE(
        says(s.avDetailing ? "实配 2D8 = " : "实配 " + sheet::figure(s.nv) + "D" + sheet::figure(s.dczg) + " = "));
    // At start-up 227 is required: two bars of 12 mm give 2·0.785·144 = 226, just short, so the
    // sheet says 2D14.
    EXPECT_TRUE(says(s.adDetailing ? "实配 2D12 = " : "实配 2D" + sheet::figure(s.dd) + " = "));
    EXPECT_TRUE(says(s.asvDetailing ? "实配 D6 双肢 = " : "实配 D" + sheet::figure(s.dsv) + "@"));
}

// Between them the rows take the calculated and the detailing branches, both regions of the beam,
// another concrete and stirrup grade, and figures with fractions. The numbers and texts after the
// edits are fillers that this test does not read.
const SheetCase designs[] = {
    {"start_up", {}, 0, "", true, ""},
    {"b_300_h_600_v_300", {{"txt_b", "300"}, {"txt_h", "600"}, {"txt_v", "300"}}, 0, "", true, ""},
    {"v_100_detailing_everywhere", {{"txt_v", "100"}}, 0, "", true, ""},
    {"end_third_c40_grade_ii_stirrups",
        {{"cmb_kwz", "梁端部1/3区域"}, {"Cmb_Hnt", "C40"}, {"cmb_sg", "II级"}, {"txt_d0", "150"}, {"Txt_hc", "180"}}, 0,
        "", true, ""},
    {"fractions_d0_155_spacing_62_5", {{"txt_d0", "155"}, {"txt_gja", "62.5"}}, 0, "", true, ""},
};
INSTANTIATE_TEST_SUITE_P(Designs, DesignFigures, ::testing::ValuesIn(designs), rowName);

// The run goes on with zeros after a fault; the sheet shows no figure of the
// stage where the calculation became impossible, and none after it.
TEST(SheetOfFault, ShowsNoFigureFromTheFaultedStageOn)
{
    // The empty width reads as zero and makes the ratio impossible. h0 comes before that and keeps
    // its 465; the ratio's line stands without a value, and lines of later stages are missing
    // altogether.
    const sheet::Document width = sheet::build(recorded(typed({{"txt_b", ""}})), {});
    EXPECT_EQ(formulaResult(width, "h0"), "465");
    EXPECT_EQ(formulaResult(width, "截面比"), "");
    EXPECT_EQ(formulaResult(width, "hc0/2"), "(none)");
    EXPECT_EQ(formulaResult(width, "Vc"), "(none)");

    // Here the fault falls inside the design: Av = 168 is already known, but the number of bars
    // divides by the zero diameter. Ad follows it and must not appear.
    const sheet::Document diameter = sheet::build(recorded(typed({{"cmb_dczg", "0"}})), {});
    EXPECT_EQ(formulaResult(diameter, "Av"), "168");
    EXPECT_EQ(exactResult(diameter, "nv"), "");
    EXPECT_EQ(formulaResult(diameter, "nv"), "");
    EXPECT_EQ(formulaResult(diameter, "Ad"), "(none)");
    // In the HTML the empty value is written out in words, so the reader does not meet a bare
    // equals sign.
    const std::string html = sheet::toHtml(diameter);
    EXPECT_NE(html.find("nv = Av/(0.785·d²) = 无法计算</p>"), std::string::npos);
}

TEST(SheetParameters, SayHowEachListWasChosen)
{
    // C32 and "I 级" are not items of their lists, the position is typed exactly like an item, and
    // "2 50mm" is read as 250. Together they bring out the different remarks of the value column.
    calc::Input in = typed({{"Cmb_Hnt", "C32"}, {"cmb_sx", "I 级"}, {"cmb_kwz", "梁端部1/3区域"}, {"txt_b", "2 50mm"}});
    // Index 1 is the second item, II级, as the expected value below shows. This has to be done
    // before the run, which is why the input is kept in a variable.
    calc::pickIn(in, *calc::inputFieldNamed("cmb_sg"), 1);
    const sheet::Document doc = sheet::build(recorded(in), {});
    EXPECT_EQ(parameterValue(doc, "砼强度"), "C32（非列表项，按 C20 计算）");
    EXPECT_EQ(parameterValue(doc, "斜筋级别(Ad)"), "I 级（非列表项，按 II级 计算）");
    // A picked item and a typed one equal to an item are just the item.
    EXPECT_EQ(parameterValue(doc, "孔洞位置"), "梁端部1/3区域");
    EXPECT_EQ(parameterValue(doc, "箍筋级别"), "II级");
    EXPECT_EQ(parameterValue(doc, "宽(b)"), "250（输入“2 50mm”）");
    EXPECT_EQ(parameterValue(doc, "高(h)"), "500");

    // With nothing chosen the remark says so. The stirrup grade also names what it is calculated
    // as, because its initial text has a blank that the list item has not.
    const sheet::Document startUp = sheet::build(recorded(calc::Input::startUp()), {});
    EXPECT_EQ(parameterValue(startUp, "砼强度"), "C20（未选择，按初始值）");
    EXPECT_EQ(parameterValue(startUp, "箍筋级别"), "I 级（未选择，按初始值 I级 计算）");
    // Typing the same C20 that was there from the start counts as a choice, so the remark goes.
    EXPECT_EQ(parameterValue(sheet::build(recorded(typed({{"Cmb_Hnt", "C20"}})), {}), "砼强度"), "C20");
}

// An input the run reads late, and never came to, was not used.
TEST(SheetParameters, InputsTheRunNeverReached)
{
    // The first check already fails, so the spacing, the position and the grades are never needed.
    // The remark gives the reason the run ended, which differs for a failed check, a small or
    // medium opening and a fault.
    const sheet::Document section = sheet::build(recorded(typed({{"txt_v", "204.76"}})), {});
    EXPECT_EQ(parameterValue(section, "附加箍筋间距"), "—（验算未通过，未用到）");
    EXPECT_EQ(parameterValue(section, "孔洞位置"), "—（验算未通过，未用到）");
    EXPECT_EQ(parameterValue(section, "箍筋级别"), "—（验算未通过，未用到）");
    // The chord is checked last, after the position has been read, so only the inputs of the
    // design remain unused.
    const sheet::Document chord = sheet::build(recorded(typed({{"Txt_hc", "149"}})), {});
    EXPECT_EQ(parameterValue(chord, "孔洞位置"), "梁跨中1/3区域（未选择，按初始值）");
    EXPECT_EQ(parameterValue(chord, "斜筋级别(Ad)"), "—（验算未通过，未用到）");
    // d0 = 49 lies below h/10 = 50 and needs no bars; 99 lies below h/5 = 100 and takes detailing
    // bars, so the grade of the inclined bars is still not used.
    const sheet::Document small = sheet::build(recorded(typed({{"txt_d0", "49"}})), {});
    EXPECT_EQ(parameterValue(small, "箍筋级别"), "—（小孔无需配筋，未用到）");
    const sheet::Document medium = sheet::build(recorded(typed({{"txt_d0", "99"}})), {});
    EXPECT_EQ(parameterValue(medium, "斜筋级别(Ad)"), "—（中孔按构造配筋，未用到）");
    const sheet::Document width = sheet::build(recorded(typed({{"txt_b", ""}})), {});
    EXPECT_EQ(parameterValue(width, "附加箍筋间距"), "—（计算无法进行，未用到）");
    const sheet::Document design = sheet::build(recorded(calc::Input::startUp()), {});
    EXPECT_EQ(parameterValue(design, "附加箍筋间距"), "50");
    EXPECT_EQ(parameterValue(design, "斜筋级别(Ad)"), "II级（未选择，按初始值）");
}

// Joins label and value so that one comparison covers the wording, the order and the number of
// lines.
std::vector<std::string> titleBlock(const sheet::Document &doc)
{
    std::vector<std::string> lines;
    for (const sheet::HeaderLine &line : doc.header)
        lines.push_back(line.label + "=" + line.value);
    return lines;
}

// As for the title block, with the empty names kept, since those are lines to sign by hand.
std::vector<std::string> signOff(const sheet::Document &doc)
{
    std::vector<std::string> lines;
    for (const sheet::SignOff &line : doc.signOff)
        lines.push_back(line.role + "=" + line.name);
    return lines;
}

TEST(SheetFurniture, TitleBlockSignOffAndRunningHeader)
{
    const calc::Steps steps = recorded(calc::Input::startUp());
    // The four texts are the project, the member, the designer and the date, in that order, as the
    // expected lines show.
    const sheet::Document full = sheet::build(steps, {"教学楼", "KL-3", "李工", "2026-12-18"});
    EXPECT_EQ(full.title, "梁腹圆孔配筋计算书");
    EXPECT_EQ(full.program, "梁腹圆孔配筋计算 1.0.0");
    EXPECT_EQ(titleBlock(full), (std::vector<std::string>{"工程名称=教学楼", "构件编号=KL-3",
                                    "程序=梁腹圆孔配筋计算 1.0.0", "日期=2026-12-18"}));
    EXPECT_EQ(signOff(full), (std::vector<std::string>{"设计=李工", "校对=", "审核="}));
    EXPECT_EQ(full.runningHeader, "教学楼 · KL-3 · 梁腹圆孔配筋计算书");
    EXPECT_EQ(full.orientation, sheet::Orientation::portrait);

    // Nothing given: lines to fill in by hand, and the title alone on top.
    const sheet::Document bare = sheet::build(steps, {});
    EXPECT_EQ(
        titleBlock(bare), (std::vector<std::string>{"工程名称=", "构件编号=", "程序=梁腹圆孔配筋计算 1.0.0", "日期="}));
    EXPECT_EQ(signOff(bare), (std::vector<std::string>{"设计=", "校对=", "审核="}));
    EXPECT_EQ(bare.runningHeader, "梁腹圆孔配筋计算书");
    // With the first part empty the header must not begin with a separator; empty parts are left
    // out before joining.
    EXPECT_EQ(sheet::build(steps, {"", "KL-3", "", ""}).runningHeader, "KL-3 · 梁腹圆孔配筋计算书");

    // The HTML has both blocks, with a date line for every role.
    const std::string html = sheet::toHtml(full);
    const std::size_t signOffAt = html.find("class=\"sign-off\"");
    ASSERT_NE(signOffAt, std::string::npos);
    // The title block must come before the first heading and the sign-off after the last one,
    // hence find here and rfind below.
    EXPECT_LT(html.find("class=\"title-block\""), html.find("<h2>"));
    EXPECT_GT(signOffAt, html.rfind("<h2>"));
    std::size_t dateLines = 0;
    // Counting starts at the sign-off so that a date in the title block is not included. Moving on
    // by one position makes the search advance past the last hit.
    for (std::size_t at = html.find("日期：", signOffAt); at != std::string::npos; at = html.find("日期：", at + 1))
        ++dateLines;
    EXPECT_EQ(dateLines, 3u);
}

TEST(SheetResults, VerdictAndCopiedText)
{
    calc::Calculation calculation;
    // Kept as an object of its own because the same calculation runs again below.
    const calc::Result design = calculation.run(calc::Input::startUp());
    EXPECT_EQ(sheet::verdict(design), "满足");
    // The copied text has one line for each shown result, label first, and ends in a line break.
    // Without a warning it has no hint line.
    EXPECT_EQ(sheet::resultsAsText(design),
        "孔洞单侧附加垂直箍筋(Av)：3D10@50(计算168)\n"
        "孔洞单侧附加倾斜钢筋(Ad)：2D14(计算227)\n"
        "孔洞上下弦杆附加箍筋(Asv)：D8@50(计算80)\n"
        "孔洞上下弦杆附加纵筋(As2.3)：构造选配2D12,但注意不得小于梁受压区纵向钢筋As1\n"
        "附加垂直箍筋区域(C)：275mm\n"
        "相邻圆孔中心间距不应小于(S3)：300mm\n");
    const calc::Result warned = calculation.run(typed({{"txt_v", "204.76"}}));
    EXPECT_EQ(sheet::verdict(warned), calc::warnings::sectionTooSmall);
    // A warning is added as the last line, whatever stands before it.
    EXPECT_TRUE(sheet::resultsAsText(warned).ends_with("提示：" + std::string(calc::warnings::sectionTooSmall) + "\n"));
}

// Looks for the spellings the standard formatting gives to infinite and undefined doubles; a minus
// sign in front makes no difference.
bool showsInfOrNan(const std::string &text)
{
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// Random records, faults and odd texts included: every sheet is built, shows
// the run's texts and verdict, and writes no infinite or undefined figure.
TEST(SheetOfRandomRuns, HoldsTheRunsTextsAndVerdict)
{
    // The fixed seed makes case i the same on every platform, since the standard lays down the
    // output of mt19937. The remainder is used instead of a distribution, whose results may differ
    // between libraries.
    std::mt19937 random(18122026);
    const std::vector<std::string> texts = {"", "0", "-1", "35", "60", "100", "150", "200", "250", "500", "2.5", "-1.5",
        "50", "82.5", "1e999", "1e308", "-1e308", "0.001", "12", "10", "204.76", "49", "99", "abc", "C30", "I级",
        "梁端部1/3区域"};
    // One calculation serves all the runs, so something left over from one run would show up in
    // the next.
    calc::Calculation calculation;
    for (int i = 0; i < 3000; ++i) {
        calc::Input in = calc::Input::startUp();
        for (const calc::InputField &field : calc::inputFields) {
            // About a third of the fields are edited, and the second number is drawn only for
            // those. Adding a field or a text therefore changes the cases that follow, and a case
            // number from an earlier failure no longer means the same input.
            if (random() % 3 == 0)
                calc::typeInto(in, field, texts[random() % texts.size()]);
        }
        calc::Steps steps;
        const calc::Result &result = calculation.run(in, ".", steps);
        const sheet::Document doc = sheet::build(steps, {});
        // Stops at the first failing case, whose number is enough to find the input again.
        ASSERT_EQ(doc.verdict.satisfied, result.warning.empty()) << "case " << i;
        // A fault is told by its own sentence, while a finished run repeats the verdict of the
        // results.
        if (steps.faultedAt == calc::Stage::none)
            ASSERT_EQ(doc.verdict.text, "结论：" + sheet::verdict(result)) << "case " << i;
        else
            ASSERT_TRUE(doc.verdict.text.starts_with("计算无法进行：")) << "case " << i;
        const auto results = blocksOf<sheet::Table>(sectionStarting(doc, "五"));
        ASSERT_EQ(results.size(), 1u);
        // The first row is Av. It must hold the run's text unchanged, or the dash when the run
        // left it empty, also after a fault.
        ASSERT_EQ(results[0].rows.at(0).at(1), result.txt_av.empty() ? "—" : result.txt_av) << "case " << i;
        for (const sheet::Section &section : doc.sections) {
            for (const sheet::Formula &f : blocksOf<sheet::Formula>(&section)) {
                // Checks the values put into the formula as well as its result, because an
                // overflow may first appear among the values.
                ASSERT_FALSE(showsInfOrNan(f.result + f.values)) << "case " << i << ": " << f.symbol;
            }
        }
    }
}

struct FigureCase {
    double value;
    std::string text;
};

class Figure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figure, WholeInFullOthersToFourDigits)
{
    EXPECT_EQ(sheet::figure(GetParam().value), GetParam().text);
}

const FigureCase figures[] = {
    {168, "168"},
    {-14, "-14"},
    {30050.625, "30050.6"},
    {25.396825, "25.4"},
    {0.7071063, "0.7071"},
    {277.5, "277.5"},
    {0.26, "0.26"},
    {82.5, "82.5"},
    {0.517, "0.517"},
    {1234.5678, "1234.6"},
    {9.99996, "10.0"},
    {0.000123456, "0.0001235"},
    {-0.5, "-0.5"},
    {1e-7, "1.000e-07"},
    {0, "0"},
    {1e20, "1E+20"},
};
void PrintTo(const FigureCase &c, std::ostream *os)
{
    *os << c.text;
}

// No name function is given, so the cases are named by their position; a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Figures, Figure, ::testing::ValuesIn(figures));

// The section ratio is cut to hundredths: a large one keeps both decimals
// where four significant digits would round it to a value the formula cannot
// give.
TEST(SectionRatio, IsWrittenWithItsHundredths)
{
    // 100000·1000/(10·78750) = 126.984, cut to 126.98; four significant digits would have given
    // 127.0.
    const sheet::Document doc = sheet::build(recorded(typed({{"txt_v", "100000"}})), {});
    EXPECT_EQ(formulaResult(doc, "截面比"), "126.98");
    EXPECT_EQ(formulaResult(sheet::build(recorded(typed({})), {}), "截面比"), "0.25");
}

// Searches the whole document in order and keeps repeats, since the same caution is expected in
// two places.
std::vector<std::string> cautionsOf(const sheet::Document &doc)
{
    std::vector<std::string> texts;
    for (const sheet::Section &section : doc.sections)
        for (const sheet::Paragraph &p : blocksOf<sheet::Paragraph>(&section))
            if (p.caution)
                texts.push_back(p.text);
    return texts;
}

struct CutCase {
    std::string name;
    Edits edits;
    std::string line;    // the ratio's line
    std::string caution; // "" for none
};

void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.name;
}

class SectionCut : public ::testing::TestWithParam<CutCase> {};

// The exact ratio comes first; when the cut alone lets it pass, the check
// and the conclusion say so.
TEST_P(SectionCut, ShowsTheExactRatioAndWhenTheCutDecided)
{
    // Must be a named variable: the formula pointer taken from it is used until the end of the
    // test.
    const sheet::Document doc = sheet::build(recorded(typed(GetParam().edits)), {});
    const sheet::Formula *ratio = formulaOf(doc, "截面比");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(sheet::formulaLine(*ratio), GetParam().line);
    const std::vector<std::string> cautions = cautionsOf(doc);
    if (GetParam().caution.empty()) {
        EXPECT_TRUE(cautions.empty());
    } else {
        // Once in the check, once under the conclusion.
        EXPECT_EQ(cautions, (std::vector<std::string>{GetParam().caution, GetParam().caution}));
    }
}

// The divisor is 10·78750 = 787500 throughout. V = 196.875 gives exactly 0.25 and no caution,
// while 196.88 gives 0.250006, written with six digits because four would look like the limit
// itself. V = 204.75 is 0.26 on paper, yet the run cuts it to 0.25; the line therefore says
// 0.2599, as a rounded 0.26 would contradict the cut.
const CutCase cuts[] = {
    {"start_up_cut_decides", {},
        "截面比 = V/(fc·b·(h0 − d0)) = 200×10³/(10×78750) = 0.254，按程序规则截取两位小数为 0.25",
        "注意：截面比截取前为 0.254 > 0.25，本程序按截取后的值判定，请复核截面。"},
    {"just_below_the_next_hundredth", {{"txt_v", "204.75"}},
        "截面比 = V/(fc·b·(h0 − d0)) = 204.75×10³/(10×78750) = 0.2599，按程序规则截取两位小数为 0.25",
        "注意：截面比截取前为 0.2599 > 0.25，本程序按截取后的值判定，请复核截面。"},
    {"hair_above_the_limit", {{"txt_v", "196.88"}},
        "截面比 = V/(fc·b·(h0 − d0)) = 196.88×10³/(10×78750) = 0.250006，按程序规则截取两位小数为 0.25",
        "注意：截面比截取前为 0.250006 > 0.25，本程序按截取后的值判定，请复核截面。"},
    {"below_the_limit_no_caution", {{"txt_v", "150"}},
        "截面比 = V/(fc·b·(h0 − d0)) = 150×10³/(10×78750) = 0.1905，按程序规则截取两位小数为 0.19", ""},
    {"exactly_the_limit", {{"txt_v", "196.875"}},
        "截面比 = V/(fc·b·(h0 − d0)) = 196.875×10³/(10×78750) = 0.25，按程序规则截取两位小数为 0.25", ""},
    {"above_fails_no_caution", {{"txt_v", "204.76"}},
        "截面比 = V/(fc·b·(h0 − d0)) = 204.76×10³/(10×78750) = 0.26，按程序规则截取两位小数为 0.26", ""},
};
INSTANTIATE_TEST_SUITE_P(
    Ratios, SectionCut, ::testing::ValuesIn(cuts), [](const ::testing::TestParamInfo<CutCase> &info) {
        return info.param.name;
    });

TEST(SheetHtml, EscapesEveryTextTheUserTyped)
{
    // V = 100 leads to detailing stirrups, so the typed grade also travels through the result text
    // and not just the parameter table. The width still reads as 250 in spite of the tag after it.
    calc::Input in = typed({{"txt_v", "100"}, {"cmb_sg", "<b>I</b>级"}, {"txt_b", "250<script>"}});
    const sheet::Document doc =
        sheet::build(recorded(in), {"<script>alert('x')</script>", "A&B", "\"李\"", "2026-12-18"});
    const std::string html = sheet::toHtml(doc);
    // No script tag may occur anywhere in the page, so the page itself must do without one too.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>I</b>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("A&amp;B"), std::string::npos);
    EXPECT_NE(html.find("&quot;李&quot;"), std::string::npos);
    // The stirrup grade text reaches Av's detailing text, escaped.
    EXPECT_NE(html.find("构造2D8@50(&lt;b&gt;I&lt;/b&gt;级)"), std::string::npos);
}

// A direction control typed into a field (here a right-to-left override)
// stays enclosed in an isolate, so the program's words after it keep their
// order in every rendering; the texts themselves are kept whole.
TEST(SheetHtml, TypedDirectionControlsCannotReorderTheSheet)
{
    const std::string override = "\u202E";
    // U+2068 opens an isolate that takes its direction from its own content, and U+2069 closes it,
    // ending an override left open inside.
    const std::string fsi = "\u2068", pdi = "\u2069";
    calc::Input in = typed({{"txt_v", "100"}, {"txt_b", "250" + override}, {"cmb_sg", "I级" + override}});
    const sheet::Document doc = sheet::build(recorded(in), {"楼" + override, "KL" + override, "李" + override, ""});
    // The isolate sits inside the quotation marks, so the marks and the closing bracket stay
    // outside the typed text.
    EXPECT_EQ(parameterValue(doc, "宽(b)"), "250（输入“" + fsi + "250" + override + pdi + "”）");
    EXPECT_EQ(parameterValue(doc, "箍筋级别"), fsi + "I级" + override + pdi + "（非列表项，按 I级 计算）");
    EXPECT_EQ(titleBlock(doc).at(0), "工程名称=" + fsi + "楼" + override + pdi);
    EXPECT_EQ(titleBlock(doc).at(1), "构件编号=" + fsi + "KL" + override + pdi);
    EXPECT_EQ(signOff(doc).at(0), "设计=" + fsi + "李" + override + pdi);
    // The parts are isolated one by one, which leaves the separators and the title in the
    // program's own order.
    EXPECT_EQ(
        doc.runningHeader, fsi + "楼" + override + pdi + " · " + fsi + "KL" + override + pdi + " · 梁腹圆孔配筋计算书");
    const std::string html = sheet::toHtml(doc);
    // The typed grade reaches Av's text; the override inside it is closed
    // before the program's own words resume.
    EXPECT_NE(html.find(fsi + "构造2D8@50(I级" + override + ")" + pdi), std::string::npos);
    // Were an isolate missing, the override would stand directly before the program's own bracket
    // or full stop.
    EXPECT_EQ(html.find(override + "）"), std::string::npos);
    EXPECT_EQ(html.find(override + "。"), std::string::npos);
}

TEST(SheetHtml, IsACompleteDocumentWithTheDrawing)
{
    const sheet::Document doc = sheet::build(recorded(calc::Input::startUp()), {});
    const std::string html = sheet::toHtml(doc);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@page { size: A4;"), std::string::npos);
    // Without a painter the drawing stays an image reference by name and size, for whoever renders
    // the page to fill in.
    EXPECT_NE(html.find("<img src=\"drawing:one-opening\" width=\"289\" height=\"217\" alt=\"one-opening\">"),
        std::string::npos);
    EXPECT_TRUE(html.ends_with("</html>\n"));

    std::string asked;
    // With a painter, toHtml asks for the drawing by name and size and puts the returned markup in
    // place of the image. The reference must be gone afterwards, or the page would still need
    // outside help to show it.
    const std::string embedded = sheet::toHtml(doc, [&](std::string_view name, int width, int height) {
        asked = std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height);
        return std::string("<svg id=\"a\"></svg>");
    });
    EXPECT_EQ(asked, "one-opening 289x217");
    EXPECT_NE(embedded.find("<svg id=\"a\"></svg>"), std::string::npos);
    EXPECT_EQ(embedded.find("drawing:one-opening"), std::string::npos);
}

} // namespace
