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
#include "report/sheet_files.h"
#include "report/sheet_pages.h"
#include "report/table_pages.h"
#include "report/tests/recorded_run.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

sheet::Document sheetOf(const Changes &changes)
{
    return sheet::build(recordedRun(changes), {"某办公楼", "KL-3", "李工", "2026-12-18"});
}

// Where a document's blocks are on the sheet's pages: a page of the
// document is the sheet's page that shows it, -1 for one that none shows.
struct Placed {
    const QTextDocument &document;
    double pageHeight;
    std::map<int, int> sheetPages; // by the document's pages

    Placed(const QTextDocument &document, const report::PagedSheet &sheet)
        : document(document)
        , pageHeight(document.pageSize().height())
    {
        for (std::size_t index = 0; index < sheet.pages.size(); ++index)
            if (sheet.pages[index].document == &document)
                sheetPages[sheet.pages[index].page] = int(index);
    }

    QRectF rectOf(const QTextBlock &block) const { return document.documentLayout()->blockBoundingRect(block); }
    int sheetPage(double y) const
    {
        const auto found = sheetPages.find(int(std::floor(y / pageHeight)));
        return found == sheetPages.end() ? -1 : found->second;
    }
    int firstPage(const QTextBlock &block) const { return sheetPage(rectOf(block).top()); }
    int lastPage(const QTextBlock &block) const { return sheetPage(rectOf(block).bottom() - 1); }
    // The bottom of the sheet's page, in the document.
    double pageBottom(int page) const
    {
        for (const auto &[own, shown] : sheetPages)
            if (shown == page)
                return (own + 1) * pageHeight;
        return 0;
    }
};

QTextBlock lastCellBlock(QTextTable *table, int row, int column)
{
    return table->cellAt(row, column).lastCursorPosition().block();
}

QStringList rowTexts(QTextTable *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columns(); ++column)
        texts.append(report::cellBlock(*table, row, column).text());
    return texts;
}

// The page that holds the whole row, or -1 when the row is torn across a
// page foot.
int pageOfRow(const Placed &placed, QTextTable *table, int row)
{
    const int page = placed.firstPage(report::cellBlock(*table, row));
    for (int column = 0; column < table->columns(); ++column) {
        if (placed.firstPage(report::cellBlock(*table, row, column)) != page ||
            placed.lastPage(lastCellBlock(table, row, column)) != page)
            return -1;
    }
    return page;
}

