// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

namespace sheet {

std::string formulaLine(const Formula &f)
{
    std::string line = f.symbol;
    if (!f.formula.empty())
        line += " = " + f.formula;
    if (!f.values.empty())
        line += " = " + f.values;
    if (f.result.empty()) {
        line += " = 无法计算";
    } else {
        line += " = " + f.result;
        if (!f.unit.empty())
            line += " " + f.unit;
    }
    if (!f.note.empty())
        line += "（" + f.note + "）";
    return line;
}

} // namespace sheet
