// SPDX-License-Identifier: MIT

#include "sheet/sheet.h"

namespace sheet {

std::string runningHeader(const Document &doc)
{
    return doc.runningHeader;
}

} // namespace sheet
