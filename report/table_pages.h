// SPDX-License-Identifier: MIT

#pragma once

// A table of more rows than a page holds, set as a table a page: cut
// between rows where a page would end, each part after the first on a page
// of its own and headed by the table's header row, all parts with the whole
// table's column widths. So no row is torn across a page foot, and Qt, whose
// painting of one long table with a repeated header row grows with the
// square of its pages, paints a short table on each page instead.

class QTextDocument;
class QTextTable;
class QSizeF;

namespace report {

// Cuts the document's first table, the document not yet laid out, that is
// surely longer than a page: each row at least lowestRow high. Each part is
// made to fit a page of the body's size, the first reckoned from where the
// table would begin if the pages before it were filled to the foot; a part
// that is still longer than its page, and any later table that continues,
// is left to the page rules, which know where it begins. The document is
// laid out once, whole, to measure the rows, and left unlaid again.
void cutFirstLongTableIntoPages(QTextDocument &document, const QSizeF &body, double lowestRow);

// Cuts a table of the document laid out on its pages that begins with
// roomOnFirstPage left on its page and continues on the next; false when
// every row but the header is too high for a page to share. The document is
// laid out twice: once to measure the rows, once on its pages.
bool cutContinuingTable(QTextDocument &document, QTextTable &table, double roomOnFirstPage);

} // namespace report
