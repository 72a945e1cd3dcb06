// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

#include <string>
#include <string_view>

namespace sheet {
namespace {

std::string valueOf(const Document &doc, std::string_view label)
{
    for (const HeaderLine &line : doc.header) {
        if (line.label == label)
            return line.value;
    }
    return {};
}

} // namespace

std::string runningHeader(const Document &doc)
{
    std::string line;
    for (const std::string &part : {valueOf(doc, "工程名称"), valueOf(doc, "构件编号"), doc.title}) {
        if (!part.empty())
            line += (line.empty() ? "" : " · ") + part;
    }
    return line;
}

} // namespace sheet
