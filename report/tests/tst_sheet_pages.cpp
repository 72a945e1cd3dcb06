// SPDX-License-Identifier: MIT

// The sheet laid out on pages of many heights, as printers and paper sizes
// give them: a heading never ends a page, a table's header row never stands
// alone at a foot, a short table is never divided, a table that continues
// is a table a page, each headed by the header row, and no row is cut in two.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "sheet/summary.h"
#include "report/sheet_document.h"
#include "report/sheet_pages.h"
#include "report/tests/recorded_run.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

QTextBlock lastCellBlock(QTextTable *table, int row, int column)
{
    return table->cellAt(row, column).lastCursorPosition().block();
}

QStringList rowTexts(QTextTable *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columns(); ++column)
        texts.append(cellBlock(table, row, column).text());
    return texts;
}

// The page that holds the whole row, or -1 when the row is torn across a
// page foot.
int pageOfRow(const Placed &placed, QTextTable *table, int row)
{
    const int page = placed.firstPage(cellBlock(table, row));
    for (int column = 0; column < table->columns(); ++column) {
        if (placed.firstPage(cellBlock(table, row, column)) != page ||
            placed.lastPage(lastCellBlock(table, row, column)) != page)
            return -1;
    }
    return page;
}

QList<QTextTable *> tablesOf(const QTextDocument &document)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.append(table);
    return tables;
}

// A summary of openings of every kind, whose rows are one to five lines
// high (designs, detailing, small openings and warnings), and of their
// members.
sheet::Document summaryOf(int openings)
{
    const char *widths[] = {"200", "250", "300"};
    const char *heights[] = {"500", "600", "800"};
    const char *chords[] = {"200", "250"};
    const char *diameters[] = {"49", "99", "150", "180"};
    calc::Calculation calculation;
    std::vector<sheet::SummaryRow> rows;
    for (int i = 0; i < openings; ++i) {
        calc::Input input = calc::Input::startUp();
        input.txt_b = widths[i % 3];
        input.txt_h = heights[i / 3 % 3];
        input.Txt_hc = chords[i / 9 % 2];
        input.txt_d0 = diameters[i / 2 % 4];
        input.txt_v = std::to_string(50 + i * 37 % 201);
        rows.push_back({std::size_t(i) + 2, "KL" + std::to_string(i), calculation.run(input), input});
    }
    // Two openings a member, checked against each other.
    std::vector<sheet::MemberSummary> members;
    for (int i = 0; i < openings / 2; ++i)
        members.push_back({"KL" + std::to_string(i), 2, 2, std::size_t(i % 5 == 0)});
    return sheet::summary(rows, {"某办公楼", "", "李工", "2026-12-18"}, members);
}

} // namespace

class SheetPages : public QObject {
    Q_OBJECT

private slots:
    void pagesReadAsADocument_data();
    void pagesReadAsADocument();
    void longTableIsATablePerPage_data();
    void longTableIsATablePerPage();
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
        for (int row = 0; row < table->rows(); ++row)
            QVERIFY2(pageOfRow(placed, table, row) >= 0, qPrintable(rowTexts(table, row).join(' ')));
    }
}

void SheetPages::longTableIsATablePerPage_data()
{
    QTest::addColumn<int>("openings");
    QTest::addColumn<double>("pageHeight");
    // A summary a little over a page, cut only once it is laid out, and one
    // of many pages, cut before, its table of members after it; on pages from
    // a label printer's to a tall sheet, landscape A4 among them.
    for (int openings : {14, 150}) {
        for (double height : {420.0, 668.0, 1100.0})
            QTest::addRow("%d openings, %g px", openings, height) << openings << height;
    }
}

void SheetPages::longTableIsATablePerPage()
{
    QFETCH(int, openings);
    QFETCH(double, pageHeight);
    const auto document = report::sheetTextDocument(summaryOf(openings), report::DrawingForm::Vectors);
    const int pages = report::layOutSheetPages(*document, QSizeF(952, pageHeight));
    const Placed placed{*document, document->pageSize().height()};

    // Each table of the summary, its parts one after the other, each headed
    // by the same header row: the openings, then the members.
    const QList<QTextTable *> tables = tablesOf(*document);
    for (const QString &firstColumn : {QStringLiteral("行号"), QStringLiteral("构件")}) {
        auto part = std::find_if(
            tables.begin(), tables.end(), [&](QTextTable *table) { return cellBlock(table, 0).text() == firstColumn; });
        QVERIFY2(part != tables.end(), qPrintable(firstColumn));
        const QStringList header = rowTexts(*part, 0);
        QList<qreal> columnLefts;
        for (int column = 0; column < (*part)->columns(); ++column)
            columnLefts.append(placed.rectOf(cellBlock(*part, 0, column)).left());

        int rows = 0; // every row once, in the table's order
        int previousPage = -1;
        double previousBottom = 0;
        for (; part != tables.end() && rowTexts(*part, 0) == header; ++part) {
            const int page = pageOfRow(placed, *part, 0);
            QVERIFY2(page > previousPage,
                qPrintable(QStringLiteral("%1 on page %2 after %3").arg(firstColumn).arg(page).arg(previousPage)));
            for (int column = 0; column < (*part)->columns(); ++column)
                QCOMPARE(placed.rectOf(cellBlock(*part, 0, column)).left(), columnLefts[column]);
            // A page is left only when its next row would not fit on it.
            if (previousPage >= 0 && (*part)->rows() > 2) {
                const double nextRow =
                    placed.rectOf(cellBlock(*part, 2)).top() - placed.rectOf(cellBlock(*part, 1)).top();
                QVERIFY2(previousBottom + nextRow > (previousPage + 1) * placed.pageHeight - 12,
                    qPrintable(QStringLiteral("%1: page %2 left with room").arg(firstColumn).arg(previousPage)));
            }
            for (int row = 1; row < (*part)->rows(); ++row) {
                QCOMPARE(pageOfRow(placed, *part, row), page);
                if (firstColumn == QStringLiteral("行号"))
                    QCOMPARE(cellBlock(*part, row).text(), QString::number(rows + 2));
                else
                    QCOMPARE(cellBlock(*part, row).text(), QStringLiteral("KL%1").arg(rows));
                ++rows;
            }
            previousPage = page;
            previousBottom = 0;
            for (int column = 0; column < (*part)->columns(); ++column)
                previousBottom =
                    std::max(previousBottom, placed.rectOf(lastCellBlock(*part, (*part)->rows() - 1, column)).bottom());
        }
        QCOMPARE(rows, firstColumn == QStringLiteral("行号") ? openings : openings / 2);
        QVERIFY(previousPage < pages);
    }
}

QTEST_MAIN(SheetPages)
#include "tst_sheet_pages.moc"
