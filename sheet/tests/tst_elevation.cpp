// SPDX-License-Identifier: MIT

// The drawing of a run's opening: the beam and the opening to the scale it
// names, the run's own values on its dimensions, only the bars the run gave
// with their result texts, the failed dimension of a warned run marked, and
// nothing drawn where the figures make no beam.

#include "sheet/elevation.h"
#include "sheet/html.h"
#include "sheet/sheet.h"

#include "calc/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Types the edits in order over the start-up input and runs once, so a later edit of the same
// field works on what the earlier one left. A name must belong to a known field: the lookup is
// dereferenced unchecked.
calc::Steps recorded(const Edits &edits)
{
    calc::Input in = calc::Input::startUp();
    for (const auto &[name, text] : edits)
        calc::typeInto(in, *calc::inputFieldNamed(name), text);
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(in, ".", steps);
    return steps;
}

std::vector<std::string> textsIn(const sheet::Elevation &e, sheet::Ink ink)
{
    std::vector<std::string> texts;
    for (const sheet::Label &label : e.labels)
        if (label.ink == ink)
            texts.push_back(label.text);
    return texts;
}

int strokesIn(const sheet::Elevation &e, sheet::Ink ink)
{
    return static_cast<int>(std::count_if(
        e.strokes.begin(), e.strokes.end(), [ink](const sheet::Stroke &stroke) { return stroke.ink == ink; }));
}

