// SPDX-License-Identifier: MIT

#include "sheet/elevation.h"

#include "calc/chord_bars.h"
#include "sheet/sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace sheet {
namespace {

using calc::Stage;
using calc::Steps;

// CSS pixels to a millimetre of paper.
constexpr double pixelsPerPaperMillimetre = 96 / 25.4;

// Room the beam may take on the sheet, CSS pixels: the width of the text
// column less the dimensions and labels, and a height that leaves the
// parameters beside it on the page.
constexpr double figureWidth = 600;
constexpr double beamHeightAtMost = 150;

constexpr double tick = 3;      // half the length of a dimension tick
constexpr double rowGap = 20;   // between rows of dimensions below the beam
constexpr double labelGap = 14; // between the baselines of bar labels

// A text's width as the sheet's faces set it: Chinese characters square,
// Latin letters and digits a little over half as wide.
double textWidth(std::string_view text)
{
    double width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length >= 3 ? 1.0 : 0.6;
        i += length;
    }
    return width * elevationTextSize;
}

// The scales of building drawings: 1:1, 1:2, 1:2.5 ... 1:10, 1:15, 1:20 ...;
// the smallest whole one at which the drawing fits.
std::optional<int> drawingScale(double smallest)
{
    if (!(smallest < 1e9))
        return std::nullopt;
    if (smallest <= 1)
        return 1;
    constexpr std::array steps{1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 7.5, 10.0};
    const double decade = std::pow(10.0, std::floor(std::log10(smallest)));
    for (const double step : steps) {
        const double scale = step * decade;
        if (scale >= smallest && scale == std::floor(scale))
            return static_cast<int>(scale);
    }
    return static_cast<int>(10 * decade);
}

// A result text as a bar label: the bars alone, without the calculated area
// behind them or the reminder that follows the chord bars.
std::string barsOf(const std::string &text)
{
    std::string bars = text;
    if (const std::size_t area = bars.find("(计算"); area != std::string::npos)
        bars.erase(area);
    if (bars.ends_with(calc::chordBarsTail))
        bars.erase(bars.size() - calc::chordBarsTail.size());
    return bars;
}

// Which dimension a failed check names, and what the check found.
struct Failure {
    bool diameter = false; // else the chord height
    std::string finding;
};

std::optional<Failure> failureOf(const Steps &s)
{
    if (s.result.warning.empty())
        return std::nullopt;
    if (s.reached >= Stage::sectionCheck && !s.sectionPasses)
        return Failure{true, "截面比 " + sectionRatioFigure(s.sectionRatio) + " > " + figure(Steps::sectionRatioLimit) +
                                 "：孔洞削弱后的截面不足"};
    if (s.reached >= Stage::spacingCheck && !s.spacingPasses)
        return Failure{false, "附加箍筋间距 s = " + figure(s.gja) + " ≥ hc0/2 = " + figure(s.spacingLimit) + " mm"};
    if (!s.diameterFits)
        return Failure{true, "d0 = " + figure(s.d0) + " > " + figure(s.maxDiameter) + " mm：孔径超过本区域的限值"};
    return Failure{false, "hc = " + figure(s.hc) + " < " + figure(s.minChord) + " mm：受压弦杆高度不足"};
}

// The bars a run gave, as the drawing shows them.
struct Bars {
    bool any = false;
    int stirrupsPerSide = 0;
    double zone = 0; // from the opening's centre to the end of the stirrup zone
    double inclinedDiameter = 12;
    bool chordBars = false;
};

Bars barsOf(const Steps &s)
{
    Bars bars;
    if (s.reached < Stage::openingKind || s.kind == calc::OpeningKind::small || s.result.txt_av.empty())
        return bars;
    bars.any = true;
    const bool designed = s.kind == calc::OpeningKind::large;
    bars.stirrupsPerSide = designed && !s.avDetailing ? static_cast<int>(std::clamp(s.nv, 1.0, 200.0)) : 2;
    bars.zone = designed && s.C > s.d0 / 2 ? s.C : s.d0 / 2 + s.hc;
    if (designed && !s.adDetailing && s.dd > 0)
        bars.inclinedDiameter = s.dd;
    bars.chordBars = !s.result.txt_as23.empty() && s.result.txt_as23 != calc::openingTooLargeForChordBars;
    return bars;
}

struct Painter {
    Elevation &e;
    double left = 0, top = 0, k = 0, half = 0; // the beam's corner, pixels per mm, half length in mm

    double X(double x) const { return left + (x + half) * k; }
    double Y(double y) const { return top + y * k; }

