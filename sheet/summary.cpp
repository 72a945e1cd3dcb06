// SPDX-License-Identifier: MIT

#include "sheet/summary.h"

#include "calc/fields.h"
#include "sheet/direction.h"

#include <string_view>

namespace sheet {
namespace {

// The inputs that identify an opening, as typed in its row.
struct IdentifyingInput {
    std::string_view head;
    // A plain function pointer suffices because the lambdas below capture nothing, and it lets the
    // whole table be constexpr.
    std::string (*text)(const calc::Input &);
};

// Both the head and the rows are filled by walking this array, so an entry added here gets its
// heading and its cell in the same column.
constexpr IdentifyingInput identifyingInputs[] = {
    {"b×h (mm)", [](const calc::Input &in) { return isolated(in.txt_b) + "×" + isolated(in.txt_h); }},
    {"砼强度", [](const calc::Input &in) { return isolated(in.Cmb_Hnt); }},
    {"d0 (mm)", [](const calc::Input &in) { return isolated(in.txt_d0); }},
    {"V (kN)", [](const calc::Input &in) { return isolated(in.txt_v); }},
    {"孔洞位置", [](const calc::Input &in) { return isolated(in.cmb_kwz); }},
};

} // namespace

// Rows and members keep the order the caller gives; nothing is sorted here.
Document summary(const std::vector<SummaryRow> &rows, const Header &header, const std::vector<MemberSummary> &members)
{
    Document doc;
    doc.title = "梁腹圆孔配筋计算汇总表";
    doc.program = programLine();
    doc.header = headerLines(header, false);
    doc.signOff = signOffLines(header);
    // Reads doc.title, so the title must be set before this line.
    doc.runningHeader = runningHeader(header, false, doc.title);
    doc.orientation = Orientation::landscape;

    Table table;
    // The columns come in the order line, label, inputs, shown results, verdict; the row loop
    // below must append its cells in that same order.
    table.head = {"行号", "编号"};
    for (const IdentifyingInput &input : identifyingInputs)
        table.head.emplace_back(input.head);
    for (const calc::ResultField &field : calc::resultFields)
        if (field.shown)
            table.head.emplace_back(field.caption);
    table.head.emplace_back("结论");

    std::size_t failed = 0;
    for (const SummaryRow &row : rows) {
        std::vector<std::string> cells{std::to_string(row.line), isolated(row.label)};
        // A row without an input still gets a dash in each of these columns, so the later cells
        // stay under their headings.
        for (const IdentifyingInput &input : identifyingInputs)
            cells.push_back(row.input ? input.text(*row.input) : std::string("—"));
        // The same shown filter as for the head; if the two differed, the cells would shift
        // against the captions.
        for (const calc::ResultField &field : calc::resultFields)
            if (field.shown)
                cells.push_back(isolated(row.result.*field.text));
        cells.push_back(verdict(row.result));
        // Adds 1 for a row with a warning, the same test by which verdict() words the last cell,
        // so the count agrees with that column.
        failed += !row.result.warning.empty();
        table.rows.push_back(std::move(cells));
    }

    Section section{"开孔验算汇总", {}};
    // Each row adds at most 1 to failed, so the subtraction cannot wrap: 5 rows with 2 warnings
    // give 3 满足 and 2 不满足.
    section.blocks.emplace_back(
        Paragraph{"共 " + std::to_string(rows.size()) + " 个开孔，其中 " + std::to_string(rows.size() - failed) +
                  " 个满足，" + std::to_string(failed) + " 个不满足。各开孔的计算书见同一目录中以行号命名的文件。"});
    section.blocks.emplace_back(std::move(table));
    doc.sections.push_back(std::move(section));
    // Without members the sheet ends after the opening table, with no empty spacing section.
    if (!members.empty()) {
        Table spacing;
        spacing.head = {"构件", "孔洞数", "检查了孔距的", "孔距不满足的"};
        for (const MemberSummary &member : members)
            spacing.rows.push_back({isolated(member.member), std::to_string(member.openings),
                std::to_string(member.checked), std::to_string(member.failing)});
        Section bymember{"各构件的孔距",
            {Paragraph{"同一构件的孔洞按孔中心位置排序，相邻孔洞中心距应不小于两者中较大的相邻圆孔间距(S3)。"}}};
        bymember.blocks.emplace_back(std::move(spacing));
        doc.sections.push_back(std::move(bymember));
    }
    // Rests on the row warnings alone; the members' failing counts appear in their table but do
    // not enter here.
    doc.verdict = failed == 0 ? Verdict{true, "结论：全部满足"}
                              : Verdict{false, "结论：" + std::to_string(failed) + " 个开孔不满足，见上表"};
    return doc;
}

} // namespace sheet
