// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet as OpenDocument text (.odt), which LibreOffice, WPS
// and Word open: A4 with the sheet's margins, the running head from the
// second page on and "第 n 页 共 m 页" at the foot of every page, named
// styles in the sheet's Chinese face (its Asian font properties set, which
// word processors use for Chinese text), tables with fitted columns whose
// head repeats on every page, the drawings as pictures at print resolution.
// The same sheet always gives the same bytes.

#include "sheet/sheet.h"

#include <optional>
#include <string>

namespace report {

// The file's bytes; empty when it could not be made.
std::optional<std::string> sheetOdt(const sheet::Document &sheet);

} // namespace report
