// SPDX-License-Identifier: MIT

#pragma once

// What the two word-processor files of the sheet (DOCX, ODT) share: texts
// made fit for XML, the widths of a table's columns fitted to what they hold,
// and the texts that stand around the sheet's body.

#include "sheet/sheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace report {

// Text escaped for an XML element or attribute. Control characters, which
// XML cannot carry and no one typed on purpose, are left out; tabs and line
// breaks stay, for the writer to turn into its own marks.
std::string xmlText(std::string_view text);

// The widths of a table's columns in points, at most available altogether:
// each column as wide as its widest text on one line, at fontSize points,
// with room for the cell's padding; when they do not fit, the narrow columns
// keep their width and the wide ones share the rest in proportion, so that
// only long texts wrap. Character widths are estimated, not measured, so that
// the file is the same on every machine: a Chinese character takes a full
// square, other characters a little over half of one.
std::vector<double> fittedColumnWidths(const sheet::Table &table, double fontSize, double available);

// The same for the sheet's header block of label and value.
sheet::Table headerBlockTable(const sheet::Document &document);

// The line every page but the first carries at its head: the project, the
// member and the sheet's title, those that are given, joined by " · ".
std::string runningHeader(const sheet::Document &document);

// The name on the sign-off block's 设计 line, "" when none is printed.
std::string designer(const sheet::Document &document);

// The value of a header line with the given label, or empty.
std::string headerValue(const sheet::Document &document, std::string_view label);

// An empty header value: a line to sign by hand.
inline constexpr std::string_view lineToSign = "______________________";

} // namespace report
