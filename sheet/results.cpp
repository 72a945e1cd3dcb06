// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include "calc/fields.h"
#include "sheet/direction.h"

namespace sheet {

// Gives a run's outcome as plain text, where an empty warning means that the checks passed; the
// list has a line for each shown result field, then S3 even if empty, then the warning if any.
std::string verdict(const calc::Result &result)
{
    return result.warning.empty() ? std::string("满足") : result.warning;
}

std::string resultsAsText(const calc::Result &result)
{
    std::string text;
    for (const calc::ResultField &field : calc::resultFields) {
        if (field.shown)
            text.append(field.caption).append("：").append(isolated(result.*field.text)).append("\n");
    }
    text.append(smallestOpeningSpacingCaption).append("：").append(result.txt_s3).append("\n");
    if (!result.warning.empty())
        text.append("提示：").append(result.warning).append("\n");
    return text;
}

} // namespace sheet
