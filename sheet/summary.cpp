// SPDX-License-Identifier: MIT

#include "sheet/summary.h"

#include "calc/fields.h"
#include "sheet/direction.h"

#include <string_view>

namespace sheet {

Document summary(const std::vector<SummaryRow> &rows, const Header &header)
{
    Document doc;
    doc.title = "梁腹圆孔配筋计算汇总表";
    doc.program = programLine();
    doc.header = headerLines(header, false);

    Table table;
    table.head = {"行号", "编号"};
    for (const calc::ResultField &field : calc::resultFields)
        if (field.shown)
            table.head.emplace_back(field.caption);
    table.head.emplace_back("结论");

    std::size_t failed = 0;
    for (const SummaryRow &row : rows) {
        std::vector<std::string> cells{std::to_string(row.line), isolated(row.label)};
        for (const calc::ResultField &field : calc::resultFields)
            if (field.shown)
                cells.push_back(isolated(row.result.*field.text));
        cells.push_back(verdict(row.result));
        failed += !row.result.warning.empty();
        table.rows.push_back(std::move(cells));
    }

    Section section{"开孔验算汇总", {}};
    section.blocks.emplace_back(
        Paragraph{"共 " + std::to_string(rows.size()) + " 个开孔，其中 " + std::to_string(rows.size() - failed) +
                  " 个满足，" + std::to_string(failed) + " 个不满足。各开孔的计算书见同一目录中以行号命名的文件。"});
    section.blocks.emplace_back(std::move(table));
    doc.sections.push_back(std::move(section));
    doc.verdict = failed == 0 ? Verdict{true, "结论：全部满足"}
                              : Verdict{false, "结论：" + std::to_string(failed) + " 个开孔不满足，见上表"};
    return doc;
}

} // namespace sheet