    void stroke(Ink ink, std::vector<Point> points) { e.strokes.push_back({ink, std::move(points)}); }
    void line(Ink ink, Point a, Point b) { stroke(ink, {a, b}); }
    void label(Ink ink, std::string text, Point at, Anchor anchor, bool upright = false)
    {
        e.labels.push_back({ink, std::move(text), at, anchor, upright});
    }

    // A vertical dimension line at x from y1 to y2 (pixels) with its ticks.
    void verticalDimension(Ink ink, double x, double y1, double y2)
    {
        line(ink, {x, y1}, {x, y2});
        for (const double y : {y1, y2})
            line(ink, {x - tick, y - tick}, {x + tick, y + tick});
    }
    void horizontalDimension(Ink ink, double y, double x1, double x2, const std::string &text)
    {
        line(ink, {x1, y}, {x2, y});
        for (const double x : {x1, x2})
            line(ink, {x - tick, y + tick}, {x + tick, y - tick});
        const bool fits = textWidth(text) + 4 < std::fabs(x2 - x1);
        if (fits)
            label(ink, text, {(x1 + x2) / 2, y - 3}, Anchor::middle);
        else
            label(ink, text, {std::max(x1, x2) + 2 * tick, y + 4}, Anchor::start);
    }
};

} // namespace

