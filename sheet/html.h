// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet as one HTML document (UTF-8): simple enough for Qt's
// rich-text subset (QTextDocument) and good in a browser, with a print style
// for A4. Every text the user typed is escaped.

#include "sheet/sheet.h"

#include <functional>
#include <string>
#include <string_view>

namespace sheet {

// How a renderer embeds a drawing: given the drawing's name and its size in
// panel pixels, the HTML to put there.
using DrawingEmbed = std::function<std::string(std::string_view name, int width, int height)>;

// Where there is no embed or it gives nothing, the drawing of this run's
// opening stands inline as SVG and any other becomes
// <img src="drawing:NAME" width height alt>.
std::string toHtml(const Document &doc, const DrawingEmbed &embed = {});

// Text with &, <, >, " and ' escaped for HTML.
std::string escapeHtml(std::string_view text);

} // namespace sheet
