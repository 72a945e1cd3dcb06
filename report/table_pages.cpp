// SPDX-License-Identifier: MIT

#include "report/table_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace report {
namespace {

// A page this high has no page break in any sheet (the summary of some
// 400,000 openings), and is inside the range of Qt's fixed-point layout
// (2^31 / 64 pixels).
constexpr double unboundedHeight = 3e7;

// Room a part leaves at its page foot beyond its rows: the table's bottom
// edge, and on the next page the low block that begins it.
constexpr double footRoom = 6;

QTextBlock cellBlock(const QTextTable &table, int row, int column = 0)
{
    return table.cellAt(row, column).firstCursorPosition().block();
}

// How Qt places a cell's first block: at the cell's left edge and the row's
// top, as wide as the cell's text and as high as its lines, a cell's
// padding and borders beyond that alike in every cell of the table.
QRectF blockRect(const QTextDocument &document, const QTextBlock &block)
{
    return document.documentLayout()->blockBoundingRect(block);
}

// How high the text of a row's highest cell stands, from the row's top.
double textHeight(const QTextDocument &document, const QTextTable &table, int row)
{
    double bottom = 0;
    for (int column = 0; column < table.columns(); ++column)
        bottom = std::max(bottom, blockRect(document, table.cellAt(row, column).lastCursorPosition().block()).bottom());
    return bottom - blockRect(document, cellBlock(table, row)).top();
}

// The top of each row of a table laid out without page breaks, and the
// bottom of its last row: edges[r + 1] - edges[r] is the height of row r. Only
// the rows' places are asked for, never the table's frame, which would have
// Qt lay the whole document out a second time.
std::vector<double> rowEdges(const QTextDocument &document, const QTextTable &table)
{
    std::vector<double> edges;
    for (int row = 0; row < table.rows(); ++row)
        edges.push_back(blockRect(document, cellBlock(table, row)).top());
    const int last = table.rows() - 1;
    const double belowText = edges[last] - edges[last - 1] - textHeight(document, table, last - 1);
    edges.push_back(edges[last] + textHeight(document, table, last) + belowText);
    return edges;
}

// The rows that begin a part after the first, filling each page with as
// many whole rows as it holds after the header row; the table begins with
// firstRoom left on its page. A row higher than a page stays a part of its
// own.
std::vector<int> rowsBeginningParts(const std::vector<double> &edges, double pageHeight, double firstRoom)
{
    const int rows = int(edges.size()) - 1;
    const double headerRow = edges[1] - edges[0];
    double room = firstRoom;
    // A table whose first row does not fit below its header on the page it
    // begins is moved to the next page by the page rules.
    if (headerRow + edges[2] - edges[1] + footRoom > room)
        room = pageHeight;
    std::vector<int> firstRows;
    double filled = headerRow;
    int partBegins = 1;
    for (int row = 1; row < rows; ++row) {
        const double height = edges[row + 1] - edges[row];
        if (row > partBegins && filled + height + footRoom > room) {
            firstRows.push_back(row);
            partBegins = row;
            room = pageHeight;
            filled = headerRow;
        }
        filled += height;
    }
    return firstRows;
}

// The whole table's column widths, fixed: each column from its left edge to
// the next one's, the last as much wider than its text as the first.
QList<QTextLength> fixedColumnWidths(const QTextDocument &document, const QTextTable &table)
{
    std::vector<QRectF> cells;
    for (int column = 0; column < table.columns(); ++column)
        cells.push_back(blockRect(document, cellBlock(table, 0, column)));
    QList<QTextLength> widths;
    for (std::size_t column = 0; column + 1 < cells.size(); ++column)
        widths.append(QTextLength(QTextLength::FixedLength, cells[column + 1].left() - cells[column].left()));
    const double beyondText = widths.isEmpty() ? 0 : widths.front().rawValue() - cells.front().width();
    widths.append(QTextLength(QTextLength::FixedLength, cells.back().width() + beyondText));
    return widths;
}

QTextDocumentFragment rowsOf(const QTextTable &table, int first, int end)
{
    QTextCursor cells = table.cellAt(first, 0).firstCursorPosition();
    cells.setPosition(
        table.cellAt(end - 1, table.columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return QTextDocumentFragment(cells);
}

QTextTable *tableAfter(const QTextTable &table)
{
    const QList<QTextFrame *> frames = table.parentFrame()->childFrames();
    const qsizetype index = frames.indexOf(&table);
    return qobject_cast<QTextTable *>(frames.value(index + 1));
}

void copyCell(const QTextTableCell &from, QTextTableCell to)
{
    to.setFormat(from.format());
    QTextCursor source = from.firstCursorPosition();
    QTextCursor target = to.firstCursorPosition();
    target.setBlockFormat(source.blockFormat());
    target.setBlockCharFormat(source.blockCharFormat());
    source.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    target.insertFragment(source.selection());
}

// Qt keeps a block after every table: between two parts it is one pixel
// high and begins the next part's page.
void makePageBreak(QTextBlock block)
{
    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor(block);
    cursor.setBlockFormat(pageBreak);
    QTextCharFormat lowest;
    lowest.setProperty(QTextFormat::FontPixelSize, 1);
    cursor.setBlockCharFormat(lowest);
}

void cutAt(QTextTable &table, const std::vector<int> &firstRows, const QList<QTextLength> &widths)
{
    QTextDocument &document = *table.document();
    const QTextBlock after = document.findBlock(table.lastPosition() + 1);
    const QTextBlockFormat afterFormat = after.blockFormat();
    const QTextCharFormat afterCharFormat = after.charFormat();
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(widths);

    std::vector<QTextTable *> parts{&table};
    for (std::size_t index = 0; index < firstRows.size(); ++index) {
        const int end = index + 1 < firstRows.size() ? firstRows[index + 1] : table.rows();
        QTextCursor at(&document);
        at.setPosition(parts.back()->lastPosition() + 1);
        at.insertFragment(rowsOf(table, firstRows[index], end));
        QTextTable *part = tableAfter(*parts.back());
        part->insertRows(0, 1);
        for (int column = 0; column < table.columns(); ++column)
            copyCell(table.cellAt(0, column), part->cellAt(0, column));
        part->setFormat(format);
        parts.push_back(part);
    }
    table.removeRows(firstRows.front(), table.rows() - firstRows.front());
    table.setFormat(format);
    for (std::size_t index = 0; index + 1 < parts.size(); ++index)
        makePageBreak(document.findBlock(parts[index]->lastPosition() + 1));
    QTextCursor last(document.findBlock(parts.back()->lastPosition() + 1));
    last.setBlockFormat(afterFormat);
    last.setBlockCharFormat(afterCharFormat);
}

// Lays the document out once on a page of its width and no height to
// measure the table, then cuts it, leaving the page as it was: when it has
// a size, Qt lays the document out afresh. Without firstRoom, the table's
// first part is reckoned as if the pages before it were filled to the foot.
bool cutIntoPages(QTextDocument &document, QTextTable *table, std::optional<double> firstRoom, const QSizeF &page)
{
    const QSizeF kept = document.pageSize();
    document.setPageSize(QSizeF(page.width(), unboundedHeight));
    const std::vector<double> edges = rowEdges(document, *table);
    const std::vector<int> firstRows = rowsBeginningParts(
        edges, page.height(), firstRoom.value_or(page.height() - std::fmod(edges.front(), page.height())));
    const QList<QTextLength> widths = fixedColumnWidths(document, *table);
    document.setPageSize(QSizeF(0, 0));
    if (!firstRows.empty())
        cutAt(*table, firstRows, widths);
    document.setPageSize(kept);
    return !firstRows.empty();
}

} // namespace

void cutFirstLongTableIntoPages(QTextDocument &document, const QSizeF &body, double lowestRow)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table && table->rows() > 2 && table->rows() * lowestRow > body.height()) {
            cutIntoPages(document, table, std::nullopt, body);
            return;
        }
    }
}

bool cutContinuingTable(QTextDocument &document, QTextTable &table, double roomOnFirstPage)
{
    return table.rows() > 2 && cutIntoPages(document, &table, roomOnFirstPage, document.pageSize());
}

} // namespace report
