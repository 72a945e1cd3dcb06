// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/chord_bars.h"
#include "calc/fields.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "sheet/fault.h"
#include "sheet/version.h"

#include <span>
#include <string>
#include <utility>

namespace sheet {
namespace {

using calc::Stage;
using calc::Steps;

constexpr std::string_view title = "梁腹圆孔配筋计算书";
constexpr std::string_view programName = "梁腹圆孔配筋计算";

// A number as the run read it from a text: every digit it holds, as the
// result texts would write it.
std::string asRead(double x)
{
    return calc::numberToText(x, ".");
}

// The value column of a list read by its index: the text shown and which item
// the calculation took, and how.
std::string listValue(const std::string &text, const calc::ListReading &reading, const calc::InputField &list)
{
    const std::string item(reading.item);
    switch (reading.choice) {
    case calc::ListChoice::picked:
        return text == item ? text + "（选取）" : text + "（选取 " + item + "）";
    case calc::ListChoice::typedItem:
        return text + "（键入，与列表项相同）";
    case calc::ListChoice::startUp:
        break;
    }
    if (text == list.startUpText)
        return text == item ? text + "（初始选项）" : text + "（初始选项，按 " + item + " 计算）";
    return text + "（非列表项，按 " + item + " 计算）";
}

// The value column of a number field: the number read, and the text typed
// when it is not just that number.
std::string numberValue(const std::string &typed, double read)
{
    std::string value = asRead(read);
    if (typed != value)
        value += "（输入“" + typed + "”）";
    return value;
}

// The grades of a strength table with their strengths: "C10 5、C15 7.5、…".
std::string strengthList(std::span<const calc::StrengthRow> table)
{
    std::string list;
    for (const calc::StrengthRow &row : table) {
        if (row.index >= 0)
            list += (list.empty() ? "" : "、") + std::string(row.item) + " " + figure(row.strength);
    }
    return list;
}

// A result text as the window shows it; an empty field as a dash.
std::string resultText(const std::string &text)
{
    return text.empty() ? std::string("—") : text;
}

struct Builder {
    const Steps &s;
    Document doc;
    Stage stage = Stage::none; // of the formulas being written

    void section(std::string title) { doc.sections.push_back({std::move(title), {}}); }
    void add(Block block) { doc.sections.back().blocks.push_back(std::move(block)); }
    void paragraph(std::string text) { add(Paragraph{std::move(text)}); }
    void formula(std::string symbol,
        std::string formula,
        std::string values,
        double result,
        std::string unit,
        std::string note = {})
    {
        formulaWritten(
            std::move(symbol), std::move(formula), std::move(values), figure(result), std::move(unit), std::move(note));
    }
    void formulaWritten(std::string symbol,
        std::string formula,
        std::string values,
        std::string result,
        std::string unit,
        std::string note = {})
    {
        // From the faulted operation on, the run computed with zeros.
        if (s.faultedAt == stage && stage != Stage::none)
            add(Formula{std::move(symbol), std::move(formula), {}, {}, std::move(unit), std::move(note)});
        else
            add(Formula{std::move(symbol), std::move(formula), std::move(values), std::move(result), std::move(unit),
                std::move(note)});
    }
    // A value looked up in a table, with the row it came from.
    void lookedUp(std::string symbol, double value, std::string unit, std::string_view row)
    {
        formula(std::move(symbol), {}, {}, value, std::move(unit), std::string(row));
    }
    void verdict(bool satisfied, std::string text)
    {
        text += satisfied ? "，满足" : "，不满足";
        add(Verdict{satisfied, std::move(text)});
    }

    bool faultedAt(Stage stage) const { return s.faultedAt == stage; }
    // The run went past this stage without faulting there or before.
    bool passed(Stage stage) const { return s.reached > stage && (s.faultedAt == Stage::none || s.faultedAt > stage); }

    // The failed run's warning as the sheet's last word on the check.
    void warning() { add(Verdict{false, s.result.warning}); }
    void fault() { add(Verdict{false, "计算无法进行：" + faultCause(s)}); }

