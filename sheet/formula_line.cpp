// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

namespace sheet {

// Joins the parts as symbol = formula = values = result, leaving out empty ones; an empty result
// ends the line at "无法计算", so no unit, rule or note follows it.
std::string formulaLine(const Formula &f)
{
    std::string line = f.symbol;
    if (!f.formula.empty())
        line += " = " + f.formula;
    if (!f.values.empty())
        line += " = " + f.values;
    if (f.result.empty())
        return line + " = 无法计算";
    line += " = " + f.result;
    if (!f.unit.empty())
        line += " " + f.unit;
    if (!f.rule.empty()) {
        line += "，" + f.rule + "为 " + f.ruled;
        if (!f.unit.empty())
            line += " " + f.unit;
    }
    if (!f.note.empty())
        line += "（" + f.note + "）";
    return line;
}

} // namespace sheet
