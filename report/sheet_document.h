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

// The same document not yet laid out (its page of no size), for a caller
// that gives it its pages at once (report/sheet_pages.h): a long document
// is not laid out first on a page it never has.
std::unique_ptr<QTextDocument> unlaidSheetTextDocument(const sheet::Document &sheet, DrawingForm drawings);

} // namespace report
