// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet as a QTextDocument, from the sheet's HTML: one
// document that the dialog shows and that is printed, written as PDF and
// written as ODT.

#include "sheet/sheet.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace report {

enum class DrawingForm {
    Vectors,  // painted from the element tables wherever the document is drawn
    Pictures, // pictures at print resolution, for writers that store pictures
};

// The sheet's HTML with its drawings embedded the way the Qt renderings
// paint them.
QString sheetHtml(const sheet::Document &sheet);

// The sheet in its typeface, drawings in the given form.
std::unique_ptr<QTextDocument> sheetTextDocument(const sheet::Document &sheet, DrawingForm drawings);

} // namespace report
