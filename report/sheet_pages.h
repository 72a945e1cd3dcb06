// SPDX-License-Identifier: MIT

#pragma once

// The sheet on paper: A4 pages with the page number under each, for a PDF
// writer and for a printer alike.

#include <QPageLayout>

class QPagedPaintDevice;
class QTextDocument;

namespace report {

// A4 upright, with the wider margin on the left for binding into a
// calculation book.
QPageLayout sheetPageLayout();

// Lays the document out on the device's pages (their size and margins as
// the device has them) and paints every page. False when the device could
// not be painted on.
bool paintSheetPages(QTextDocument &document, QPagedPaintDevice &device);

} // namespace report
