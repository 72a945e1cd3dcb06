// SPDX-License-Identifier: MIT

// The sheet written as PDF and ODT, read back with the tools an engineer or
// a reviewer would use: every text of the sheet is there, searchable, in
// embedded fonts; a save that cannot be made leaves nothing behind and says
// why in Chinese.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "report/sheet_document.h"
#include "report/sheet_face.h"
#include "report/sheet_files.h"
#include "report/tests/file_reading.h"
#include "report/tests/recorded_run.h"
#include "report/tests/without_permission_override.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QScopeGuard>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <utility>
#include <variant>

namespace {

// The member's name holds characters that HTML and XML reserve, so a writer that does not escape
// them loses text or breaks its file. The running header test spells out the first two values
// again; change both together.
const sheet::Header header{"某办公楼", "KL-3 <a&b>", "李工", "2026-12-18"};

// Every text the sheet must show: its title, the header, each verdict of a
// check and the run's result texts.
QStringList textsOf(const sheet::Document &sheet, const calc::Result &result)
{
    // What is expected comes from two sides: title, verdicts and header from the built sheet,
    // result texts from the calculation itself. A result that the sheet left out is therefore
    // missed in the file too.
    QStringList texts{QString::fromStdString(sheet.title), QString::fromStdString(sheet.verdict.text)};
    for (const sheet::HeaderLine &line : sheet.header) {
        texts.append(QString::fromStdString(line.label));
        texts.append(QString::fromStdString(line.value));
    }
    for (const sheet::Section &section : sheet.sections) {
        for (const sheet::Block &block : section.blocks) {
            // A block is a variant; blocks of other kinds are passed over here.
            if (const auto *verdict = std::get_if<sheet::Verdict>(&block))
                texts.append(QString::fromStdString(verdict->text));
        }
    }
    // Each field holds a pointer to a member of the result, so a field added to the table is
    // checked without a change here. Those not marked as shown are skipped.
    for (const calc::ResultField &field : calc::resultFields) {
        if (field.shown)
            texts.append(QString::fromStdString(result.*field.text));
    }
    // Every text contains the empty one, so an empty result would be a check that cannot fail.
    texts.removeAll(QString());
    return texts;
}

QString textOfXml(const QByteArray &xml)
{
    // Character data alone is joined: tags and attributes drop out, references such as &lt; come
    // back as their characters, and a text split over several spans is whole again. XML that
    // breaks off gives the text read so far.
    QString text;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    }
    return text;
}

void addRuns()
{
    // The rows shared by five tests. Each types its pairs, in order, into the start-up inputs, and
    // an empty list leaves those as they are. The control names must be ones inputFieldNamed
    // knows, with their case as written, since recordedRun uses what it finds without asking.
    QTest::addColumn<Changes>("changes");
    QTest::newRow("start-up inputs design a large opening") << Changes{};
    QTest::newRow("v 100 gives detailing texts") << Changes{{"txt_v", "100"}};
    QTest::newRow("d0 49 is a small opening") << Changes{{"txt_d0", "49"}};
    QTest::newRow("d0 99 is a medium opening") << Changes{{"txt_d0", "99"}};
    QTest::newRow("v 204.76 fails the section check") << Changes{{"txt_v", "204.76"}};
    QTest::newRow("gja 82.5 fails the spacing check") << Changes{{"txt_gja", "82.5"}};
    QTest::newRow("hc 149 fails the chord check") << Changes{{"Txt_hc", "149"}};
    QTest::newRow("an empty b makes the calculation impossible") << Changes{{"txt_b", ""}};
    QTest::newRow("d0 700 in a deep beam asks to change d0")
        << Changes{{"txt_d0", "700"}, {"txt_h", "2000"}, {"Txt_hc", "700"}, {"txt_v", "600"}};
}

// The paragraph styles of an ODT's styles.xml and content.xml, each with its
// parent and its text properties; the default style under the name "".
struct OdtParagraphStyle {
    // Empty for a style without a parent, which leads the lookup on to the default style.
    QString parent;
    // Kept with their namespaces, since fo and style properties are looked up by namespace and
    // name.
    QXmlStreamAttributes text;
};
using OdtParagraphStyles = QHash<QString, OdtParagraphStyle>;