// Matches a whole text, so "h = 500" is not satisfied by "h = 5000"; the absent texts are tested
// by prefix instead.
bool has(const std::vector<std::string> &texts, const std::string &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct DrawingCase {
    std::string name;
    Edits edits;
    std::vector<std::string> barLabels;  // exactly these, in any order
    std::vector<std::string> dimensions; // among the dimension texts
    std::vector<std::string> absent;     // no text of the drawing
    // Counts both sides of the opening: 3D10 on one side makes 6 strokes, the detailing 2D8 makes
    // 4.
    int verticalStirrups;                // bar strokes that span the beam's depth
    std::string failed;                  // the start of the failed finding, or empty
};

void PrintTo(const DrawingCase &c, std::ostream *out)
{
    *out << c.name;
}

// S3 is twice d0 in these rows: 150 gives 300, 80 gives 160. The row with d0 = 210 also lowers V
// to 100, because at V = 200 the ratio 200000/(10·250·255) = 0.31 would fail the section check
// first and the diameter would not be judged.
const DrawingCase drawings[] = {
    {"design", {}, {"As2.3 构造选配2D12", "Asv D8@50", "Av 3D10@50", "Ad 2D14"},
        {"h = 500", "hc = 200", "d0 = 150", "C = 275", "S3 ≥ 300"}, {}, 6, ""},
    {"deep beam, large opening",
        {{"txt_h", "1000"}, {"Txt_hc", "300"}, {"txt_d0", "400"}, {"txt_v", "300"}, {"Cmb_Hnt", "C30"},
            {"txt_b", "300"}, {"txt_gja", "100"}},
        {"As2.3 构造选配2D14", "Asv D8@100", "Av 3D10@100", "Ad 2D14"},
        {"h = 1000", "hc = 300", "d0 = 400", "C = 500", "S3 ≥ 800"}, {}, 6, ""},
    {"medium opening", {{"txt_d0", "80"}},
        {"As2.3 构造2D12", "Asv 构造D6@50(I级)", "Av 构造2D8@50(I级)", "Ad 构造2D12"},
        {"h = 500", "hc = 200", "d0 = 80", "S3 ≥ 160"}, {"C = "}, 4, ""},
    {"large opening with detailing bars, typed grade keeps its spaces", {{"txt_v", "100"}, {"cmb_sg", "I  级"}},
        {"As2.3 构造选配2D12", "Asv 构造D6@50", "Av 构造2D8@50(I  级)", "Ad 构造2D12"}, {"C = 275", "S3 ≥ 300"}, {}, 4,
        ""},
    {"small opening", {{"txt_d0", "49"}}, {}, {"h = 500", "hc = 200", "d0 = 49", "S3 ≥ 98"}, {"C = "}, 0, ""},
    {"chord too low", {{"Txt_hc", "149"}}, {}, {"h = 500", "d0 = 150"}, {"S3 ≥ 300", "C = 275"}, 0,
        "未通过：hc = 149 < 150 mm"},
    {"opening too large", {{"txt_d0", "210"}, {"txt_v", "100"}}, {}, {"h = 500", "hc = 200"}, {"S3 ≥ 420"}, 0,
        "未通过：d0 = 210 > 200 mm"},
    {"section too small", {{"txt_v", "260"}}, {}, {"h = 500", "hc = 200"}, {"S3 ≥ 300"}, 0,
        "未通过：截面比 0.33 > 0.25"},
    {"spacing too large", {{"txt_gja", "90"}}, {}, {"h = 500", "d0 = 150"}, {"S3 ≥ 300"}, 0,
        "未通过：附加箍筋间距 s = 90 ≥ hc0/2 = 82.5 mm"},
};

class Drawing : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(Drawing, ShowsTheRunsValuesAndOnlyItsBars)
{
    const DrawingCase &c = GetParam();
    const calc::Steps steps = recorded(c.edits);
    const std::optional<sheet::Elevation> e = sheet::openingElevation(steps);
    ASSERT_TRUE(e);

    // Sorting both lists frees the test from drawing order, while comparing whole vectors still
    // catches a missing, extra or doubled bar label.
    std::vector<std::string> bars = textsIn(*e, sheet::Ink::bar);
    std::vector<std::string> expectedBars = c.barLabels;
    std::sort(bars.begin(), bars.end());
    std::sort(expectedBars.begin(), expectedBars.end());
    EXPECT_EQ(bars, expectedBars);
    if (c.barLabels.empty()) {
        // The label comparison would not notice a bar drawn without a text, so the strokes are
        // counted as well.
        EXPECT_EQ(strokesIn(*e, sheet::Ink::bar), 0);
    }

    // Gathers labels of whatever ink, since a dimension should be found however it is coloured.
    std::vector<std::string> all;
    for (const sheet::Label &label : e->labels)
        all.push_back(label.text);
    for (const std::string &text : c.dimensions)
        EXPECT_TRUE(has(all, text)) << text;
    // Compares by prefix, so "C = " rules out that dimension with whatever value follows.
    for (const std::string &text : c.absent)
        EXPECT_TRUE(std::none_of(all.begin(), all.end(), [&](const std::string &t) { return t.starts_with(text); }))
            << text;

    // To scale: the faces h apart and the opening d0 across, at the scale named.
    const double k = 96 / 25.4 / e->scale;
    // The faces are recognised as the outline strokes of exactly two points. Another two-point
    // outline would break the count below, which also protects the indexing.
    std::vector<double> faces;
    for (const sheet::Stroke &stroke : e->strokes)
        if (stroke.ink == sheet::Ink::outline && stroke.points.size() == 2)
            faces.push_back(stroke.points[0].y);
    ASSERT_EQ(faces.size(), 2U);
    // k turns millimetres into pixels at 96 to the inch: at a scale of 1:10 it is 0.378, so h =
    // 500 must come out 189 pixels high. The absolute value leaves open which face is stored
    // first.
    EXPECT_NEAR(std::fabs(faces[1] - faces[0]), steps.h * k, 1e-9);
    EXPECT_NEAR(e->circles.front().radius, steps.d0 / 2 * k, 1e-9);
    const double depth = std::fabs(faces[1] - faces[0]);
    // A stirrup beside the opening is exactly vertical and longer than 0.6 of the depth, 300 mm of
    // 500. That leaves out chord stirrups, which fit in the 200 or 150 mm above and below a 150 mm
    // opening, and inclined bars, whose ends differ in x.
    const int fullDepth = static_cast<int>(std::count_if(e->strokes.begin(), e->strokes.end(), [&](const auto &s) {
        return s.ink == sheet::Ink::bar && s.points.size() == 2 && s.points[0].x == s.points[1].x &&
               std::fabs(s.points[1].y - s.points[0].y) > 0.6 * depth;
    }));
    EXPECT_EQ(fullDepth, c.verticalStirrups);

    const std::vector<std::string> failed = textsIn(*e, sheet::Ink::failed);
    if (c.failed.empty()) {
        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(strokesIn(*e, sheet::Ink::failed), 0);
    } else {
        // The expected text is a prefix, so the label may go on after it. The message checks for
        // an empty list before taking its first entry.
        EXPECT_TRUE(std::any_of(failed.begin(), failed.end(), [&](const auto &t) { return t.starts_with(c.failed); }))
            << (failed.empty() ? std::string("(none)") : failed.front());
        EXPECT_GT(strokesIn(*e, sheet::Ink::failed), 0);
    }

    // Everything within the drawing's extent, which fits the text column.
    EXPECT_LE(e->width, 624);
    for (const sheet::Stroke &stroke : e->strokes) {
        for (const sheet::Point &point : stroke.points) {
            EXPECT_GE(point.x, 0);
            EXPECT_LE(point.x, e->width);
            EXPECT_GE(point.y, 0);
            EXPECT_LE(point.y, e->height);
        }
    }
    for (const sheet::Label &label : e->labels) {
        // Leaves at least one text height between a label's anchor and the top edge.
        EXPECT_GE(label.at.y, sheet::elevationTextSize) << label.text;
    }
}

// Test names may hold only letters, digits and underscores, so "deep beam, large opening" becomes
// "deep_beam__large_opening". Two names that become equal this way would clash.
INSTANTIATE_TEST_SUITE_P(Runs, Drawing, ::testing::ValuesIn(drawings), [](const auto &info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for a negative char.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

TEST(DrawingOfNoBeam, IsLeftOut)
{
    // Not every row lacks a beam. An empty width leaves h = 500, hc = 200 and d0 = 150, which fit,
    // so a drawing is expected there; hc = 400 with d0 = 150 needs 550 of 500 and gets none.
    for (const Edits &edits : std::vector<Edits>{{{"txt_h", ""}}, {{"txt_d0", "0"}}, {{"txt_d0", "-50"}},
             {{"Txt_hc", "400"}}, {{"txt_h", "1e999"}}, {{"txt_b", ""}}}) {
        const calc::Steps steps = recorded(edits);
        // The expectation is worked out from the recorded figures, so it follows the start-up
        // values if they change. A height too large to read counts as no beam because the run
        // faulted while reading.
        const bool beam =
            steps.h > 0 && steps.d0 > 0 && steps.hc + steps.d0 <= steps.h && steps.faultedAt != calc::Stage::reading;
        EXPECT_EQ(sheet::openingElevation(steps).has_value(), beam)
            << edits.front().first << " " << edits.front().second;
    }
}

TEST(DrawingOnTheSheet, StandsWithTheParametersAndInlineAsSvg)
{
    // V = 100 leads to detailing stirrups, whose text carries the typed grade with its two blanks
    // into the drawing.
    const sheet::Document doc = sheet::build(recorded({{"cmb_sg", "I  级"}, {"txt_v", "100"}}), {});
    const sheet::Section *parameters = nullptr;
    for (const sheet::Section &section : doc.sections)
        if (section.title.starts_with("二"))
            parameters = &section;
    ASSERT_TRUE(parameters);
    const auto drawing = std::find_if(parameters->blocks.begin(), parameters->blocks.end(),
        [](const sheet::Block &b) { return std::holds_alternative<sheet::Drawing>(b); });
    ASSERT_NE(drawing, parameters->blocks.end());
    EXPECT_EQ(std::get<sheet::Drawing>(*drawing).name, sheet::thisOpeningDrawing);

    const std::string html = sheet::toHtml(doc);
    const std::size_t svg = html.find("<svg ");
    ASSERT_NE(svg, std::string::npos);
    // Standing before the heading of section 三 places the drawing inside section 二.
    EXPECT_LT(svg, html.find("三、"));
    const std::string inline_ = html.substr(svg, html.find("</svg>", svg) - svg);
    EXPECT_NE(inline_.find(">Av 构造2D8@50(I  级)</text>"), std::string::npos);
    // Without this attribute SVG would collapse the two blanks of the typed grade into one.
    EXPECT_NE(inline_.find("xml:space=\"preserve\""), std::string::npos);
    // The window's drawing a) stays an image the renderer paints.
    EXPECT_NE(html.find("src=\"drawing:one-opening\""), std::string::npos);
}

} // namespace
