// SPDX-License-Identifier: MIT

#include "report/table_pages.h"

#include "report/documents_apart.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QFont>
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

// Room a page leaves beyond a part's rows: the low block that begins the
// page (4.5 px), the table's bottom edge, and the low block after it, which
// Qt puts on the part's page before its page break moves on: a page is left
// blank when it does not fit there.
constexpr double footRoom = 14;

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

QTextTable *firstTable(const QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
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

// The format of every part: the table's own, with the whole table's column
// widths.
QTextTableFormat partFormat(const QTextTable &table, const QList<QTextLength> &widths)
{
    QTextTableFormat format = table.format();
    format.setColumnWidthConstraints(widths);
    return format;
}

// Inserts the rows as a part after the previous part, or at the start of a
// document that has none, headed by a copy of the header's first row.
QTextTable *insertPart(QTextDocument &document,
    const QTextTable *previous,
    const QTextDocumentFragment &rows,
    const QTextTable &header,
    const QTextTableFormat &format)
{
    QTextCursor at(&document);
    if (previous)
        at.setPosition(previous->lastPosition() + 1);
    at.insertFragment(rows);
    QTextTable *part = previous ? tableAfter(*previous) : firstTable(document);
    part->insertRows(0, 1);
    for (int column = 0; column < header.columns(); ++column)
        copyCell(header.cellAt(0, column), part->cellAt(0, column));
    part->setFormat(format);
    return part;
}

// Qt keeps a block before and after every table: set low, in a face one
// pixel high, it begins a part's page and, with a page break, the next.
void makeLow(QTextBlock block, bool pageBreak)
{
    QTextBlockFormat low;
    if (pageBreak)
        low.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor(block);
    cursor.setBlockFormat(low);
    QTextCharFormat lowest;
    lowest.setProperty(QTextFormat::FontPixelSize, 1);
    cursor.setBlockCharFormat(lowest);
}

// Inserts each run of the table's rows that begins at a row of firstRows
// (the last up to the table's end) as a part after it, and keeps in the
// table only its rows before keptRows.
void cutAt(QTextTable &table, const std::vector<int> &firstRows, int keptRows, const QList<QTextLength> &widths)
{
    QTextDocument &document = *table.document();
    const QTextBlock after = document.findBlock(table.lastPosition() + 1);
    const QTextBlockFormat afterFormat = after.blockFormat();
    const QTextCharFormat afterCharFormat = after.charFormat();
    const QTextTableFormat format = partFormat(table, widths);

    std::vector<QTextTable *> parts{&table};
    for (std::size_t index = 0; index < firstRows.size(); ++index) {
        const int end = index + 1 < firstRows.size() ? firstRows[index + 1] : table.rows();
        parts.push_back(insertPart(document, parts.back(), rowsOf(table, firstRows[index], end), table, format));
    }
    table.removeRows(keptRows, table.rows() - keptRows);
    table.setFormat(format);
    for (std::size_t index = 0; index + 1 < parts.size(); ++index)
        makeLow(document.findBlock(parts[index]->lastPosition() + 1), true);
    QTextCursor last(document.findBlock(parts.back()->lastPosition() + 1));
    last.setBlockFormat(afterFormat);
    last.setBlockCharFormat(afterCharFormat);
}

struct Cut {
    std::vector<int> firstRows; // of each part after the first
    QList<QTextLength> widths;
};

// Lays the document out once on a page of its width and no height to
// measure the table, and leaves it unlaid. Without firstRoom, the table's
// first part is reckoned as if the pages before it were filled to the foot.
Cut measure(QTextDocument &document, const QTextTable &table, std::optional<double> firstRoom, const QSizeF &page)
{
    document.setPageSize(QSizeF(page.width(), unboundedHeight));
    const std::vector<double> edges = rowEdges(document, table);
    Cut cut{rowsBeginningParts(
                edges, page.height(), firstRoom.value_or(page.height() - std::fmod(edges.front(), page.height()))),
        fixedColumnWidths(document, table)};
    document.setPageSize(QSizeF(0, 0));
    return cut;
}

// What a document of parts set apart is made from, copied out of the
// table before it is cut, each its own copy: the documents are made side by
// side, and Qt's formats and fragments are shared data that Qt fills in as
// they are first read.
struct ApartSource {
    QTextDocumentFragment header;
    std::vector<QTextDocumentFragment> parts;
    QTextTableFormat format;
};

// How the document is set, for the documents of parts set apart from it.
struct Setting {
    QFont font;
    bool designMetrics;
    double margin;
    QPaintDevice *device;
};

std::unique_ptr<QTextDocument> documentApart(const ApartSource &source, const Setting &setting)
{
    auto document = std::make_unique<QTextDocument>();
    document->setPageSize(QSizeF(0, 0));
    document->setDefaultFont(setting.font);
    document->setUseDesignMetrics(setting.designMetrics);
    document->setDocumentMargin(setting.margin);
    document->documentLayout()->setPaintDevice(setting.device);
    QTextDocument headerDocument;
    QTextCursor(&headerDocument).insertFragment(source.header);
    const QTextTable &header = *firstTable(headerDocument);

    std::vector<QTextTable *> parts;
    for (const QTextDocumentFragment &rows : source.parts)
        parts.push_back(insertPart(*document, parts.empty() ? nullptr : parts.back(), rows, header, source.format));
    makeLow(document->begin(), false);
    for (QTextTable *part : parts)
        makeLow(document->findBlock(part->lastPosition() + 1), true);
    return document;
}

// A document apart holds this many pages of the table, give or take the
// rare row higher than a page: few enough for Qt, whose work for a cell
// grows with the size of its document, to lay it out and paint it fast, and
// for the documents to be shared out evenly among the threads.
constexpr std::size_t partsApart = 8;

} // namespace