// The tables of the sheet in the order of its pages, each with where its
// document is placed.
std::vector<std::pair<QTextTable *, const Placed *>> tablesOf(const std::vector<std::unique_ptr<Placed>> &placed)
{
    std::vector<std::pair<QTextTable *, const Placed *>> tables;
    for (const std::unique_ptr<Placed> &document : placed)
        for (QTextFrame *frame : document->document.rootFrame()->childFrames())
            if (auto *table = qobject_cast<QTextTable *>(frame))
                tables.emplace_back(table, document.get());
    std::stable_sort(tables.begin(), tables.end(), [](const auto &one, const auto &other) {
        return one.second->firstPage(report::cellBlock(*one.first, 0)) <
               other.second->firstPage(report::cellBlock(*other.first, 0));
    });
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
    void pdfIsTheSameOnAnyNumberOfThreads();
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
    const report::PagedSheet sheet = report::layOutSheetPages(*document, QSizeF(624, pageHeight));
    const Placed placed(*document, sheet);
    QVERIFY(!sheet.pages.empty());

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
        const QString name = report::cellBlock(*table, 0).text();
        const int first = placed.firstPage(report::cellBlock(*table, 0));
        const int last = placed.firstPage(report::cellBlock(*table, table->rows() - 1));
        QVERIFY2(placed.firstPage(report::cellBlock(*table, 1)) == first, qPrintable(name));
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
    // The pages set apart laid out on three threads.
    const report::PagedSheet sheet = report::layOutSheetPages(*document, QSizeF(952, pageHeight), 3);
    std::vector<std::unique_ptr<Placed>> placed;
    placed.push_back(std::make_unique<Placed>(*document, sheet));
    if (sheet.apart)
        for (const QTextDocument *apart : sheet.apart->documents())
            placed.push_back(std::make_unique<Placed>(*apart, sheet));

    // Each table of the summary, its parts one after the other, each headed
    // by the same header row: the openings, then the members.
    const auto tables = tablesOf(placed);
    std::vector<bool> pagesWithRows(sheet.pages.size());
    for (const QString &firstColumn : {QStringLiteral("行号"), QStringLiteral("构件")}) {
        auto part = std::find_if(tables.begin(), tables.end(),
            [&](const auto &table) { return report::cellBlock(*table.first, 0).text() == firstColumn; });
        QVERIFY2(part != tables.end(), qPrintable(firstColumn));
        const QStringList header = rowTexts(part->first, 0);
        QList<qreal> columnLefts;
        for (int column = 0; column < part->first->columns(); ++column)
            columnLefts.append(part->second->rectOf(report::cellBlock(*part->first, 0, column)).left());

        int rows = 0; // every row once, in the table's order
        int previousPage = -1;
        double previousRoom = 0;
        for (; part != tables.end() && rowTexts(part->first, 0) == header; ++part) {
            QTextTable *const table = part->first;
            const Placed &at = *part->second;
            const int page = pageOfRow(at, table, 0);
            QVERIFY2(page > previousPage,
                qPrintable(QStringLiteral("%1 on page %2 after %3").arg(firstColumn).arg(page).arg(previousPage)));
            for (int column = 0; column < table->columns(); ++column)
                QCOMPARE(at.rectOf(report::cellBlock(*table, 0, column)).left(), columnLefts[column]);
            // A page is left only when its next row would not fit on it.
            if (previousPage >= 0 && table->rows() > 2) {
                const double nextRow =
                    at.rectOf(report::cellBlock(*table, 2)).top() - at.rectOf(report::cellBlock(*table, 1)).top();
                QVERIFY2(nextRow > previousRoom - 20,
                    qPrintable(QStringLiteral("%1: page %2 left with room").arg(firstColumn).arg(previousPage)));
            }
            for (int row = 1; row < table->rows(); ++row) {
                QCOMPARE(pageOfRow(at, table, row), page);
                if (firstColumn == QStringLiteral("行号"))
                    QCOMPARE(report::cellBlock(*table, row).text(), QString::number(rows + 2));
                else
                    QCOMPARE(report::cellBlock(*table, row).text(), QStringLiteral("KL%1").arg(rows));
                ++rows;
            }
            pagesWithRows[page] = true;
            previousPage = page;
            double bottom = 0;
            for (int column = 0; column < table->columns(); ++column)
                bottom = std::max(bottom, at.rectOf(lastCellBlock(table, table->rows() - 1, column)).bottom());
            previousRoom = at.pageBottom(page) - bottom;
        }
        QCOMPARE(rows, firstColumn == QStringLiteral("行号") ? openings : openings / 2);
    }
    // No page left blank among the tables' pages.
    const auto first = std::find(pagesWithRows.begin(), pagesWithRows.end(), true);
    const auto last = std::find(pagesWithRows.rbegin(), pagesWithRows.rend(), true).base();
    QVERIFY2(std::find(first, last, false) == last,
        qPrintable(QStringLiteral("page %1 of %2 blank")
                       .arg(std::find(first, last, false) - pagesWithRows.begin() + 1)
                       .arg(pagesWithRows.size())));
}

void SheetPages::pdfIsTheSameOnAnyNumberOfThreads()
{
    const sheet::Document summary = summaryOf(200);
    const QTemporaryDir folder;
    QByteArray first;
    for (int threads : {1, 4}) {
        const QString path = folder.filePath(QStringLiteral("%1.pdf").arg(threads));
        QCOMPARE(report::saveSheetPdf(summary, path, std::time_t(1766000000), threads), report::SaveFailure::None);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (first.isEmpty())
            first = bytes;
        QVERIFY2(bytes == first, qPrintable(QString::number(threads)));
    }
    // Long enough for its pages to be set apart, on more than one thread.
    const auto document = report::sheetTextDocument(summary, report::DrawingForm::Vectors);
    const report::PagedSheet sheet = report::layOutSheetPages(*document, QSizeF(952, 668), 4);
    QVERIFY(sheet.apart && sheet.apart->documents().size() > 2);
}

QTEST_MAIN(SheetPages)
#include "tst_sheet_pages.moc"