std::optional<Elevation> openingElevation(const Steps &s)
{
    const double h = s.h, d0 = s.d0, hc = s.hc;
    if (s.reached < Stage::depths || s.faultedAt == Stage::reading)
        return std::nullopt;
    if (!std::isfinite(h) || !std::isfinite(d0) || !std::isfinite(hc) || !(h > 0) || !(d0 > 0) || !(hc >= 0) ||
        !(hc + d0 <= h))
        return std::nullopt;

    const Bars bars = barsOf(s);
    const std::optional<Failure> failure = failureOf(s);
    const bool hasS3 = s.S3 > 0 && std::isfinite(s.S3) && !s.result.txt_s3.empty();
    const bool hasC =
        bars.any && s.kind == calc::OpeningKind::large && s.C > 0 && std::isfinite(s.C) && !s.result.txt_c.empty();

    // Levels of the bars, mm from the top face: the stirrups' ends at the
    // cover, the chord bars just clear of the opening.
    const double cover = std::clamp(s.bhc, 0.04 * h, 0.15 * h);
    const double aboveChord = hc - std::min(25.0, 0.3 * std::max(hc - cover, 0.0));
    const double belowRoom = h - hc - d0 - cover;
    const double belowChord = hc + d0 + std::min(25.0, 0.3 * std::max(belowRoom, 0.0));
    const double centreY = hc + d0 / 2;
    // The inclined bars cross beside the opening, clear of it, at 45°.
    const double crossing = d0 / 2 * std::sqrt(2.0) + std::max(0.04 * h, 15.0);
    const double inclinedTop = 1.3 * cover, inclinedBottom = h - 1.3 * cover;
    const double tail = std::min(6 * bars.inclinedDiameter, 0.15 * h);

    double reach = std::max(d0, 0.6 * h);
    if (bars.any) {
        reach = std::max(reach, bars.zone);
        reach = std::max(reach, crossing + std::max(centreY - inclinedTop, inclinedBottom - centreY) + tail);
    }
    if (hasS3)
        reach = std::max(reach, s.S3 + d0 / 2);
    const double half = 1.04 * reach;

    // Labels of the bars, beside the beam on the right.
    struct BarLabel {
        std::string text;
        Point anchor;
    };
    std::vector<BarLabel> barLabels;
    double labelWidth = 0;
    const auto barLabel = [&](std::string symbol, const std::string &text) {
        std::string shown = std::move(symbol) + " " + barsOf(text);
        labelWidth = std::max(labelWidth, textWidth(shown));
        barLabels.push_back({std::move(shown), {}});
    };
    if (bars.any) {
        if (bars.chordBars)
            barLabel("As2.3", s.result.txt_as23);
        barLabel("Asv", s.result.txt_asv);
        barLabel("Av", s.result.txt_av);
        barLabel("Ad", s.result.txt_ad);
    }

    // Dimensions on the left: h at the edge, then the chain hc, d0.
    const std::string hText = "h = " + figure(h);
    const std::string hcText = "hc = " + figure(hc);
    const std::string d0Text = "d0 = " + figure(d0);
    const double hDimensionX = 18;
    const double chainX = hDimensionX + 10 + std::max(textWidth(hcText), textWidth(d0Text)) + 6;
    const double beamLeft = chainX + 12;
    const double rightRoom = barLabels.empty() ? 12 : 22 + labelWidth + 4;
    const double beamWidthAtMost = figureWidth - beamLeft - rightRoom;

    const double fit = std::min(beamWidthAtMost / (2 * half), beamHeightAtMost / h);
    const std::optional<int> scale = drawingScale(pixelsPerPaperMillimetre / fit);
    if (!scale)
        return std::nullopt;

    Elevation e;
    e.scale = *scale;
    Painter p{e, beamLeft, failure ? 38.0 : 22.0, pixelsPerPaperMillimetre / *scale, half};
    const double beamRight = p.X(half), beamTop = p.Y(0), beamBottom = p.Y(h);
    const double cx = p.X(0), cy = p.Y(centreY), r = d0 / 2 * p.k;

    // The beam between two break marks, and the opening.
    p.line(Ink::outline, {beamLeft, beamTop}, {beamRight, beamTop});
    p.line(Ink::outline, {beamLeft, beamBottom}, {beamRight, beamBottom});
    const double middle = (beamTop + beamBottom) / 2;
    for (const double x : {beamLeft, beamRight}) {
        p.stroke(Ink::outline, {{x, beamTop - 5}, {x, middle - 6}, {x - 5, middle - 2}, {x + 5, middle + 2},
                                   {x, middle + 6}, {x, beamBottom + 5}});
    }
    e.circles.push_back({Ink::outline, {cx, cy}, r});
    p.line(Ink::centre, {cx - r - 8, cy}, {cx + r + 8, cy});
    p.line(Ink::centre, {cx, beamTop - 8}, {cx, beamBottom + 8});

    // The nearest an adjacent opening may stand.
    if (hasS3) {
        const double nx = p.X(s.S3);
        e.circles.push_back({Ink::centre, {nx, cy}, r});
        p.line(Ink::centre, {nx, beamTop - 8}, {nx, beamBottom + 8});
        p.label(Ink::centre, "相邻孔", {nx, beamTop - 10}, Anchor::middle);
    }

    if (bars.any) {
        // Vertical stirrups in the zone either side, from the opening outwards.
        const double inner = d0 / 2;
        double spacing = s.gja;
        if (!(spacing > 0) || inner + bars.stirrupsPerSide * spacing > half * 0.98)
            spacing = (bars.zone - inner) / bars.stirrupsPerSide;
        const int drawn = std::max(1, std::min(bars.stirrupsPerSide, static_cast<int>(bars.zone * p.k / 2.5)));
        double outermost = 0;
        for (int i = 0; i < drawn; ++i) {
            const double x = inner + (i + 1) * spacing;
            outermost = x;
            for (const double side : {-1.0, 1.0})
                p.line(Ink::bar, {p.X(side * x), p.Y(cover)}, {p.X(side * x), p.Y(h - cover)});
        }
        barLabels[bars.chordBars ? 2 : 1].anchor = {p.X(outermost), p.Y(centreY - d0 / 4)};

        // Inclined bars: one cross each side, each bar bent level at both ends.
        Point inclinedAnchor;
        for (const double side : {-1.0, 1.0}) {
            for (const double slope : {-1.0, 1.0}) {
                const double xTop = crossing + slope * (inclinedTop - centreY);
                const double xBottom = crossing + slope * (inclinedBottom - centreY);
                const double tailTop = xTop + (xTop < xBottom ? -tail : tail);
                const double tailBottom = xBottom + (xBottom > xTop ? tail : -tail);
                p.stroke(Ink::bar,
                    {{p.X(side * tailTop), p.Y(inclinedTop)}, {p.X(side * xTop), p.Y(inclinedTop)},
                        {p.X(side * xBottom), p.Y(inclinedBottom)}, {p.X(side * tailBottom), p.Y(inclinedBottom)}});
            }
            const double y = centreY + (inclinedBottom - centreY) / 2;
            inclinedAnchor = {p.X(side * (crossing + (y - centreY))), p.Y(y)};
        }
        barLabels.back().anchor = inclinedAnchor;

        // Chord stirrups across the opening's width, above and below it.
        double chordSpacing = s.gja;
        if (!(chordSpacing > 0) || chordSpacing * p.k < 2.5)
            chordSpacing = d0 / 4;
        const int each = static_cast<int>(std::floor(inner / chordSpacing));
        for (int i = -each; i <= each; ++i) {
            const double x = p.X(i * chordSpacing);
            if (aboveChord > cover)
                p.line(Ink::bar, {x, p.Y(cover)}, {x, p.Y(aboveChord)});
            if (h - cover > belowChord)
                p.line(Ink::bar, {x, p.Y(belowChord)}, {x, p.Y(h - cover)});
        }
        barLabels[bars.chordBars ? 1 : 0].anchor = {p.X(each * chordSpacing), p.Y((cover + aboveChord) / 2)};

        // Chord longitudinal bars above and below the opening.
        if (bars.chordBars) {
            const double end = std::min(bars.zone + 0.3 * h, 0.9 * half);
            p.line(Ink::bar, {p.X(-end), p.Y(aboveChord)}, {p.X(end), p.Y(aboveChord)});
            p.line(Ink::bar, {p.X(-end), p.Y(belowChord)}, {p.X(end), p.Y(belowChord)});
            barLabels.front().anchor = {p.X(end), p.Y(aboveChord)};
        }

        // Labels in a column on the right, in the order of their bars' depth,
        // none closer than a line to the next; a leader to each bar.
        std::vector<BarLabel *> order;
        for (BarLabel &label : barLabels)
            order.push_back(&label);
        std::stable_sort(
            order.begin(), order.end(), [](const BarLabel *a, const BarLabel *b) { return a->anchor.y < b->anchor.y; });
        const double column = beamRight + 22;
        double baseline = beamTop - labelGap;
        for (const BarLabel *label : order) {
            baseline = std::max(baseline + labelGap, label->anchor.y + 4);
            p.line(Ink::dimension, label->anchor, {column - 3, baseline - 4});
            e.circles.push_back({Ink::dimension, label->anchor, 1.2});
            p.label(Ink::bar, label->text, {column, baseline}, Anchor::start);
        }
    }

    // Depth: h at the edge and the chain top face - opening - bottom face.
    const Ink diameterInk = failure && failure->diameter ? Ink::failed : Ink::dimension;
    const Ink chordInk = failure && !failure->diameter ? Ink::failed : Ink::dimension;
    for (const double y : {beamTop, beamBottom})
        p.line(Ink::dimension, {beamLeft - 3, y}, {hDimensionX - tick, y});
    p.verticalDimension(Ink::dimension, hDimensionX, beamTop, beamBottom);
    p.label(Ink::dimension, hText, {hDimensionX - 3, middle}, Anchor::middle, true);
    for (const double y : {p.Y(hc), p.Y(hc + d0)})
        p.line(Ink::dimension, {cx, y}, {chainX - tick, y});
    p.verticalDimension(chordInk, chainX, beamTop, p.Y(hc));
    p.verticalDimension(diameterInk, chainX, p.Y(hc), p.Y(hc + d0));
    p.line(Ink::dimension, {chainX, p.Y(hc + d0)}, {chainX, beamBottom});
    p.line(Ink::dimension, {chainX - tick, beamBottom - tick}, {chainX + tick, beamBottom + tick});
    const double textDrop = elevationTextSize * 0.35;
    p.label(chordInk, hcText, {chainX - 4, (beamTop + p.Y(hc)) / 2 + textDrop}, Anchor::end);
    p.label(diameterInk, d0Text, {chainX - 4, cy + textDrop}, Anchor::end);
    if (failure)
        p.label(Ink::failed, "未通过：" + failure->finding, {beamLeft, 13}, Anchor::start);

    // Along the beam, below it: the zone C either side, then S3.
    double rowY = beamBottom;
    if (hasC) {
        rowY += rowGap;
        const double c = s.C;
        for (const double x : {-c, c})
            p.line(Ink::dimension, {p.X(x), beamBottom + 2}, {p.X(x), rowY + tick + 2});
        p.line(Ink::dimension, {cx, beamBottom + 8}, {cx, rowY + tick + 2});
        p.horizontalDimension(Ink::dimension, rowY, p.X(-c), cx, "C = " + figure(c));
        p.horizontalDimension(Ink::dimension, rowY, cx, p.X(c), "C = " + figure(c));
    }
    if (hasS3) {
        rowY += rowGap;
        const double nx = p.X(s.S3);
        for (const double x : {cx, nx})
            p.line(Ink::dimension, {x, beamBottom + 8}, {x, rowY + tick + 2});
        p.horizontalDimension(Ink::dimension, rowY, cx, nx, "S3 ≥ " + figure(s.S3));
    }

    // The drawing's extent: every stroke and every text inside it.
    double right = beamRight + 8, bottom = std::max(rowY + 8, beamBottom + 10);
    for (const Label &label : e.labels) {
        if (label.upright) {
            right = std::max(right, label.at.x + 4);
            continue;
        }
        const double width = textWidth(label.text);
        const double start = label.anchor == Anchor::start ? 0 : label.anchor == Anchor::middle ? width / 2 : width;
        right = std::max(right, label.at.x - start + width + 4);
        bottom = std::max(bottom, label.at.y + 4);
    }
    e.width = std::ceil(right);
    e.height = std::ceil(bottom);
    return e;
}

} // namespace sheet
