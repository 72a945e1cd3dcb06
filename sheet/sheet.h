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

struct Paragraph {
    std::string text;
};

struct Table {
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
};

// "symbol = formula = values = result unit (note)"; formula, values and note
// may be empty. result is the figure as computed, or empty in the stage where
// the calculation became impossible, whose figures would mean nothing.
struct Formula {
    std::string symbol;
    std::string formula;
    std::string values;
    std::string result;
    std::string unit;
    std::string note;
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

// The formula as one line: "symbol = formula = values = result unit（note）",
// "= 无法计算" in place of a result that means nothing.
std::string formulaLine(const Formula &formula);

using Block = std::variant<Paragraph, Table, Formula, Verdict, Drawing>;

struct Section {
    std::string title;
    std::vector<Block> blocks;
};

// A labelled line of the header block; an empty value is a line to sign.
struct HeaderLine {
    std::string label;
    std::string value;
};

struct Document {
    std::string title;   // 梁腹圆孔配筋计算书
    std::string program; // the program's name and version
    std::vector<HeaderLine> header;
    std::vector<Section> sections;
    Verdict verdict; // of the whole run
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

// The header block of a sheet: the fields given (the member's number only on
// a sheet of one member), the blank 校对 line to sign, then the date.
std::vector<HeaderLine> headerLines(const Header &header, bool withMember);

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
