// SPDX-License-Identifier: MIT

#pragma once

// Names of the calculation sheets written for a table: the row's line number
// and its label, "0002-KL1.pdf" (or .docx, .odt). A label is a member's name as an engineer
// typed it, never a path: characters a file name cannot hold on Linux or
// Windows (/ \ < > : " | ? * NUL and control characters) and leading dots
// become "_", and it is cut to a length every file system takes. The line
// number alone keeps two rows apart, whatever their labels.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// extension without its dot: "pdf", "docx", "odt".
std::string sheetFileName(std::size_t line, std::string_view label, std::string_view extension = "pdf");

// The summary sheet's name, "0000-汇总.pdf", first among the sheets.
std::string summarySheetFileName(std::string_view extension);

// The label as a part of a file name; at most maxBytes bytes of UTF-8.
std::string safeFileNamePart(std::string_view label, std::size_t maxBytes = 120);

} // namespace cli
