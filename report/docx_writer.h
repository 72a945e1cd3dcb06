// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet as an Office Open XML word-processing file (.docx),
// as Word and WPS keep calculation books: A4 with the sheet's margins, named
// styles in the sheet's Chinese face, tables with fitted columns whose head
// repeats on every page, the drawings as pictures at print resolution, the
// running head and the page numbers, and the title, project and author among
// the file's properties. The same sheet always gives the same bytes.

#include "sheet/sheet.h"

#include <optional>
#include <string>

namespace report {

// The file's bytes; empty when it could not be made.
std::optional<std::string> sheetDocx(const sheet::Document &sheet);

} // namespace report