// Names are compared by these namespaces rather than by prefix, which a writer of XML may choose
// freely.
const QString odfStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString odfText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString odfFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");

// Adds to the styles already there, so it can be called for one part after another. A name met
// again takes the later parent, and the later text properties if it has any.
void readParagraphStyles(const QByteArray &xml, OdtParagraphStyles &styles)
{
    // The style opened last, to which the text properties that follow belong. The name "-" stands
    // for a style of another family, whose text properties are not wanted.
    QString style;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != odfStyle)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("default-style") || reader.name() == QLatin1String("style")) {
            // The default style of paragraphs goes under the empty name, a named one under its
            // own; a style of family "text", say, becomes "-".
            const bool paragraph = attributes.value(odfStyle, QStringLiteral("family")) == QLatin1String("paragraph");
            style = !paragraph ? QStringLiteral("-")
                    : reader.name() == QLatin1String("style")
                        ? attributes.value(odfStyle, QStringLiteral("name")).toString()
                        : QString();
            // Makes the entry even for a style without text properties of its own, so that its
            // parent is still found.
            if (paragraph)
                styles[style].parent = attributes.value(odfStyle, QStringLiteral("parent-style-name")).toString();
        } else if (reader.name() == QLatin1String("text-properties") && style != QLatin1String("-")) {
            styles[style].text = attributes;
        }
    }
}

// A text property as a paragraph of that style has it: from the style, else
// from its parents, else from the default style.
QString effectiveProperty(const OdtParagraphStyles &styles, QString style, const QString &space, const QString &name)
{
    // A style P1 without the property, whose parent H has none either and names no parent, is
    // looked up as P1, then H, then "". The bound ends the search should parents form a ring. A
    // name not in the hash yields an empty entry and so leads straight to the default style.
    for (int depth = 0; depth < 10; ++depth) {
        const OdtParagraphStyle found = styles.value(style);
        if (found.text.hasAttribute(space, name))
            return found.text.value(space, name).toString();
        // The empty name is the default style, the end of every chain; past it there is nothing
        // left to ask.
        if (style.isEmpty())
            return {};
        style = found.parent;
    }
    return {};
}

// The style of each paragraph and heading of content.xml, by its text.
QHash<QString, QString> styleOfParagraphs(const QByteArray &content)
{
    // Of paragraphs with the same text the last one's style is kept, so a text looked up here
    // should stand once in the sheet.
    QHash<QString, QString> styles;
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.namespaceUri() == odfText &&
            (reader.name() == QLatin1String("p") || reader.name() == QLatin1String("h"))) {
            // Must be read before the text: readElementText moves the reader on to the element's
            // end, where the attributes are gone. Child elements are included, as the text may sit
            // in spans.
            const QString style = reader.attributes().value(odfText, QStringLiteral("style-name")).toString();
            styles.insert(reader.readElementText(QXmlStreamReader::IncludeChildElements), style);
        }
    }
    return styles;
}

enum class Format { Pdf, Odt };

// Gives the writer's message: empty when the sheet was saved, else the reason it was not.
QString write(Format format, const sheet::Document &sheet, const QString &path)
{
    return format == Format::Pdf ? report::writeSheetPdf(sheet, path) : report::writeSheetOdt(sheet, path);
}

} // namespace

// Lets Format be a column of test data. It stands outside the unnamed namespace because the macro
// specialises a template of Qt's, which must be done at global scope.
Q_DECLARE_METATYPE(Format)

class SheetFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test finds a test's rows by the name with _data added, so each test that runs over the
    // shared rows needs such a function.
    void pdfHoldsEveryTextOfTheSheetSearchableInEmbeddedFonts_data() { addRuns(); }
    void pdfHoldsEveryTextOfTheSheetSearchableInEmbeddedFonts();
    void pdfPagesCarryTheirNumberAndRunningHeader_data() { addRuns(); }
    void pdfPagesCarryTheirNumberAndRunningHeader();
    void odtHoldsEveryTextOfTheSheetAndTheDrawingAtPrintResolution_data() { addRuns(); }
    void odtHoldsEveryTextOfTheSheetAndTheDrawingAtPrintResolution();
    void odtGivesChineseHeadingsTheirSizeWeightAndFace_data() { addRuns(); }
    void odtGivesChineseHeadingsTheirSizeWeightAndFace();
    void odtStartsWithItsTypeStoredAsOdfRequires();
    void sheetFaceHoldsEveryCharacterOfTheSheet_data() { addRuns(); }
    void sheetFaceHoldsEveryCharacterOfTheSheet();
    void printedDocumentKeepsEveryBlankOfTheTexts_data();
    void printedDocumentKeepsEveryBlankOfTheTexts();

    void failedSaveLeavesNoFileAndSaysWhy_data();
    void failedSaveLeavesNoFileAndSaysWhy();
    void writeCutShortLeavesNoFileAndTheEarlierOneIntact_data();
    void writeCutShortLeavesNoFileAndTheEarlierOneIntact();

private:
    // Shared by all tests and removed with its content at the end. Rows write over the files of
    // the rows before; the tests of failed saves work in subfolders that they empty first.
    QTemporaryDir folder;
};

void SheetFiles::initTestCase()
{
    // The read-only rows need a process bound by folder permissions: one that may override them
    // would write there all the same, and the save expected to fail would succeed.
    QVERIFY(giveUpPermissionOverride());
    QVERIFY(folder.isValid());
}

void SheetFiles::pdfHoldsEveryTextOfTheSheetSearchableInEmbeddedFonts()
{
    QFETCH(Changes, changes);
    const calc::Steps steps = recordedRun(changes);
    const sheet::Document sheet = sheet::build(steps, header);
    const QString path = folder.filePath(QStringLiteral("计算书.pdf"));
    // An empty message means the save was made; on failure the comparison prints the reason.
    QCOMPARE(report::writeSheetPdf(sheet, path), QString());

    const QString text = pdfTextWithoutBreaks(path);
    // A tool that fails gives empty output, so this tells a missing or failing pdftotext from a
    // missing text.
    QVERIFY(!text.isEmpty());
    // Blanks are taken out on both sides, so a text wrapped in a table cell still matches. Blanks
    // themselves are therefore not checked here but in the printed document test.
    for (const QString &expected : textsOf(sheet, steps.result))
        QVERIFY2(text.contains(withoutBreaks(expected)), qPrintable(expected));

    const QList<PdfFont> fonts = pdfFonts(path);
    // Without this a failing pdffonts would leave an empty list, and the loop below would pass
    // having checked nothing.
    QVERIFY(!fonts.isEmpty());
    for (const PdfFont &font : fonts)
        QVERIFY2(font.embedded, qPrintable(font.name));
    // The drawing is line work, not a picture.
    QCOMPARE(pdfPictureCount(path), 0);
}

