// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/chord_bars.h"
#include "calc/fields.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "sheet/direction.h"
#include "sheet/fault.h"
#include "sheet/version.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

namespace sheet {
namespace {

using calc::Stage;
using calc::Steps;

// Builds the calculation sheet from a finished run and the header data. The build function fills
// in the title, header, sign-off and verdict, then lets one Builder append the sections in order:
// basis, parameters, checks, design and results. The design section is written only for a large
// opening whose classification went through. Builder's parts stop at the first fault or failed
// check, as the run did, and the stage field tells formula which lines have no values to show.
// Cautions gathered on the way are repeated in the results, so that section has to come last.
constexpr std::string_view title = "梁腹圆孔配筋计算书";
constexpr std::string_view programName = "梁腹圆孔配筋计算";

// A number as the run read it from a text: every digit it holds, as the
// result texts would write it.
std::string asRead(double x)
{
    return calc::numberToText(x, ".");
}

// A figure substituted into a formula: a negative one in brackets.
std::string term(double x)
{
    return x < 0 ? "(" + figure(x) + ")" : figure(x);
}

// An input substituted into a formula as the run read it, every digit; a
// negative one in brackets.
std::string given(double x)
{
    return x < 0 ? "(" + asRead(x) + ")" : asRead(x);
}

// The shear in kN where a formula takes it in N.
std::string inNewtons(const std::string &kN)
{
    return kN + "×10³";
}

// The area of bars, 0.785·d² each: at most three decimals, all written.
std::string area(double x)
{
    std::string text = calc::fixedText(x, 3);
    // The three decimals guarantee a point, so the zeros of a whole number are never reached:
    // "100.480" becomes "100.48", and "200.000" becomes "200." and then "200".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// "n×0.785×d²" and its area, for n bars of diameter d.
struct Bars {
    double count;
    double diameter;
    // For four bars of 8 mm: 4 × 0.785 × 64 = 200.96 mm².
    double value() const { return count * 0.785 * diameter * diameter; }
    // Written with every digit, so that a reader who works the formula out arrives at the area
    // printed after it.
    std::string formula() const { return asRead(count) + "×0.785×" + asRead(diameter) + "²"; }
};

// The exact section ratio, written so that it shows on which side of the
// limit it lies and cuts to the ratio the run used: to four significant
// digits when that does (0.254), else cut down to as many decimals as it
// takes (0.2599 rather than 0.26, 0.25003 rather than 0.25).
std::string exactRatioFigure(double exact, double limit, double cut)
{
    // With a limit of 0.25, an exact 0.25003 first reads "0.25", which is not above the limit as
    // the exact value is. Four decimals cut to the same text; five give "0.25003", which passes
    // both tests.
    std::string text = figure(exact);
    const auto honest = [&] {
        const double written = std::strtod(text.c_str(), nullptr);
        return (written > limit) == (exact > limit) && std::floor(written * 100) / 100 == cut;
    };
    for (int decimals = 4; decimals <= 17 && !honest(); ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // A huge ratio could overflow when scaled; the text found so far is then kept.
        if (!std::isfinite(exact * scale))
            break;
        // Cut down rather than rounded, because rounding up could carry the text over the next
        // hundredth and contradict the cut the run made.
        text = calc::fixedText(std::floor(exact * scale) / scale, decimals);
        while (text.back() == '0' && text[text.size() - 2] != '.')
            text.pop_back();
    }
    return text;
}

// The value column of a list read by its index: the item computed with, and
// how the list came to it when no item was chosen.
std::string listValue(const std::string &text, const calc::ListReading &reading, const calc::InputField &list)
{
    const std::string item(reading.item);
    const std::string shown = isolated(text);
    // An item was recognised. The item is added only when the text is not literally the same, so
    // the reader sees what was computed with.
    if (reading.choice != calc::ListChoice::startUp)
        return text == item ? shown : shown + "（按 " + item + " 计算）";
    // The start-up item was used. Text still equal to the field's start-up text means nothing was
    // chosen; any other text is reported below as not being in the list.
    if (text == list.startUpText)
        return text == item ? shown + "（未选择，按初始值）" : shown + "（未选择，按初始值 " + item + " 计算）";
    return shown + "（非列表项，按 " + item + " 计算）";
}

// The value column of a number field: the number read, and the text typed
// when it is not just that number.
std::string numberValue(const std::string &typed, double read)
{
    std::string value = asRead(read);
    // The comparison is on the text, so "250.0" read as 250 gives "250（输入“250.0”）", while a plain
    // "250" stands alone.
    if (typed != value)
        value += "（输入“" + isolated(typed) + "”）";
    return value;
}

// The grades of a strength table with their strengths: "C10 5、C15 7.5、…".
std::string strengthList(std::span<const calc::StrengthRow> table)
{
    std::string list;
    for (const calc::StrengthRow &row : table) {
        // Rows with a negative index are not listed.
        if (row.index >= 0)
            list += (list.empty() ? "" : "、") + std::string(row.item) + " " + figure(row.strength);
    }
    return list;
}

// A result text as the window shows it; an empty field as a dash.
std::string resultText(const std::string &text)
{
    return text.empty() ? std::string("—") : isolated(text);
}

// Collects the document while walking through one run. It holds the run by reference, so the Steps
// must outlive it. The methods append to the section opened last and depend on being called in the
// order build uses.
struct Builder {
    const Steps &s;
    Document doc;
    Stage stage = Stage::none;         // of the formulas being written
    std::vector<std::string> cautions; // repeated under the conclusion

    void section(std::string title) { doc.sections.push_back({std::move(title), {}}); }
    template <typename Kind>
    void add(Kind block)
    {
        // A section must have been opened first: back() on an empty list is undefined.
        doc.sections.back().blocks.emplace_back(std::move(block));
    }
    void paragraph(std::string text) { add(Paragraph{std::move(text)}); }
    void caution(std::string text)
    {
        // Copied here before the text is moved into the paragraph, since results needs it again.
        cautions.push_back(text);
        add(Paragraph{std::move(text), true});
    }
    // A formula line; where the program cuts or rounds the result, rule
    // says how and ruled is the value it goes on with.
    void formula(std::string symbol,
        std::string formula,
        std::string values,
        std::string result,
        std::string unit,
        std::string rule = {},
        std::string ruled = {},
        std::string note = {})
    {
        Formula f;
        f.symbol = std::move(symbol), f.formula = std::move(formula), f.unit = std::move(unit);
        // The note, like the symbol and formula, is kept even when the values are withheld.
        f.note = std::move(note);
        // From the faulted operation on, the run computed with zeros.
        if (s.faultedAt != stage || stage == Stage::none)
            f.values = std::move(values), f.result = std::move(result), f.rule = std::move(rule),
            f.ruled = std::move(ruled);
        add(std::move(f));
    }
    // A value looked up in a table, with the row it came from.
    void lookedUp(std::string symbol, double value, std::string unit, std::string_view row)
    {
        // Formula and values stay empty, so the line reads as symbol, value and unit with the row
        // in brackets, like "fc = 5 N/mm²（C10）".
        formula(std::move(symbol), {}, {}, figure(value), std::move(unit), {}, {}, std::string(row));
    }
    void verdict(bool satisfied, std::string text)
    {
        // The ending is added here, so the text passed in should stop at the comparison, without
        // punctuation.
        text += satisfied ? "，满足" : "，不满足";
        add(Verdict{satisfied, std::move(text)});
    }

    bool faultedAt(Stage stage) const { return s.faultedAt == stage; }
    // The run went past this stage without faulting there or before.
    bool passed(Stage stage) const { return s.reached > stage && (s.faultedAt == Stage::none || s.faultedAt > stage); }
    // Why the run never came to an input it reads late, or "" when it did.
    std::string notReached(Stage readAt) const
    {
        // A faulted stage still counts as reached, because its inputs were in use when it faulted.
        // Inputs first read for Vc count as used only for a large opening, as the other kinds need
        // no calculation of bars.
        const Stage usedUpTo = s.faultedAt != Stage::none ? s.faultedAt : s.reached;
        if (usedUpTo >= readAt && (readAt != Stage::concreteShare || s.kind == calc::OpeningKind::large))
            return {};
        // The order matters: a fault explains the gap whatever the kind. When neither a fault nor
        // a small or medium opening explains it, a check failed before the opening was classified.
        if (s.faultedAt != Stage::none)
            return "计算无法进行";
        if (s.kind == calc::OpeningKind::small)
            return "小孔无需配筋";
        if (s.kind == calc::OpeningKind::medium)
            return "中孔按构造配筋";
        return "验算未通过";
    }

    // The failed run's warning as the sheet's last word on the check.
    void warning() { add(Verdict{false, s.result.warning}); }
    void fault() { add(Verdict{false, "计算无法进行：" + faultCause(s)}); }

    void basis();
    void parameters();
    void openingDrawing();
    void thisOpening();
    void checks();
    void sectionCheck();
    void design();
    void verticalStirrups();
    void inclinedBars();
    void chordStirrups();
    void results();
};

// Sets out the method in words. The limits and factors in this prose are literals, separate from
// the calculation, so a change of a rule there has to be repeated here.
void Builder::basis()
{
    section("一、计算依据与方法");
    paragraph(
        "本计算书验算腹板开有一个圆孔的钢筋混凝土梁，并计算孔洞周围的附加钢筋。依次进行三项验算：扣除孔洞后的截面验算、"
        "附加箍筋间距验算和孔洞位置验算，任一项不满足即停止计算。三项均满足时按孔径分类：小孔（d0 < 100 且 d0 < h/10）"
        "无需配筋；中孔（d0 < 150 且 d0 < h/5）按构造配筋；其余为大孔，按第四节的公式计算。");
    paragraph(
        "大孔：扣除孔洞后截面的混凝土承担剪力 Vc，其余剪力的一半由孔洞每一侧的附加垂直箍筋 Av 与 45° 附加倾斜钢筋 Ad "
        "共同承担，斜筋面积取 fyx·Ad = 2·fyv·Av；孔洞上下弦杆按 0.8 倍剪力，扣除弦杆混凝土与斜筋竖向分力后配置附加箍筋 "
        "Asv；"
        "弦杆附加纵筋 As2.3 按孔径选配。单根钢筋面积取 0.785·d²。");
    // The strengths are listed from the calculation's own tables, so this sentence follows them
    // when they change.
    paragraph("材料强度设计值采用已废止的《混凝土结构设计规范》GBJ 10-89 的表值（混凝土 fc：" +
              strengthList(calc::concreteStrengths) + " N/mm²；钢筋 fy：" + strengthList(calc::stirrupSteelStrengths) +
              " N/mm²）。");
    Table materials{{"材料", "等级", "强度设计值", "单位"}, {}};
    materials.rows.push_back({"混凝土 fc", std::string(s.concrete.item), figure(s.fc), "N/mm²"});
    // Bar strengths are listed only where the design uses them, that is for a large opening whose
    // classification did not fault.
    if (passed(Stage::openingKind) && s.kind == calc::OpeningKind::large) {
        materials.rows.push_back({"附加箍筋 fyv", std::string(s.stirrupGrade.item), figure(s.fyv), "N/mm²"});
        materials.rows.push_back({"附加斜筋 fyx", std::string(s.inclinedBarGrade.item), figure(s.fyx), "N/mm²"});
    }
    add(std::move(materials));
    paragraph(
        "数值写法：整数照录；非整数取四位有效数字，至少保留一位小数。程序对截面比、所需面积和根数按其规则截取或取整，"
        "计算书先写精确值，再写规则和程序采用的值。计算结果的文字与程序窗口显示的完全相同。长度 mm，剪力 kN（代入公式时"
        "写作 ×10³ N），力 N，强度 N/mm²，面积 mm²。");
}

void Builder::parameters()
{
    section("二、计算参数");
    Table table{{"项目", "符号", "取值", "单位"}, {}};
    for (const calc::InputField &f : calc::inputFields) {
        const std::string &typed = s.input.*f.text;
        std::string value;
        // Asked first, so that an input the run never used is not shown with a value. The
        // remaining cases go by kind: a list has a reading, while a number is either unreadable or
        // shown as read.
        const std::string unread = notReached(f.readAt);
        if (!unread.empty())
            value = "—（" + unread + "，未用到）";
        else if (f.reading)
            value = listValue(typed, s.*f.reading, f);
        else if (s.unreadableField == f.name)
            value = isolated(typed) + "（数值太大，无法读取）";
        else
            value = numberValue(typed, s.*f.read);
        table.rows.push_back({std::string(f.itemName()), std::string(f.symbol), value, std::string(f.unit)});
    }
    add(std::move(table));
    // Placed before the early return, so the key to the symbols is on the sheet even when an input
    // could not be read.
    openingDrawing();
    if (s.faultedAt == Stage::reading)
        return;
    // Set before the formulas, so that a fault in the depths makes both lines say that they cannot
    // be computed.
    stage = Stage::depths;
    formula("h0", "h − as", given(s.h) + " − " + given(s.bhc), figure(s.h0), "mm");
    formula("hc0", "hc − as", given(s.hc) + " − " + given(s.bhc), figure(s.hc0), "mm");
    if (s.faultedAt == Stage::depths)
        return;
    lookedUp("fc", s.fc, "N/mm²", s.concrete.item);
}

// This opening to scale, beside the parameters it is drawn from, and the
// window's drawing a) after it as the key to the symbols.
void Builder::openingDrawing()
{
    thisOpening();
    add(Drawing{std::string(oneOpeningDrawing), oneOpeningDrawingWidth, oneOpeningDrawingHeight,
        "图 a) 符号示意（程序窗口的示意图，各符号所指的钢筋与尺寸）", {}});
}

// Adds the scaled drawing when the run's figures allow one, and otherwise nothing. The caption
// tests for a warning and for an unfinished run before it looks at the kind, which says something
// only once the opening was classified.
void Builder::thisOpening()
{
    std::optional<Elevation> elevation = openingElevation(s);
    if (!elevation)
        return;
    std::string caption = "图 1 本孔洞梁段立面（1:" + std::to_string(elevation->scale) + "，尺寸 mm）：";
    if (!s.result.warning.empty())
        caption += "验算未通过，标出未满足的尺寸";
    else if (s.faultedAt != Stage::none || s.reached < Stage::openingKind)
        caption += "计算未完成";
    else if (s.kind == calc::OpeningKind::small)
        caption += "小孔，无需配筋";
    else if (s.kind == calc::OpeningKind::medium)
        caption += "中孔，构造配筋";
    else
        caption += "大孔，本次计算的配筋";
    // Sizes are cut to whole pixels. They are taken before the drawing is built, because the
    // elevation is moved into it.
    const int width = static_cast<int>(elevation->width), height = static_cast<int>(elevation->height);
    add(Drawing{std::string(thisOpeningDrawing), width, height, std::move(caption), std::move(elevation)});
}

// Writes the net section, the ratio before and after its cut to hundredths, and the verdict on the
// cut value. After a fault there is no verdict, only the cause.
void Builder::sectionCheck()
{
    paragraph("1. 截面验算（扣除孔洞后的截面）");
    stage = Stage::sectionCheck;
    formula("b·(h0 − d0)", "", given(s.b) + "×(" + term(s.h0) + " − " + given(s.d0) + ")", figure(s.netSection), "mm²");
    // The run compares the ratio cut down to hundredths; its exact value is
    // the quotient before the cut.
    const double exact = s.scaledQuotient / 100;
    const double limit = Steps::sectionRatioLimit;
    formula("截面比", "V/(fc·b·(h0 − d0))",
        inNewtons(given(s.v)) + "/(" + figure(s.fc) + "×" + term(s.netSection) + ")",
        exactRatioFigure(exact, limit, s.sectionRatio), {}, "按程序规则截取两位小数",
        sectionRatioFigure(s.sectionRatio));
    if (faultedAt(Stage::sectionCheck))
        return fault();
    verdict(s.sectionPasses,
        "截面比 " + sectionRatioFigure(s.sectionRatio) + (s.sectionPasses ? " ≤ " : " > ") + figure(limit));
    // The cut can turn a fail into a pass: with a limit of 0.25, an exact 0.2599 is cut to 0.25
    // and passes. The reader is then told so.
    if (s.sectionPasses && exact > limit)
        caution("注意：截面比截取前为 " + exactRatioFigure(exact, limit, s.sectionRatio) + " > " + figure(limit) +
                "，本程序按截取后的值判定，请复核截面。");
}

// Follows the run's order of checks and ends at the first that fails, with the run's warning as
// the last line. Later checks are not shown because the run did not go on to them.
void Builder::checks()
{
    section("三、验算");
    // A fault in reading or in the depths leaves nothing to check. Stages are compared by their
    // order in the enumeration.
    if (s.faultedAt != Stage::none && s.faultedAt < Stage::sectionCheck)
        return fault();
    sectionCheck();
    // sectionCheck has already written the cause; this only keeps the later checks from following
    // it.
    if (faultedAt(Stage::sectionCheck))
        return;
    if (!s.sectionPasses)
        return warning();

    paragraph("2. 附加箍筋间距验算（s < hc0/2）");
    if (faultedAt(Stage::spacingCheck))
        return fault();
    stage = Stage::spacingCheck;
    formula("hc0/2", "", term(s.hc0) + "/2", figure(s.spacingLimit), "mm");
    // The spacing must be strictly below the limit: with hc0 = 100 the limit is 50, and s = 50 is
    // written as "≥" and fails.
    verdict(
        s.spacingPasses, "s = " + asRead(s.gja) + (s.spacingPasses ? " < " : " ≥ ") + figure(s.spacingLimit) + " mm");
    if (!s.spacingPasses)
        return warning();

    paragraph("3. 孔洞位置验算（" + std::string(s.zone.item) + "）");
    stage = Stage::positionCheck;
    formula("d0,max", figure(s.maxDiameterShare) + "h", figure(s.maxDiameterShare) + "×" + given(s.h),
        figure(s.maxDiameter), "mm");
    // Unlike the spacing, equality passes here and in the chord depth below.
    verdict(s.diameterFits, "d0 = " + asRead(s.d0) + (s.diameterFits ? " ≤ " : " > ") + figure(s.maxDiameter) + " mm");
    if (!s.diameterFits)
        return warning();
    formula(
        "hc,min", figure(s.minChordShare) + "h", figure(s.minChordShare) + "×" + given(s.h), figure(s.minChord), "mm");
    verdict(
        s.chordDeepEnough, "hc = " + asRead(s.hc) + (s.chordDeepEnough ? " ≥ " : " < ") + figure(s.minChord) + " mm");
    if (!s.chordDeepEnough)
        return warning();
    formula("S3", figure(s.s3Factor) + "·d0", figure(s.s3Factor) + "×" + given(s.d0), figure(s.S3), "mm");
    paragraph("相邻圆孔中心间距不应小于 S3。");
    if (faultedAt(Stage::positionCheck))
        return fault();

    paragraph("4. 孔洞类别");
    stage = Stage::openingKind;
    formula("h/10", "", given(s.h) + "/10", figure(s.tenthOfDepth), "mm");
    formula("h/5", "", given(s.h) + "/5", figure(s.fifthOfDepth), "mm");
    const std::string d0 = "d0 = " + asRead(s.d0);
    // Both conditions of a kind must hold, and small comes before medium. With h = 600 and d0 =
    // 80, the opening is under 100 but not under h/10 = 60, so it is not small; being under 150
    // and under h/5 = 120, it is medium.
    switch (s.kind) {
    case calc::OpeningKind::small:
        paragraph(d0 + " < 100 且 < h/10 = " + figure(s.tenthOfDepth) +
                  "：小孔，附加垂直箍筋、斜筋、弦杆箍筋和弦杆纵筋均无需配筋，"
                  "不设附加垂直箍筋区域 C。");
        break;
    case calc::OpeningKind::medium:
        paragraph(d0 + " < 150 且 < h/5 = " + figure(s.fifthOfDepth) +
                  "（而非小孔）：中孔，不作配筋计算，附加垂直箍筋、斜筋、弦杆附加箍筋和弦杆附加纵筋均由构造要求控制，"
                  "取固定的构造配筋（见计算结果；两项箍筋均为 I级，与所选箍筋级别无关），不设附加垂直箍筋区域 C。");
        break;
    case calc::OpeningKind::large:
    case calc::OpeningKind::notReached:
        paragraph(d0 + "，不满足小孔（d0 < 100 且 < h/10）和中孔（d0 < 150 且 < h/5）的条件：大孔，按第四节计算配筋。");
        break;
    }
}

// Covers three stages in turn: the area Av, the zone C and the number of stirrups. The field stage
// moves along with them, so a fault blanks only the lines of its own stage. When the minimum
// stirrups govern, the count is not written.
void Builder::verticalStirrups()
{
    stage = Stage::verticalStirrups;
    // For V = 200 kN, Vc = 120000 N and fyv = 210: 80000/2/(210 + 2×210×0.7071) is about 78.9,
    // rounded to 79 mm². That is below the 100.48 mm² of two 8 mm bars, so the minimum applies.
    formula("Av", "(V×10³ − Vc)/2/(fyv + 2·fyv·sin45°)",
        "(" + inNewtons(given(s.v)) + " − " + term(s.Vc) + ")/2/(" + figure(s.fyv) + " + 2×" + figure(s.fyv) + "×" +
            figure(s.sine1) + ")",
        figure(s.avQuotient), "mm²", "按程序规则四舍五入取整", figure(s.Av));
    if (faultedAt(Stage::verticalStirrups))
        return fault();
    stage = Stage::stirrupZone;
    formula("C", "d0/2 + hc", given(s.d0) + "/2 + " + given(s.hc), figure(s.C), "mm");
    if (faultedAt(Stage::stirrupZone))
        return fault();
    const std::string required = "计算 Av = " + figure(s.Av) + " mm²";
    // Av turns zero or negative when the concrete alone carries the shear; the remark explains the
    // odd figure.
    const std::string nothingNeeded = s.Av <= 0 ? "（计算值不大于零：混凝土已承担全部剪力）" : "";
    if (s.avDetailing) {
        const Bars two{2, 8};
        paragraph("Av = " + figure(s.Av) + " mm² < " + two.formula() + " = " + area(two.value()) +
                  " mm²：附加垂直箍筋按构造配置 " + isolated(s.result.txt_av) + "。");
        paragraph("实配 2D8 = " + two.formula() + " = " + area(two.value()) + " mm² ≥ " + required + nothingNeeded +
                  "，由构造最小配筋 2D8 控制。");
        return;
    }
    stage = Stage::stirrupCount;
    // For Av = 168 and 8 mm bars: 168/50.24 is about 3.34, cut to 3, plus one makes 4. A quotient
    // that is already whole gains a bar too.
    formula("nv", "Av/(0.785·d²)", figure(s.Av) + "/(0.785×" + given(s.dczg) + "²)", figure(s.nvQuotient), "",
        "按程序规则向下取整再加一", figure(s.nv));
    if (faultedAt(Stage::stirrupCount))
        return fault();
    const Bars chosen{s.nv, s.dczg};
    paragraph("附加垂直箍筋取 " + figure(s.nv) + " 根直径 " + asRead(s.dczg) + " mm、间距 " + asRead(s.gja) + " mm：" +
              isolated(s.result.txt_av) + "。");
    const bool enough = chosen.value() >= s.Av;
    paragraph("实配 " + figure(s.nv) + "D" + asRead(s.dczg) + " = " + chosen.formula() + " = " + area(chosen.value()) +
              " mm²" + (enough ? " ≥ " : " < ") + required + "。");
}

// Writes the area Ad that follows from the rounded Av, then either the minimum of two 12 mm bars
// or the search for a diameter with its outcome. Only the search can end in a caution.
void Builder::inclinedBars()
{
    stage = Stage::inclinedBars;
    // With Av = 168, fyv = 210 and fyx = 310: 2×210×168/310 is about 227.6, cut down to 227 mm².
    // This just exceeds the 226.08 mm² of two 12 mm bars, so a diameter is searched for.
    formula("Ad", "2·fyv·Av/fyx", "2×" + figure(s.fyv) + "×" + term(s.Av) + "/" + figure(s.fyx), figure(s.adQuotient),
        "mm²", "按程序规则向下取整", figure(s.Ad));
    if (faultedAt(Stage::inclinedBars))
        return fault();
    const std::string required = "计算 Ad = " + figure(s.Ad) + " mm²";
    if (s.adDetailing) {
        const Bars two{2, 12};
        paragraph("Ad = " + figure(s.Ad) + " mm² < " + two.formula() + " = " + area(two.value()) +
                  " mm²：附加倾斜钢筋按构造配置 " + isolated(s.result.txt_ad) + "。");
        paragraph("实配 2D12 = " + two.formula() + " = " + area(two.value()) + " mm² ≥ " + required +
                  (s.Ad <= 0 ? "（计算值不大于零）" : "") + "，由构造最小配筋 2D12 控制。");
        return;
    }
    const Bars chosen{2, static_cast<double>(s.dd)};
    // The size below the chosen one, shown to prove that it falls short. For Ad = 227 the choice
    // is 14 mm with 307.72 mm², and 12 mm with 226.08 mm² is the one rejected.
    const Bars smaller{2, static_cast<double>(s.dd - 2)};
    const bool enough = chosen.value() >= s.Ad;
    std::string search =
        "取 2 根钢筋面积不小于 Ad 的最小直径（d = 14～22 mm，不足时取 24 mm）：d = " + figure(smaller.diameter) +
        " mm 时 " + smaller.formula() + " = " + area(smaller.value()) + " mm² < " + figure(s.Ad) + " mm²，";
    // The search stops at 24 mm whether or not that suffices: two such bars give 904.32 mm², so an
    // Ad of 950 gets the other wording and the caution below.
    if (enough)
        search += "d = " + figure(chosen.diameter) + " mm 时 " + chosen.formula() + " = " + area(chosen.value()) +
                  " mm² ≥ " + figure(s.Ad) + " mm²，取 d = " + figure(chosen.diameter) + " mm。";
    else
        search += "程序取上限 d = " + figure(chosen.diameter) + " mm。";
    paragraph(search);
    paragraph("实配 2D" + figure(chosen.diameter) + " = " + chosen.formula() + " = " + area(chosen.value()) + " mm²" +
              (enough ? " ≥ " : " < ") + required + "。");
    if (!enough)
        caution("注意：附加倾斜钢筋 " + isolated(s.result.txt_ad) + " 的实配面积 " + area(chosen.value()) +
                " mm² 小于计算所需 " + figure(s.Ad) + " mm²，请调整截面或另行配筋。");
}

// The same pattern as for the inclined bars, with two legs of one stirrup in place of two bars. It
// needs Ad from that step, since the inclined bars' vertical share is taken off the shear.
void Builder::chordStirrups()
{
    stage = Stage::chordStirrups;
    formula("0.8V", "", "0.8×" + given(s.v), figure(s.vsx), "kN");
    // The factor s at the end turns the area per millimetre of length into the area within one
    // spacing, which is what the two legs are compared with.
    formula("Asv", "(0.8V×10³ − 0.1·fc·b·hc0 − Ad·fyx·sin45°)/1.25/hc0/fyv·s",
        "(" + inNewtons(term(s.vsx)) + " − " + term(s.chordConcrete) + " − " + term(s.Ad) + "×" + figure(s.fyx) + "×" +
            figure(s.sine2) + ")/1.25/" + term(s.hc0) + "/" + figure(s.fyv) + "×" + given(s.gja),
        figure(s.asvQuotient), "mm²", "按程序规则四舍五入取整", figure(s.Asv));
    if (faultedAt(Stage::chordStirrups))
        return fault();
    const std::string required = "计算 Asv = " + figure(s.Asv) + " mm²（一个间距 s = " + asRead(s.gja) + " mm 内）";
    if (s.asvDetailing) {
        const Bars two{2, 6};
        paragraph("Asv = " + figure(s.Asv) + " mm² < " + two.formula() + " = " + area(two.value()) +
                  " mm²：弦杆附加箍筋按构造配置 " + isolated(s.result.txt_asv) + "。");
        paragraph("实配 D6 双肢 = " + two.formula() + " = " + area(two.value()) + " mm² ≥ " + required +
                  (s.Asv <= 0 ? "（计算值不大于零）" : "") + "，由构造最小配筋 D6 控制。");
        return;
    }
    const Bars chosen{2, static_cast<double>(s.dsv)};
    // For Asv = 60 the choice is 8 mm with 100.48 mm², after 6 mm with 56.52 mm² fell short.
    const Bars smaller{2, static_cast<double>(s.dsv) - 2};
    const bool enough = chosen.value() >= s.Asv;
    std::string search =
        "取双肢面积不小于 Asv 的最小箍筋直径（d = 8～12 mm，不足时取 14 mm）：d = " + figure(smaller.diameter) +
        " mm 时 " + smaller.formula() + " = " + area(smaller.value()) + " mm² < " + figure(s.Asv) + " mm²，";
    // The largest size, 14 mm, gives 307.72 mm² in two legs; a larger Asv is reported as not
    // covered.
    if (enough)
        search += "d = " + figure(chosen.diameter) + " mm 时 " + chosen.formula() + " = " + area(chosen.value()) +
                  " mm² ≥ " + figure(s.Asv) + " mm²，取 d = " + figure(chosen.diameter) + " mm。";
    else
        search += "程序取上限 d = " + figure(chosen.diameter) + " mm。";
    paragraph(search);
    paragraph("实配 D" + figure(chosen.diameter) + "@" + asRead(s.gja) + " 双肢 = " + chosen.formula() + " = " +
              area(chosen.value()) + " mm²" + (enough ? " ≥ " : " < ") + required + "。");
    if (!enough)
        caution("注意：弦杆附加箍筋 " + isolated(s.result.txt_asv) + " 的实配面积 " + area(chosen.value()) +
                " mm² 小于计算所需 " + figure(s.Asv) + " mm²，请调整截面或另行配筋。");
}

// Writes the steps for a large opening in the order in which they depend on each other: strengths,
// Vc, Av, Ad, Asv, and last the chord bars, which go by the diameter alone. The called methods
// write their own faults but return nothing, so the stage is tested again after each.
void Builder::design()
{
    section("四、配筋计算");
    lookedUp("fyv", s.fyv, "N/mm²", s.stirrupGrade.item);
    lookedUp("fyx", s.fyx, "N/mm²", s.inclinedBarGrade.item);
    stage = Stage::concreteShare;
    formula("Vc", "0.2·fc·b·h0·(1 − 1.61·d0/h)/(λ + 1.5)",
        "0.2×" + figure(s.fc) + "×" + given(s.b) + "×" + term(s.h0) + "×(1 − 1.61×" + given(s.d0) + "/" + given(s.h) +
            ")/(" + given(s.jkb) + " + 1.5)",
        figure(s.Vc), "N");
    if (faultedAt(Stage::concreteShare))
        return fault();
    verticalStirrups();
    // A range rather than one stage, because verticalStirrups spans three. A fault in a later
    // stage must pass, so that the following steps can report it.
    if (s.faultedAt != Stage::none && s.faultedAt <= Stage::stirrupCount)
        return;
    inclinedBars();
    if (faultedAt(Stage::inclinedBars))
        return;
    chordStirrups();
    if (faultedAt(Stage::chordStirrups))
        return;
    std::string rule;
    // The limits and bars come from the table the calculation provides. Only the first entry names
    // d0; the rest continue as "，≤ …".
    for (const calc::ChordBarsRow &row : calc::chordBars)
        rule += (rule.empty() ? "d0 ≤ " : "，≤ ") + figure(row.maxD0) + " 为" + std::string(row.bars);
    paragraph("As2.3 按孔径选配（" + rule + "，更大时" + std::string(calc::openingTooLargeForChordBars) +
              "）：d0 = " + asRead(s.d0) + " mm，" + isolated(s.result.txt_as23) + "。");
}

// Lists the result texts and closes with the verdict and the cautions. The verdict must be set and
// every other section written before this, or the conclusion would be incomplete.
void Builder::results()
{
    section("五、计算结果");
    Table table{{"项目", "结果"}, {}};
    for (const calc::ResultField &f : calc::resultFields) {
        if (f.shown)
            table.rows.push_back({std::string(f.caption), resultText(s.result.*f.text)});
    }
    add(std::move(table));
    paragraph("配筋写法：“2D12”为 2 根直径 12 mm 的钢筋，“D8@50”为直径 8 mm、间距 50 mm 的箍筋，前置数字为根数；"
              "“构造”表示按构造配筋；“(计算168)”为计算所需的钢筋面积 168 mm²，弦杆箍筋为一个间距内所需的面积。");
    // An empty S3 text leaves the sentence out.
    if (!s.result.txt_s3.empty())
        paragraph("相邻圆孔中心间距不应小于 S3 = " + s.result.txt_s3);
    add(doc.verdict);
    // Added directly rather than through caution, which would append to the very list this loop
    // walks.
    for (const std::string &text : cautions)
        add(Paragraph{text, true});
}

} // namespace

std::string programLine()
{
    return std::string(programName) + " " + std::string(programVersion);
}

// The rows of the title block. The member row can be left out, for a title block that does not
// belong to a single member.
std::vector<HeaderLine> headerLines(const Header &header, bool withMember)
{
    std::vector<HeaderLine> lines{{"工程名称", isolated(header.project)}};
    if (withMember)
        lines.push_back({"构件编号", isolated(header.member)});
    lines.push_back({"程序", programLine()});
    lines.push_back({"日期", header.date});
    return lines;
}

// Only the designer is known from the header; the empty names of the other two become blanks to
// sign by hand.
std::vector<SignOff> signOffLines(const Header &header)
{
    return {{"设计", isolated(header.designer)}, {"校对", ""}, {"审核", ""}};
}

// Puts the project and, if wanted, the member before the title, each followed by " · ". Empty
// parts are skipped together with their separator, so with no project or member the line is the
// title alone.
std::string runningHeader(const Header &header, bool withMember, std::string_view title)
{
    std::string line;
    // A null pointer stands for an unwanted member; the loop tests for it before it looks at the
    // text.
    for (const std::string *part : {&header.project, withMember ? &header.member : nullptr}) {
        if (part && !part->empty())
            line.append(isolated(*part)).append(" · ");
    }
    return line.append(title);
}

// Fills the document's fixed parts first, then has the Builder append the sections. The local doc
// refers to the Builder's own document, so what is set here is visible to its methods.
Document build(const calc::Steps &steps, const Header &header)
{
    Builder b{steps, {}, Stage::none, {}};
    Document &doc = b.doc;
    doc.title = title;
    doc.program = programLine();
    doc.header = headerLines(header, true);
    doc.signOff = signOffLines(header);
    doc.runningHeader = runningHeader(header, true, title);
    // A fault is looked at first, because an empty warning alone would read as a pass. It is set
    // before the sections because results repeats it.
    doc.verdict = steps.faultedAt != Stage::none
                      ? Verdict{false, "计算无法进行：" + faultCause(steps)}
                      : Verdict{steps.result.warning.empty(), "结论：" + verdict(steps.result)};

    b.basis();
    b.parameters();
    b.checks();
    // The kind alone is not enough: a run that faulted while classifying has no design to show.
    if (steps.kind == calc::OpeningKind::large && b.passed(Stage::openingKind))
        b.design();
    b.results();
    return doc;
}

} // namespace sheet