QTextBlock cellBlock(const QTextTable &table, int row, int column)
{
    return table.cellAt(row, column).firstCursorPosition().block();
}

PagesApart cutFirstLongTableIntoPages(QTextDocument &document,
    const QSizeF &body,
    double lowestRow,
    int threads,
    const std::function<void(QTextDocument &)> &layOut)
{
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *candidate = qobject_cast<QTextTable *>(frame);
        if (candidate && candidate->rows() > 2 && candidate->rows() * lowestRow > body.height()) {
            table = candidate;
            break;
        }
    }
    if (!table)
        return {};
    const Cut cut = measure(document, *table, std::nullopt, body);
    if (cut.firstRows.empty())
        return {};
    const std::vector<int> &firstRows = cut.firstRows;
    std::vector<ApartSource> sources;
    for (std::size_t index = 0; index + 1 < firstRows.size(); ++index) {
        if (index % partsApart == 0)
            sources.push_back({rowsOf(*table, 0, 1), {}, partFormat(*table, cut.widths)});
        sources.back().parts.push_back(rowsOf(*table, firstRows[index], firstRows[index + 1]));
    }
    const Setting setting{document.defaultFont(), document.useDesignMetrics(), document.documentMargin(),
        document.documentLayout()->paintDevice()};

    const QSizeF kept = document.pageSize();
    cutAt(*table, {firstRows.back()}, firstRows.front(), cut.widths);
    document.setPageSize(kept);
    if (sources.empty())
        return {}; // a first part and a last, nothing between
    PagesApart apart;
    apart.documents =
        std::make_unique<DocumentsApart>(sources.size(), threads, [&sources, &setting, &layOut](std::size_t index) {
            std::unique_ptr<QTextDocument> made = documentApart(sources[index], setting);
            layOut(*made);
            return made;
        });
    apart.before = QTextCursor(&document);
    apart.before.setPosition(table->lastPosition() + 1);
    return apart;
}

bool cutContinuingTable(QTextDocument &document, QTextTable &table, double roomOnFirstPage)
{
    if (table.rows() <= 2)
        return false;
    const QSizeF page = document.pageSize();
    const Cut cut = measure(document, table, roomOnFirstPage, page);
    if (!cut.firstRows.empty())
        cutAt(table, cut.firstRows, cut.firstRows.front(), cut.widths);
    document.setPageSize(page);
    return !cut.firstRows.empty();
}

} // namespace report
