// SPDX-License-Identifier: MIT

// The summary sheet of a table: every row in the order of the table, its
// results and its verdict, and the count of those that fail.

#include "sheet/summary.h"

#include "calc/calculation.h"
#include "sheet/html.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace sheet {
namespace {

// Checks the document summary() makes, and the HTML toHtml() makes of it, against exact texts. The
// first three tests start from threeOpenings(): a row that passes, one the calculation warns about
// and one that carries only a reading error, so the expected cells and counts depend on that
// order. tableOf() finds the table to compare. The last test builds its own row, with a control
// character in its input.
std::vector<SummaryRow> threeOpenings()
{
    calc::Calculation calculation;
    calc::Input input = calc::Input::startUp();
    // Each row must keep its own input and result: the same input is changed and run again below,
    // yet the first row must still show 200 and the second 204.76.
    std::vector<SummaryRow> rows{{2, "KL1", calculation.run(input), input}};
    input.txt_v = "204.76";
    rows.push_back({3, "<b>KL2</b>", calculation.run(input), input});
    calc::Result unread;
    unread.warning = "第4行：引号没有闭合";
    rows.push_back({4, "KL3", unread});
    return rows;
}

// The result refers into doc, so doc must outlive it. Only the first section is searched; without
// a table there the throw fails the test.
const Table &tableOf(const Document &doc)
{
    for (const Block &block : doc.sections.at(0).blocks)
        if (const auto *table = std::get_if<Table>(&block))
            return *table;
    throw std::logic_error("no table");
}

TEST(Summary, ListsEveryRowWithItsResultsAndVerdict)
{
    const Document doc = summary(threeOpenings(), {"某工程", "ignored", "张三", "2026-12-18"});
    const Table &table = tableOf(doc);
    EXPECT_EQ(
        table.head, (std::vector<std::string>{"行号", "编号", "b×h (mm)", "砼强度", "d0 (mm)", "V (kN)", "孔洞位置",
                        "孔洞单侧附加垂直箍筋(Av)", "孔洞单侧附加倾斜钢筋(Ad)", "孔洞上下弦杆附加箍筋(Asv)",
                        "孔洞上下弦杆附加纵筋(As2.3)", "附加垂直箍筋区域(C)", "结论"}));
    // Ends the test on a wrong count, as the checks below index the rows.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0],
        (std::vector<std::string>{"2", "KL1", "250×500", "C20", "150", "200", "梁跨中1/3区域", "3D10@50(计算168)",
            "2D14(计算227)", "D8@50(计算80)", "构造选配2D12,但注意不得小于梁受压区纵向钢筋As1", "275mm", "满足"}));
    EXPECT_EQ(table.rows[1].at(5), "204.76");
    EXPECT_EQ(table.rows[1].back(), "注意!!!：d0太大,请调整截面");
    // A row that could not be read has no inputs to show.
    EXPECT_EQ(table.rows[2].at(2), "—");
    EXPECT_EQ(table.rows[2].back(), "第4行：引号没有闭合");
    EXPECT_FALSE(doc.verdict.satisfied);
    // One of the three rows passes; the warned row and the unread one both count, giving 2.
    EXPECT_EQ(doc.verdict.text, "结论：2 个开孔不满足，见上表");
    EXPECT_EQ(doc.header.front().value, "某工程");
    EXPECT_EQ(doc.signOff.front().name, "张三");
    EXPECT_EQ(doc.runningHeader, "某工程 · 梁腹圆孔配筋计算汇总表");
    EXPECT_EQ(doc.orientation, Orientation::landscape);
    EXPECT_NE(toHtml(doc).find("@page { size: A4 landscape; }"), std::string::npos);
}

TEST(Summary, AllSatisfiedSaysSo)
{
    std::vector<SummaryRow> rows = threeOpenings();
    // Keeps only the first row, the one that passes.
    rows.resize(1);
    const Document doc = summary(rows, {});
    EXPECT_TRUE(doc.verdict.satisfied);
    EXPECT_EQ(doc.verdict.text, "结论：全部满足");
}

TEST(Summary, ItsHtmlEscapesTheLabels)
{
    const std::string html = toHtml(summary(threeOpenings(), {}));
    EXPECT_NE(html.find("&lt;b&gt;KL2&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>KL2</b>"), std::string::npos);
}

// A direction control in a label or a typed input stays inside its isolate.
TEST(Summary, TypedDirectionControlsStayIsolated)
{
    const std::string override = "\u202E", fsi = "\u2068", pdi = "\u2069";
    calc::Calculation calculation;
    calc::Input input = calc::Input::startUp();
    input.txt_b = "250" + override;
    const Document doc = summary({{2, "KL" + override, calculation.run(input), input}}, {"楼" + override, "", "", ""});
    const std::vector<std::string> &row = tableOf(doc).rows.at(0);
    EXPECT_EQ(row.at(1), fsi + "KL" + override + pdi);
    // The isolate closes before the ×, so the override cannot reorder the 500, which has no
    // control character and gets no isolate.
    EXPECT_EQ(row.at(2), fsi + "250" + override + pdi + "×500");
    EXPECT_EQ(doc.runningHeader, fsi + "楼" + override + pdi + " · 梁腹圆孔配筋计算汇总表");
}

} // namespace
} // namespace sheet
