// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet of one run as a document: a title, a header block
// and the sections 一 to 五 made of paragraphs, tables, formula lines,
// verdicts and a drawing named for the renderer to paint. It is built from the
// recorded steps of the run (calc/steps.h), so every figure is one the run
// computed with; the renderers (sheet/html.h, and the Qt layer's PDF and ODT)
// only lay it out.

#include "calc/calculation.h"
#include "calc/steps.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sheet {

// Texts the user may give for the header; an empty one is left out. The date
// is given ("2026-12-18"): the model reads no clock.
struct Header {
    std::string project;
    std::string member;
    std::string designer;
    std::string date;
};

// caution marks a line the checking engineer must not overlook: a verdict
// that the program's cut decided, or bars that fall short of the area.
struct Paragraph {
    std::string text;
    bool caution = false;
};

struct Table {
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
};

// "symbol = formula = values = result unit，rule为 ruled unit（note）";
// formula, values, rule and note may be empty. result is the figure as
// computed, or empty in the stage where the calculation became impossible,
// whose figures would mean nothing. Where the program cuts or rounds the
// exact value, rule says how in words and ruled is the value it goes on
// with. formulaLine() writes the line, the same for every renderer.
struct Formula {
    std::string symbol;
    std::string formula;
    std::string values;
    std::string result;
    std::string unit;
    std::string note;
    std::string rule;
    std::string ruled;

    // The value the run goes on with: ruled when a rule applies, else result.
    const std::string &value() const { return rule.empty() ? result : ruled; }
};

// The outcome of a check: 满足 or 不满足, and the run's warning when it failed.
struct Verdict {
    bool satisfied = true;
    std::string text;
};

// A drawing the renderer paints from its element tables, by name, at its
// size in panel pixels.
struct Drawing {
    std::string name;
    int width = 0;
    int height = 0;
    std::string caption;
};

// The formula as one line, the same in every rendering: "symbol = formula =
// values = result unit，rule为 ruled unit（note）", "= 无法计算" in place of a
// result that means nothing.
std::string formulaLine(const Formula &formula);

using Block = std::variant<Paragraph, Table, Formula, Verdict, Drawing>;

struct Section {
    std::string title;
    std::vector<Block> blocks;
};

// A labelled line of the title block; an empty value is a line to fill in
// by hand.
struct HeaderLine {
    std::string label;
    std::string value;
};

// One line of the sign-off block: the role (设计, 校对, 审核), the name
// printed on it (empty: a line to sign) and a date line to fill in by hand.
struct SignOff {
    std::string role;
    std::string name;
};

enum class Orientation { portrait, landscape };

struct Document {
    std::string title;   // 梁腹圆孔配筋计算书
    std::string program; // the program's name and version
    // The title block of the first page: 工程名称, 构件编号 (a member's sheet
    // only), 程序, 日期.
    std::vector<HeaderLine> header;
    std::vector<Section> sections;
    Verdict verdict; // of the whole run
    // The sign-off block that ends the sheet: 设计, 校对, 审核.
    std::vector<SignOff> signOff;
    // The line every page after the first carries, so that a loose page can
    // be placed: "工程名称 · 构件编号 · 梁腹圆孔配筋计算书", the parts not
    // given left out.
    std::string runningHeader;
    Orientation orientation = Orientation::portrait;
};

// The hidden caption of txt_s3 says "必须小于"; a spacing limit that grows
// with d0 can only be the least spacing of adjacent openings.
inline constexpr std::string_view smallestOpeningSpacingCaption = "相邻圆孔中心间距不应小于(S3)";

inline constexpr std::string_view oneOpeningDrawing = "one-opening";
inline constexpr int oneOpeningDrawingWidth = 289;
inline constexpr int oneOpeningDrawingHeight = 217;

Document build(const calc::Steps &steps, const Header &header);

// The program's name and version, as every sheet names them.
std::string programLine();

// The title block of a sheet: 工程名称, 构件编号 (only on a sheet of one
// member), 程序 and 日期; a field not given is a line to fill in.
std::vector<HeaderLine> headerLines(const Header &header, bool withMember);

// 设计 (carrying the designer's name when given), 校对, 审核.
std::vector<SignOff> signOffLines(const Header &header);

// The running header for a document of this title.
std::string runningHeader(const Header &header, bool withMember, std::string_view title);

// "满足" when the run gave no warning, else the warning text.
std::string verdict(const calc::Result &result);

// The shown results, one line each as "caption：text", then S3.
std::string resultsAsText(const calc::Result &result);

// A figure as the sheet writes it: whole values in full, others to four
// significant digits with at least one decimal, trailing zeros dropped; "."
// as the decimal point.
std::string figure(double x);
// The section ratio, which its formula cuts to hundredths, with every digit.
std::string sectionRatioFigure(double ratio);

} // namespace sheet
