// SPDX-License-Identifier: MIT

#include "report/sheet_pages.h"

#include "report/sheet_face.h"
#include "report/table_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <vector>

namespace report {
namespace {

// The sheet is laid out in CSS pixels, 96 to the inch, whatever the screen:
// the sizes in its HTML are given so, and the layout is the same in the
// dialog, on paper and in every file.
constexpr double layoutDotsPerInch = 96;

// A paint device that only lends the layout its resolution.
QImage &layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(layoutDotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Room at the head of each page for the running header and at its foot for
// the page number, in layout pixels.
constexpr double headerHeight = 26;
constexpr double footerHeight = 26;

QFont furnitureFont()
{
    // Sized in layout pixels (9 pt), as the painter is scaled to them.
    QFont font = sheetFont();
    font.setPixelSize(12);
    return font;
}

void paintHeader(QPainter &painter, const QRectF &page, const QString &text)
{
    painter.setFont(furnitureFont());
    painter.setPen(Qt::black);
    const QRectF header(page.left(), page.top(), page.width(), headerHeight - 8);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, text);
    painter.setPen(QPen(Qt::black, 0.6));
    painter.drawLine(QPointF(page.left(), header.bottom() + 3), QPointF(page.right(), header.bottom() + 3));
}

void paintFooter(QPainter &painter, const QRectF &page, int number, int count)
{
    painter.setFont(furnitureFont());
    painter.setPen(Qt::black);
    const QRectF footer(page.left(), page.bottom() - footerHeight, page.width(), footerHeight);
    painter.drawText(
        footer, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count));
}

// Pages are stacked one under the other in the document's coordinates.
class Pages {
public:
    Pages(const QTextDocument &document, double pageHeight) : layout(*document.documentLayout()), pageHeight(pageHeight)
    {
    }

    double height() const { return pageHeight; }
    int pageOf(double y) const { return static_cast<int>(std::floor(y / pageHeight)); }
    int firstPageOf(const QTextBlock &block) const { return pageOf(blockTop(block)); }
    int lastPageOf(const QTextBlock &block) const { return pageOf(blockTop(block) + blockHeight(block) - 1); }

    // The top of a block in the document, table cells included.
    double blockTop(const QTextBlock &block) const { return layout.blockBoundingRect(block).top(); }
    double blockHeight(const QTextBlock &block) const { return layout.blockBoundingRect(block).height(); }

private:
    QAbstractTextDocumentLayout &layout;
    double pageHeight;
};

bool startsPage(QTextBlock block)
{
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// Qt lays a document out again at every change while its page has a size,
// and not at all while the page is of no size: each change is made so, and
// the document is laid out once, whole, when its page is given back.
class Change {
public:
    explicit Change(QTextDocument &document) : document(document), page(document.pageSize())
    {
        document.setPageSize(QSizeF(0, 0));
    }
    ~Change() { document.setPageSize(page); }
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;

private:
    QTextDocument &document;
    QSizeF page;
};

void breakBefore(QTextDocument &document, QTextBlock block)
{
    const Change change(document);
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
}

void breakBefore(QTextDocument &document, QTextTable *table)
{
    const Change change(document);
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    table->setFormat(format);
}

void repeatHeaderRow(QTextDocument &document, QTextTable *table)
{
    const Change change(document);
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(1);
    table->setFormat(format);
}

// Tables short enough to read at a glance are kept on one page.
constexpr int rowsKeptTogether = 8;

// The rules that make pages read as a document: a heading is never the last
// line of its page, a table's header row never stands alone at a foot, a
// short table is never divided, and a table that continues on another page
// is cut between its rows, its header row repeated. Moves the first thing
// that breaks a rule and is true, or false when nothing does.
bool moveOne(QTextDocument &document, const Pages &pages)
{
    // The whole document laid out before anything is measured: Qt's layout
    // of a part at a time leaves the rest unplaced.
    document.pageCount();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (!next.isValid())
            break;
        if (block.blockFormat().headingLevel() > 0 && !startsPage(block) &&
            pages.lastPageOf(block) < pages.firstPageOf(next)) {
            breakBefore(document, block);
            return true;
        }
    }
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->rows() < 2 || table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        const int firstPage = pages.firstPageOf(cellBlock(*table, 0));
        const int lastRowPage = pages.firstPageOf(cellBlock(*table, table->rows() - 1));
        const bool headerAlone = pages.firstPageOf(cellBlock(*table, 1)) > firstPage;
        const bool shortDivided = table->rows() <= rowsKeptTogether && lastRowPage > firstPage;
        if (headerAlone || shortDivided) {
            // What introduces the table goes with it: the heading just before it.
            const QTextBlock before = document.findBlock(table->firstPosition() - 1);
            if (before.isValid() && before.blockFormat().headingLevel() > 0 && !startsPage(before))
                breakBefore(document, before);
            else
                breakBefore(document, table);
            return true;
        }
    }
    // A table that continues is cut between rows into a table a page, each
    // headed by the header row, so that no row is torn at a page foot. Only
    // one whose rows are each too high to share a page is left whole, with
    // Qt's repeated header row: Qt 6.4 leaves the blocks after a page break
    // unplaced when a table on an earlier page repeats a header row. One
    // table at a time, as either moves what follows it.
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->rows() < 2 || table->format().headerRowCount() > 0)
            continue;
        const int firstPage = pages.firstPageOf(cellBlock(*table, 0));
        if (pages.firstPageOf(cellBlock(*table, table->rows() - 1)) == firstPage)
            continue;
        const double roomOnFirstPage = (firstPage + 1) * pages.height() - pages.blockTop(cellBlock(*table, 0));
        if (!cutContinuingTable(document, *table, roomOnFirstPage))
            repeatHeaderRow(document, table);
        return true;
    }
    return false;
}

} // namespace

