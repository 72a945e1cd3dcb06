// SPDX-License-Identifier: MIT

#pragma once

// A table of more rows than a page holds, set as a table a page: cut
// between rows where a page would end, each part after the first on a page
// of its own and headed by the table's header row, all parts with the whole
// table's column widths. So no row is torn across a page foot, and Qt, whose
// painting of one long table with a repeated header row grows with the
// square of its pages, paints a short table on each page instead.

#include "report/documents_apart.h"

#include <QTextCursor>

#include <functional>
#include <memory>

class QTextBlock;
class QTextDocument;
class QTextTable;
class QSizeF;

namespace report {

// The first block of a table's cell.
QTextBlock cellBlock(const QTextTable &table, int row, int column = 0);

// The middle of a long table set apart from its document: its parts a few
// pages to a document of their own, each such document ending with the
// block that begins the page after its last part, which is not its own.
struct PagesApart {
    std::unique_ptr<DocumentsApart> documents; // none without a middle
    // In the document, at the table's last part: the pages set apart go
    // before the page it begins.
    QTextCursor before;
};

// Cuts the document's first table, the document not yet laid out, that is
// surely longer than a page: each row at least lowestRow high. Each part is
// made to fit a page of the body's size, the first reckoned from where the
// table would begin if the pages before it were filled to the foot; a part
// that is still longer than its page, and any later table that continues,
// is left to the page rules, which know where it begins. The document is
// laid out once, whole, to measure the rows, and left unlaid again.
//
// Only the table's first part and its last stay in the document. The parts
// between are set apart, in documents set like this one, each laid out by
// layOut, on up to `threads` threads side by side: Qt lays out and paints a
// few short documents much faster than one long one.
PagesApart cutFirstLongTableIntoPages(QTextDocument &document,
    const QSizeF &body,
    double lowestRow,
    int threads,
    const std::function<void(QTextDocument &)> &layOut);

// Cuts a table of the document laid out on its pages that begins with
// roomOnFirstPage left on its page and continues on the next; false when
// every row but the header is too high for a page to share. The document is
// laid out twice: once to measure the rows, once on its pages.
bool cutContinuingTable(QTextDocument &document, QTextTable &table, double roomOnFirstPage);

} // namespace report