// Read page by page as a reviewer holding one loose page would: each names
// its number and the count, and each after the first the project, the
// member and the sheet. A run fits on three pages.
void SheetFiles::pdfPagesCarryTheirNumberAndRunningHeader()
{
    QFETCH(Changes, changes);
    const sheet::Document sheet = sheet::build(recordedRun(changes), header);
    const QString path = folder.filePath(QStringLiteral("分页.pdf"));
    QCOMPARE(report::writeSheetPdf(sheet, path), QString());

    // The count comes from pdfinfo's "Pages:" line; empty output from a failed run gives no match
    // and stops the test there.
    const QString info = QString::fromUtf8(outputOf(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    const int count = pages.captured(1).toInt();
    QVERIFY2(count >= 1 && count <= 3, qPrintable(QString::number(count)));
    // Once its blanks are gone it reads 某办公楼·KL-3<a&b>·梁腹圆孔配筋计算书, the form in which the page texts
    // below are searched.
    const QString runningHeader = withoutBreaks(QStringLiteral("某办公楼 · KL-3 <a&b> · 梁腹圆孔配筋计算书"));
    // A drawing's lettering on its own page only, not also on the one before.
    int pagesWithDrawingA = 0;
    for (int page = 1; page <= count; ++page) {
        const QString number = QString::number(page);
        // The same number as first and last page makes pdftotext give that page alone; the final
        // "-" sends it to standard output.
        const QString text = withoutBreaks(QString::fromUtf8(outputOf(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                QStringLiteral("UTF-8"), path, QStringLiteral("-")})));
        // On the second page of three this looks for 第2页共3页. The end of the page's text goes into
        // the failure message.
        QVERIFY2(text.contains(QStringLiteral("第%1页共%2页").arg(page).arg(count)), qPrintable(text.right(40)));
        // Checks both ways: the first page must not carry the running header, and each later one
        // must.
        QCOMPARE(text.contains(runningHeader), page > 1);
        pagesWithDrawingA += text.contains(QStringLiteral("(受压区)")) ? 1 : 0;
    }
    // Counts pages, not occurrences: lettering found twice on one page is still one.
    QCOMPARE(pagesWithDrawingA, 1);
}

void SheetFiles::odtHoldsEveryTextOfTheSheetAndTheDrawingAtPrintResolution()
{
    QFETCH(Changes, changes);
    const calc::Steps steps = recordedRun(changes);
    const sheet::Document sheet = sheet::build(steps, header);
    const QString path = folder.filePath(QStringLiteral("计算书.odt"));
    QCOMPARE(report::writeSheetOdt(sheet, path), QString());

    const QByteArray content = odtPart(path, QStringLiteral("content.xml"));
    // Joined from the character data, so the special characters of the member's name are compared
    // as typed, not as escaped in the file.
    const QString text = withoutBreaks(textOfXml(content));
    QVERIFY(!text.isEmpty());
    for (const QString &expected : textsOf(sheet, steps.result))
        QVERIFY2(text.contains(withoutBreaks(expected)), qPrintable(expected));

    // The drawing's frame, its size on paper in points, and its picture.
    static const QRegularExpression frame(
        QStringLiteral("<draw:frame[^>]*svg:width=\"([0-9.]+)pt\"[^>]*>\\s*<draw:image[^>]*xlink:href=\"([^\"]+)\""));
    // The first frame with an image is taken. Its two captures are the width in points and the
    // picture's name within the zip, which odtPart can read as it stands.
    const QRegularExpressionMatch drawing = frame.match(QString::fromUtf8(content));
    QVERIFY2(drawing.hasMatch(), "no picture in content.xml");
    // An inch is 72 points. A frame 360pt wide is 5 inches on paper, so its picture must be at
    // least 1500 pixels wide to reach 300 to the inch.
    const double widthInInches = drawing.captured(1).toDouble() / 72;
    const QImage picture = QImage::fromData(odtPart(path, drawing.captured(2)));
    QVERIFY(!picture.isNull());
    QVERIFY2(picture.width() / widthInInches >= 300, qPrintable(QString::number(picture.width() / widthInInches)));
}

void SheetFiles::odtGivesChineseHeadingsTheirSizeWeightAndFace()
{
    QFETCH(Changes, changes);
    const sheet::Document sheet = sheet::build(recordedRun(changes), header);
    const QString path = folder.filePath(QStringLiteral("计算书.odt"));
    QCOMPARE(report::writeSheetOdt(sheet, path), QString());
    OdtParagraphStyles styles;
    // Both parts go into one hash, since a style in content.xml may name a parent from styles.xml.
    // The content is read second and so wins where both use a name.
    readParagraphStyles(odtPart(path, QStringLiteral("styles.xml")), styles);
    const QByteArray content = odtPart(path, QStringLiteral("content.xml"));
    readParagraphStyles(content, styles);
    const QHash<QString, QString> styleOf = styleOfParagraphs(content);
    // A text not found has the empty style name and would quietly be answered from the default
    // style, so each text is first checked to be in styleOf.
    const auto property = [&](const QString &text, const QString &space, const char *name) {
        return effectiveProperty(styles, styleOf.value(text), space, QLatin1String(name));
    };

    // Word processors set Chinese characters by the Asian properties.
    QStringList headings{QString::fromStdString(sheet.title)};
    for (const sheet::Section &section : sheet.sections)
        headings.append(QString::fromStdString(section.title));
    for (const QString &heading : headings) {
        QVERIFY2(styleOf.contains(heading), qPrintable(heading));
        // The plain size is the measure for the Asian one, so the test holds no sizes of its own
        // and stays true when the sheet's type sizes change.
        const QString size = property(heading, odfFo, "font-size");
        QVERIFY2(size.endsWith(QLatin1String("pt")), qPrintable(heading + ' ' + size));
        QCOMPARE(property(heading, odfStyle, "font-size-asian"), size);
        QCOMPARE(property(heading, odfFo, "font-weight"), QStringLiteral("bold"));
        QCOMPARE(property(heading, odfStyle, "font-weight-asian"), QStringLiteral("bold"));
        // The first family of the sheet's font, the one asked for before any fallback, must be
        // named for both scripts.
        QCOMPARE(property(heading, odfStyle, "font-name"), report::sheetFont().families().constFirst());
        QCOMPARE(property(heading, odfStyle, "font-name-asian"), report::sheetFont().families().constFirst());
    }
    // The title stands above the headings, which stand above the body.
    const QString body = QString::fromStdString(sheet.sections.front().title);
    // Text that is not a number turns into 0, so a missing size shows as 0 in the comparisons
    // below.
    const auto asianSize = [&](const QString &text) {
        return property(text, odfStyle, "font-size-asian").remove(QLatin1String("pt")).toDouble();
    };
    // The first section must hold a plain paragraph, as its text is the sample of body type; the
    // end is ruled out before the block is read.
    const auto paragraph = std::find_if(sheet.sections.front().blocks.begin(), sheet.sections.front().blocks.end(),
        [](const sheet::Block &block) { return std::holds_alternative<sheet::Paragraph>(block); });
    QVERIFY(paragraph != sheet.sections.front().blocks.end());
    const QString bodyText = QString::fromStdString(std::get<sheet::Paragraph>(*paragraph).text);
    QVERIFY2(styleOf.contains(bodyText), qPrintable(bodyText));
    // Here body holds the first section's heading and bodyText the paragraph beneath it, so the
    // two comparisons together put title above heading above paragraph. The last check rules out a
    // paragraph size that could not be read.
    QCOMPARE_GT(asianSize(headings.constFirst()), asianSize(body));
    QCOMPARE_GT(asianSize(body), asianSize(bodyText));
    QVERIFY(asianSize(bodyText) > 0);
}

void SheetFiles::printedDocumentKeepsEveryBlankOfTheTexts_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("text");
    QTest::newRow("two blanks typed in the stirrup grade")
        << Changes{{"txt_v", "100"}, {"cmb_sg", "I  级"}} << QStringLiteral("构造2D8@50(I  级)");
    // Blanks at either end are the ones trimming would lose; within the brackets they stay
    // visible.
    QTest::newRow("a blank before and after")
        << Changes{{"txt_v", "100"}, {"cmb_sg", " I 级 "}} << QStringLiteral("构造2D8@50( I 级 )");
}