QPageLayout sheetPageLayout()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 12, 20, 10), QPageLayout::Millimeter);
}

PagedSheet layOutSheetPages(QTextDocument &document, const QSizeF &page, int threads)
{
    const QSizeF body(page.width(), page.height() - headerHeight - footerHeight);
    // Each pass moves one thing to a later page and lays the document out
    // afresh; a document has few headings and tables, and the bound stops a
    // pass that could never settle.
    const auto layOut = [&body](QTextDocument &laid) {
        laid.setPageSize(body);
        const Pages pages(laid, body.height());
        for (int pass = 0; pass < 32; ++pass)
            if (!moveOne(laid, pages))
                break;
    };
    // Set while the page is of no size, so that the document is laid out
    // once, on its pages, and not first at a width that it never has.
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout()->setPaintDevice(&layoutDevice());
    document.setDocumentMargin(0);
    // A row is never lower than half a line of the sheet's face.
    PagesApart apart = cutFirstLongTableIntoPages(
        document, body, QFontMetricsF(sheetFont(), &layoutDevice()).height() / 2, threads, layOut);
    layOut(document);

    PagedSheet sheet;
    const Pages pages(document, body.height());
    const int count = document.pageCount();
    // The page that the table's last part begins, after the block of its
    // page break.
    const int apartBefore = apart.documents ? pages.firstPageOf(apart.before.block().next()) : count;
    for (int index = 0; index < count; ++index) {
        if (index == apartBefore) {
            for (const QTextDocument *laid : apart.documents->documents()) {
                // Up to its last row: the block after it only begins the
                // page of the next.
                const int shown = Pages(*laid, body.height()).lastPageOf(laid->lastBlock().previous()) + 1;
                for (int page = 0; page < shown; ++page)
                    sheet.pages.push_back({laid, page});
            }
        }
        sheet.pages.push_back({&document, index});
    }
    sheet.apart = std::move(apart.documents);
    return sheet;
}

bool paintSheetPages(QTextDocument &document, QPagedPaintDevice &device, const QString &runningHeader, int threads)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter starts at the top left corner inside the margins.
    const double scale = device.logicalDpiX() / layoutDotsPerInch;
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    const PagedSheet sheet = layOutSheetPages(document, page.size(), threads);
    const int count = int(sheet.pages.size());
    const double bodyHeight = document.pageSize().height();

    painter.scale(scale, scale);
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            device.newPage();
        painter.save();
        const QRectF body(0, sheet.pages[index].page * bodyHeight, page.width(), bodyHeight);
        painter.translate(0, headerHeight - body.top());
        painter.setClipRect(body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = body;
        sheet.pages[index].document->documentLayout()->draw(&painter, context);
        painter.restore();
        if (index > 0 && !runningHeader.isEmpty())
            paintHeader(painter, page, runningHeader);
        paintFooter(painter, page, index + 1, count);
    }
    return painter.end();
}

} // namespace report
