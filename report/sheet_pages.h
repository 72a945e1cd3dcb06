// SPDX-License-Identifier: MIT

#pragma once

// The sheet on paper: A4 pages, each after the first headed by the line that
// places a loose page (工程名称 · 构件编号 · 梁腹圆孔配筋计算书) and each with
// "第 n 页 共 m 页" at its foot, for a PDF writer and for a printer alike.
// Headings stay with what follows them, and a table that continues is a
// table a page, each headed by the header row, no row torn at a page foot.

#include "report/documents_apart.h"

#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QSizeF;
class QTextDocument;

namespace report {

// A4 upright, with the wider margin on the left for binding into a
// calculation book.
QPageLayout sheetPageLayout();

// A page of the sheet: a page of its document, or of a document that holds
// pages of a long table set apart from it (report/table_pages.h).
struct SheetPage {
    const QTextDocument *document;
    int page; // of that document, from 0
};

struct PagedSheet {
    std::vector<SheetPage> pages;          // in their order
    std::unique_ptr<DocumentsApart> apart; // none when nothing is set apart
};

// Lays the document out on pages of this size (layout pixels, 96 to the
// inch, margins excluded) by the rules above, the pages set apart on up to
// `threads` threads.
PagedSheet layOutSheetPages(QTextDocument &document, const QSizeF &page, int threads = 1);

// Lays the document out on the device's pages (their size and margins as
// the device has them) and paints every page. False when the device could
// not be painted on.
bool paintSheetPages(QTextDocument &document, QPagedPaintDevice &device, const QString &runningHeader, int threads = 1);

} // namespace report
