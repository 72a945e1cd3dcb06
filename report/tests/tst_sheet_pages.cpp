// SPDX-License-Identifier: MIT

// The sheet laid out on pages of many heights, as printers and paper sizes
// give them: a heading never ends a page, a table's header row never stands
// alone at a foot, a short table is never divided, a table that continues
// repeats its header row and no row is cut in two.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "report/sheet_document.h"
#include "report/sheet_pages.h"
#include "report/tests/recorded_run.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

namespace {

sheet::Document sheetOf(const Changes &changes)
{
    return sheet::build(recordedRun(changes), {"某办公楼", "KL-3", "李工", "2026-12-18"});
}

struct Placed {
    QTextDocument &document;
    double pageHeight;

    QRectF rectOf(const QTextBlock &block) const { return document.documentLayout()->blockBoundingRect(block); }
    int firstPage(const QTextBlock &block) const { return int(std::floor(rectOf(block).top() / pageHeight)); }
    int lastPage(const QTextBlock &block) const { return int(std::floor((rectOf(block).bottom() - 1) / pageHeight)); }
};

QTextBlock cellBlock(QTextTable *table, int row, int column = 0)
{
    return table->cellAt(row, column).firstCursorPosition().block();
}

} // namespace

class SheetPages : public QObject {
    Q_OBJECT

private slots:
    void pagesReadAsADocument_data();
    void pagesReadAsADocument();
};

void SheetPages::pagesReadAsADocument_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<double>("pageHeight");
    const QList<QPair<const char *, Changes>> runs{
        {"design", {}},
        {"small opening", {{"txt_d0", "49"}}},
        {"medium opening", {{"txt_d0", "99"}}},
        {"chord warning", {{"Txt_hc", "149"}}},
    };
    // Heights from a short label printer's to A4 and beyond, not in step with
    // the sheet's lines.
    for (const auto &[name, changes] : runs) {
        for (double height = 430; height <= 1100; height += 47)
            QTest::addRow("%s, %g px", name, height) << changes << height;
    }
}

void SheetPages::pagesReadAsADocument()
{
    QFETCH(Changes, changes);
    QFETCH(double, pageHeight);
    const auto document = report::sheetTextDocument(sheetOf(changes), report::DrawingForm::Vectors);
    const int pages = report::layOutSheetPages(*document, QSizeF(624, pageHeight));
    const Placed placed{*document, document->pageSize().height()};
    QVERIFY(pages >= 1);

    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Every line placed: nothing left unlaid after a page break.
        if (!block.text().isEmpty())
            QVERIFY2(placed.rectOf(block).height() > 0, qPrintable(block.text()));
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() > 0 && next.isValid())
            QVERIFY2(placed.lastPage(block) == placed.firstPage(next), qPrintable(block.text()));
    }

    for (QTextFrame *frame : document->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->rows() < 2)
            continue;
        const QString name = cellBlock(table, 0).text();
        const int first = placed.firstPage(cellBlock(table, 0));
        const int last = placed.firstPage(cellBlock(table, table->rows() - 1));
        QVERIFY2(placed.firstPage(cellBlock(table, 1)) == first, qPrintable(name));
        if (table->rows() <= 8)
            QVERIFY2(last == first,
                qPrintable(
                    QStringLiteral("%1: %2 rows, pages %3 to %4").arg(name).arg(table->rows()).arg(first).arg(last)));
        if (last > first)
            QVERIFY2(table->format().headerRowCount() == 1, qPrintable(name));
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextBlock cell = cellBlock(table, row, column);
                QVERIFY2(placed.firstPage(cell) == placed.lastPage(cell), qPrintable(cell.text()));
            }
        }
    }
}

QTEST_MAIN(SheetPages)
#include "tst_sheet_pages.moc"