// The document that the PDF writer and the printer paint shows a result text
// with every blank the window shows: HTML would fold the two into one.
void SheetFiles::printedDocumentKeepsEveryBlankOfTheTexts()
{
    QFETCH(Changes, changes);
    QFETCH(QString, text);
    const calc::Steps steps = recordedRun(changes);
    // Settles first that the calculation itself kept the blanks, so that a failure below lies with
    // the document.
    QCOMPARE(QString::fromStdString(steps.result.txt_av), text);
    const sheet::Document sheet = sheet::build(steps, header);
    // toPlainText gives a no-break space back as an ordinary one, so the count holds whichever of
    // the two the document uses to keep its blanks.
    const QString shown = report::sheetTextDocument(sheet, report::DrawingForm::Vectors)->toPlainText();
    // In the results table, and in the design step that chose it.
    QCOMPARE(shown.count(text), 2);
}

void SheetFiles::odtStartsWithItsTypeStoredAsOdfRequires()
{
    const QString path = folder.filePath(QStringLiteral("计算书.odt"));
    QCOMPARE(report::writeSheetOdt(sheet::build(recordedRun({}), header), path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The zip's first local header: its signature, the method of its data
    // (0, stored), the name "mimetype" and, with no extra field, the type
    // at byte 38 in plain text, where a reader looks for it.
    const QByteArray start = file.read(38 + 39);
    // A local header has 30 fixed bytes, then the name. The method is at byte 8, the length of the
    // extra field at 28 and the name at 30. With 8 bytes of name and no extra field, the data
    // begins at 30 + 8 = 38; the type itself is 39 bytes long, hence the length read.
    QVERIFY(start.startsWith("PK\x03\x04"));
    QCOMPARE(start.mid(8, 2), QByteArray(2, '\0'));
    QCOMPARE(start.mid(28, 2), QByteArray(2, '\0'));
    QCOMPARE(start.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(start.mid(38), QByteArray("application/vnd.oasis.opendocument.text"));
    const QStringList members = odtMembers(path);
    // unzip lists the zip's central directory, so the order is checked there as well as in the raw
    // bytes above.
    QCOMPARE(members.constFirst(), QStringLiteral("mimetype"));
    for (const QString &member : {QStringLiteral("META-INF/manifest.xml"), QStringLiteral("content.xml"),
             QStringLiteral("styles.xml"), QStringLiteral("meta.xml")})
        QVERIFY2(members.contains(member), qPrintable(members.join(' ')));
    // Being listed is not enough: the manifest must also unpack to some content.
    QVERIFY2(!odtPart(path, QStringLiteral("META-INF/manifest.xml")).isEmpty(), "no manifest");
}

void SheetFiles::sheetFaceHoldsEveryCharacterOfTheSheet()
{
    QFETCH(Changes, changes);
    const calc::Steps steps = recordedRun(changes);
    const auto document = report::sheetTextDocument(sheet::build(steps, header), report::DrawingForm::Vectors);
    // Measures the sheet's own font, so the check is of that face and not of what a fallback font
    // could supply.
    const QFontMetrics face(report::sheetFont());
    const QString text = document->toPlainText();
    // Taken as whole code points, so a character beyond the basic plane is asked for once and not
    // as two surrogate halves.
    for (const uint character : text.toUcs4()) {
        // The object replacement character stands in the text where the drawing is, and line ends
        // are not printable; neither needs a glyph.
        if (character != QChar::ObjectReplacementCharacter && QChar::isPrint(character))
            QVERIFY2(face.inFontUcs4(character), qPrintable(QString::number(character, 16)));
    }
}

void SheetFiles::failedSaveLeavesNoFileAndSaysWhy_data()
{
    // folderExists chooses between the two failures: a folder that is not there, and one that is
    // there but may not be written. The reason is a part of the message, not the whole.
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("reason");
    QTest::newRow("PDF into a missing folder") << Format::Pdf << false << QStringLiteral("不存在");
    QTest::newRow("PDF into a read-only folder") << Format::Pdf << true << QStringLiteral("没有在文件夹");
    QTest::newRow("ODT into a missing folder") << Format::Odt << false << QStringLiteral("不存在");
    QTest::newRow("ODT into a read-only folder") << Format::Odt << true << QStringLiteral("没有在文件夹");
}

void SheetFiles::failedSaveLeavesNoFileAndSaysWhy()
{
    QFETCH(Format, format);
    QFETCH(bool, folderExists);
    QFETCH(QString, reason);
    const QString target = folder.filePath(QStringLiteral("只读"));
    // Every row starts without the folder, which the row before may have left.
    QDir(target).removeRecursively();
    const QString name = format == Format::Pdf ? QStringLiteral("计算书.pdf") : QStringLiteral("计算书.odt");
    const QString path = target + '/' + name;
    const QByteArray earlier("an earlier sheet");
    if (folderExists) {
        // A file of that name from before, in a folder that may no longer be written.
        QVERIFY(QDir().mkpath(target));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        // The folder may be entered and listed, but no file made, renamed or removed in it. The
        // earlier file itself stays writable, so a save that wrote straight into it would get
        // through and be found out below.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Runs however the test is left, also by a failed check. Without it neither the next row nor
    // the temporary folder could clear this one away. Where the folder is missing it has nothing
    // to change.
    const auto restore =
        qScopeGuard([&] { QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    const QString message = write(format, sheet::build(recordedRun({}), header), path);
    // The message names the file as the user's system writes paths, so the expected path is turned
    // into that form too.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    if (folderExists) {
        // Hidden files are listed as well, so a temporary file left behind under a dotted name is
        // seen.
        QCOMPARE(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{name});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    } else {
        // The save must not make the missing folder on its way to failing.
        QVERIFY(!QFileInfo::exists(target));
    }
}

void SheetFiles::writeCutShortLeavesNoFileAndTheEarlierOneIntact_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("lastByteOnly");
    // Two formats, each with and without an earlier file and with both cuts, make eight rows.
    for (const auto &[format, name] : {std::pair{Format::Pdf, "PDF"}, std::pair{Format::Odt, "ODT"}}) {
        QTest::addRow("%s, new, cut in half", name) << format << false << false;
        QTest::addRow("%s, new, its last byte lost", name) << format << false << true;
        QTest::addRow("%s over an earlier one, cut in half", name) << format << true << false;
        QTest::addRow("%s over an earlier one, its last byte lost", name) << format << true << true;
    }
}

// A disk that fills up while the sheet is written, as the system shows it
// to a process that may write no more than so many bytes into one file
// (which any user may ask for itself): the write is cut short, in the
// middle or only at its very last byte, which Qt writes when it closes the
// file.
void SheetFiles::writeCutShortLeavesNoFileAndTheEarlierOneIntact()
{
    QFETCH(Format, format);
    QFETCH(bool, earlierFile);
    QFETCH(bool, lastByteOnly);
    const QString target = folder.filePath(QStringLiteral("满盘"));
    QDir(target).removeRecursively();
    QVERIFY(QDir().mkpath(target));
    const QString name = format == Format::Pdf ? QStringLiteral("计算书.pdf") : QStringLiteral("计算书.odt");
    const QString path = target + '/' + name;
    const QByteArray earlier("an earlier sheet");
    if (earlierFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
    }
    const sheet::Document sheet = sheet::build(recordedRun({}), header);
    // A whole write first, to learn how long the file is. The last-byte rows rely on the second
    // write of the same sheet coming out just as long.
    QCOMPARE(write(format, sheet, path + ".whole"), QString());
    const qint64 size = QFileInfo(path + ".whole").size();
    // The shift binds before the comparison: the file must be longer than 16384 bytes, so that
    // half of it is still more than 8192.
    QVERIFY(size > 16 << 10);
    // Taken away again, as the listing at the end counts every file in the folder.
    QVERIFY(QFile::remove(path + ".whole"));

    rlimit unlimited{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // A write past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error that the writer can report.
    const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = unlimited;
    // A file of 20000 bytes may grow to 10000 or to 19999. The soft limit alone is lowered: the
    // hard one stays, so the process may raise the soft limit again.
    small.rlim_cur = static_cast<rlim_t>(lastByteOnly ? size - 1 : size / 2);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // No check stands between here and the restoring below: a failed one would leave the test with
    // the limit still set for all that follows.
    const QString message = write(format, sheet, path);
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    // Given back after the limit is lifted; the other way round, a long write in between could end
    // the process.
    std::signal(SIGXFSZ, oldAction);

    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("磁盘可能已满")), qPrintable(message));
    // Whatever file the writer was filling when the limit struck must be gone, hidden ones
    // included.
    const QStringList left = QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    if (earlierFile) {
        QCOMPARE(left, QStringList{name});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    } else {
        QCOMPARE(left, QStringList());
    }
}

// Fonts, images and text documents need a GUI application, unlike a test of plain bytes.
QTEST_MAIN(SheetFiles)

#include "tst_sheet_files.moc"