    void basis();
    void parameters();
    void checks();
    void design();
    void results();
};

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
    paragraph("材料强度设计值采用已废止的《混凝土结构设计规范》GBJ 10-89 的表值（混凝土 fc：" +
              strengthList(calc::concreteStrengths) + " N/mm²；钢筋 fy：" + strengthList(calc::stirrupSteelStrengths) +
              " N/mm²）。");
    Table materials{{"材料", "等级", "强度设计值", "单位"}, {}};
    materials.rows.push_back({"混凝土 fc", std::string(s.concrete.item), figure(s.fc), "N/mm²"});
    if (passed(Stage::openingKind) && s.kind == calc::OpeningKind::large) {
        materials.rows.push_back({"附加箍筋 fyv", std::string(s.stirrupGrade.item), figure(s.fyv), "N/mm²"});
        materials.rows.push_back({"附加斜筋 fyx", std::string(s.inclinedBarGrade.item), figure(s.fyx), "N/mm²"});
    }
    add(std::move(materials));
    paragraph(
        "数值写法：整数照录；非整数取四位有效数字，至少保留一位小数；计算结果的文字与程序窗口显示的完全相同。长度 mm，"
        "剪力 kN，力 N，强度 N/mm²，面积 mm²。");
}

void Builder::parameters()
{
    section("二、计算参数");
    Table table{{"项目", "符号", "取值", "单位"}, {}};
    for (const calc::InputField &f : calc::inputFields) {
        const std::string &typed = s.input.*f.text;
        std::string value;
        if (f.reading)
            value = listValue(typed, s.*f.reading, f);
        else if (s.reached < f.readAt)
            value = typed + "（未读取：计算在此之前停止）";
        else if (s.unreadableField == f.name)
            value = typed + "（数值太大，无法读取）";
        else
            value = numberValue(typed, s.*f.read);
        table.rows.push_back({std::string(f.itemName()), std::string(f.symbol), value, std::string(f.unit)});
    }
    add(std::move(table));
    if (s.faultedAt == Stage::reading)
        return;
    stage = Stage::depths;
    formula("h0", "h − as", asRead(s.h) + " − " + asRead(s.bhc), s.h0, "mm");
    formula("hc0", "hc − as", asRead(s.hc) + " − " + asRead(s.bhc), s.hc0, "mm");
    if (s.faultedAt == Stage::depths)
        return;
    lookedUp("fc", s.fc, "N/mm²", s.concrete.item);
}

void Builder::checks()
{
    section("三、验算");
    if (s.faultedAt != Stage::none && s.faultedAt < Stage::sectionCheck)
        return fault();
    paragraph("1. 截面验算（扣除孔洞后的截面）");
    stage = Stage::sectionCheck;
    formula("b·(h0 − d0)", "", figure(s.b) + " × (" + figure(s.h0) + " − " + figure(s.d0) + ")", s.netSection, "mm²");
    formulaWritten("截面比", "Int(V ÷ (b·(h0 − d0) × fc) × 100000) ÷ 100",
        "Int(" + figure(s.v) + " ÷ (" + figure(s.netSection) + " × " + figure(s.fc) + ") × 100000) ÷ 100 = Int(" +
            figure(s.scaledQuotient) + ") ÷ 100",
        sectionRatioFigure(s.sectionRatio), "");
    if (faultedAt(Stage::sectionCheck))
        return fault();
    verdict(s.sectionPasses, "截面比 " + sectionRatioFigure(s.sectionRatio) + (s.sectionPasses ? " ≤ " : " > ") +
                                 figure(Steps::sectionRatioLimit));
    if (!s.sectionPasses)
        return warning();

    paragraph("2. 附加箍筋间距验算（s < hc0/2）");
    if (faultedAt(Stage::spacingCheck))
        return fault();
    stage = Stage::spacingCheck;
    formula("hc0/2", "", figure(s.hc0) + " ÷ 2", s.spacingLimit, "mm");
    verdict(
        s.spacingPasses, "s = " + figure(s.gja) + (s.spacingPasses ? " < " : " ≥ ") + figure(s.spacingLimit) + " mm");
    if (!s.spacingPasses)
        return warning();

    paragraph("3. 孔洞位置验算（" + std::string(s.zone.item) + "）");
    stage = Stage::positionCheck;
    formula("d0,max", figure(s.maxDiameterShare) + "h", figure(s.maxDiameterShare) + " × " + figure(s.h), s.maxDiameter,
        "mm");
    verdict(s.diameterFits, "d0 = " + figure(s.d0) + (s.diameterFits ? " ≤ " : " > ") + figure(s.maxDiameter) + " mm");
    if (!s.diameterFits)
        return warning();
    formula("hc,min", figure(s.minChordShare) + "h", figure(s.minChordShare) + " × " + figure(s.h), s.minChord, "mm");
    verdict(
        s.chordDeepEnough, "hc = " + figure(s.hc) + (s.chordDeepEnough ? " ≥ " : " < ") + figure(s.minChord) + " mm");
    if (!s.chordDeepEnough)
        return warning();
    formula("S3", figure(s.s3Factor) + "·d0", figure(s.s3Factor) + " × " + figure(s.d0), s.S3, "mm");
    paragraph("相邻圆孔中心间距不应小于 S3。");
    if (faultedAt(Stage::positionCheck))
        return fault();

    paragraph("4. 孔洞类别");
    stage = Stage::openingKind;
    formula("h/10", "", figure(s.h) + " ÷ 10", s.tenthOfDepth, "mm");
    formula("h/5", "", figure(s.h) + " ÷ 5", s.fifthOfDepth, "mm");
    const std::string d0 = "d0 = " + figure(s.d0);
    switch (s.kind) {
    case calc::OpeningKind::small:
        paragraph(d0 + " < 100 且 < h/10 = " + figure(s.tenthOfDepth) +
                  "：小孔，附加垂直箍筋、斜筋、弦杆箍筋和弦杆纵筋均无需配筋，"
                  "不设附加垂直箍筋区域 C。");
        break;
    case calc::OpeningKind::medium:
        paragraph(d0 + " < 150 且 < h/5 = " + figure(s.fifthOfDepth) +
                  "（而非小孔）：中孔，不作配筋计算，附加垂直箍筋、斜筋、弦杆附加箍筋和弦杆附加纵筋取固定的构造配筋"
                  "（见计算结果；两项箍筋均为 I级，与所选箍筋级别无关），不设附加垂直箍筋区域 C。");
        break;
    case calc::OpeningKind::large:
    case calc::OpeningKind::notReached:
        paragraph(d0 + "，不满足小孔（d0 < 100 且 < h/10）和中孔（d0 < 150 且 < h/5）的条件：大孔，按第四节计算配筋。");
        break;
    }
}

void Builder::design()
{
    section("四、配筋计算");
    lookedUp("fyv", s.fyv, "N/mm²", s.stirrupGrade.item);
    lookedUp("fyx", s.fyx, "N/mm²", s.inclinedBarGrade.item);
    stage = Stage::concreteShare;
    formula("Vc", "0.2 × b × h0 × fc × (1 − 1.61 × d0 ÷ h) ÷ (λ + 1.5)",
        "0.2 × " + figure(s.b) + " × " + figure(s.h0) + " × " + figure(s.fc) + " × (1 − 1.61 × " + figure(s.d0) +
            " ÷ " + figure(s.h) + ") ÷ (" + figure(s.jkb) + " + 1.5) = " + figure(s.concreteTerm) + " × " +
            figure(s.openingFactor) + " ÷ (" + figure(s.jkb) + " + 1.5)",
        s.Vc, "N");
    if (faultedAt(Stage::concreteShare))
        return fault();
    stage = Stage::verticalStirrups;
    formula("Av", "Int((1000V − Vc) ÷ 2 ÷ (fyv + 2·fyv·sin45°) + 0.5)",
        "Int((" + figure(s.shearN) + " − " + figure(s.Vc) + ") ÷ 2 ÷ (" + figure(s.fyv) + " + 2 × " + figure(s.fyv) +
            " × " + figure(s.sine1) + ") + 0.5) = Int(" + figure(s.avQuotient) + " + 0.5)",
        s.Av, "mm²");
    if (faultedAt(Stage::verticalStirrups))
        return fault();
    stage = Stage::stirrupZone;
    formula("C", "d0 ÷ 2 + hc", figure(s.d0) + " ÷ 2 + " + figure(s.hc), s.C, "mm");
    if (faultedAt(Stage::stirrupZone))
        return fault();
    if (s.avDetailing) {
        paragraph("Av = " + figure(s.Av) + " < 2 × 0.785 × 8² = 100.48 mm²：按构造配置附加垂直箍筋 " + s.result.txt_av +
                  "。");
    } else {
        stage = Stage::stirrupCount;
        formula("nv", "Int(Av ÷ 0.785 ÷ d² + 1)", "Int(" + figure(s.Av) + " ÷ 0.785 ÷ " + figure(s.dczg) + "² + 1)",
            s.nv, "根");
        if (faultedAt(Stage::stirrupCount))
            return fault();
        paragraph("附加垂直箍筋：" + s.result.txt_av + "。");
    }
    stage = Stage::inclinedBars;
    formula("Ad", "Int(2 × fyv × Av ÷ fyx)",
        "Int(2 × " + figure(s.fyv) + " × " + figure(s.Av) + " ÷ " + figure(s.fyx) + ")", s.Ad, "mm²");
    if (faultedAt(Stage::inclinedBars))
        return fault();
    if (s.adDetailing) {
        paragraph("Ad = " + figure(s.Ad) + " < 2 × 0.785 × 12² = 226.08 mm²：按构造配置附加倾斜钢筋 " +
                  s.result.txt_ad + "。");
    } else {
        std::string search = "两根钢筋面积不小于 Ad 的最小直径 dd，Int(2 × 0.785 × d² ÷ Ad)：";
        for (std::size_t i = 0; i < s.ddQuotients.size(); ++i)
            search += (i ? "，d = " : "d = ") + std::to_string(12 + 2 * i) + " 得 " + figure(s.ddQuotients[i]);
        paragraph(search + "（为 0 者不足）。");
        formula("dd", "", "", s.dd, "mm");
        paragraph("附加倾斜钢筋：" + s.result.txt_ad + "。");
    }
    stage = Stage::chordStirrups;
    formula("vsx", "0.8 × V", "0.8 × " + figure(s.v), s.vsx, "kN");
    formula("Asv", "Int((1000·vsx − 0.1 × b × hc0 × fc − Ad × fyx × sin45°) ÷ 1.25 ÷ hc0 ÷ fyv × s + 0.5)",
        "Int((" + figure(s.chordShearN) + " − " + figure(s.chordConcrete) + " − " + figure(s.Ad) + " × " +
            figure(s.fyx) + " × " + figure(s.sine2) + ") ÷ 1.25 ÷ " + figure(s.hc0) + " ÷ " + figure(s.fyv) + " × " +
            figure(s.gja) + " + 0.5) = Int(" + figure(s.asvQuotient) + " + 0.5)",
        s.Asv, "mm²");
    if (faultedAt(Stage::chordStirrups))
        return fault();
    if (s.asvDetailing) {
        paragraph("Asv = " + figure(s.Asv) + " < 2 × 0.785 × 6² = 56.52 mm²：按构造配置弦杆附加箍筋 " +
                  s.result.txt_asv + "。");
    } else {
        std::string search = "两根钢筋面积不小于 Asv 的最小直径 dsv，Int(2 × 0.785 × d² ÷ Asv)：";
        for (std::size_t i = 0; i < s.dsvQuotients.size(); ++i)
            search += (i ? "，d = " : "d = ") + std::to_string(6 + 2 * i) + " 得 " + figure(s.dsvQuotients[i]);
        paragraph(search + "（为 0 者不足）。");
        formula("dsv", "", "", s.dsv, "mm");
        paragraph("弦杆附加箍筋：" + s.result.txt_asv + "。");
    }
    std::string rule;
    for (const calc::ChordBarsRow &row : calc::chordBars)
        rule += (rule.empty() ? "d0 ≤ " : "，≤ ") + figure(row.maxD0) + " 为" + std::string(row.bars);
    paragraph("As2.3 按孔径选配（" + rule + "，更大时" + std::string(calc::openingTooLargeForChordBars) +
              "）：d0 = " + figure(s.d0) + " mm，" + s.result.txt_as23 + "。");
}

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
    if (!s.result.txt_s3.empty())
        paragraph("相邻圆孔中心间距不应小于 S3 = " + s.result.txt_s3);
    add(doc.verdict);
    add(Drawing{
        std::string(oneOpeningDrawing), oneOpeningDrawingWidth, oneOpeningDrawingHeight, "图 a) 孔洞周围附加钢筋示意"});
}

} // namespace

std::string programLine()
{
    return std::string(programName) + " " + std::string(programVersion);
}

std::vector<HeaderLine> headerLines(const Header &header, bool withMember)
{
    std::vector<HeaderLine> lines;
    const auto given = [&lines](std::string_view label, const std::string &value) {
        if (!value.empty())
            lines.push_back({std::string(label), value});
    };
    given("工程名称", header.project);
    if (withMember)
        given("构件编号", header.member);
    given("计算人", header.designer);
    lines.push_back({"校对", ""});
    if (!header.date.empty())
        lines.push_back({"日期", header.date});
    return lines;
}

Document build(const calc::Steps &steps, const Header &header)
{
    Builder b{steps, {}};
    Document &doc = b.doc;
    doc.title = title;
    doc.program = programLine();
    doc.header = headerLines(header, true);
    doc.verdict = steps.faultedAt != Stage::none
                      ? Verdict{false, "计算无法进行：" + faultCause(steps)}
                      : Verdict{steps.result.warning.empty(), "结论：" + verdict(steps.result)};

    b.basis();
    b.parameters();
    b.checks();
    if (steps.kind == calc::OpeningKind::large && b.passed(Stage::openingKind))
        b.design();
    b.results();
    return doc;
}

} // namespace sheet
