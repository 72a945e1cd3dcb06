// SPDX-License-Identifier: MIT

#include "report/sheet_document.h"

#include "sheet/html.h"
#include "report/drawing_object.h"
#include "report/sheet_face.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

#include <variant>

namespace report {
namespace {

// A calculation book sets its lines close: paragraphs and formula lines a
// few pixels apart, headings with room above them, table cells with a
// narrow padding; so that a design run fits on three A4 pages.
void setLinesClose(QTextDocument &document)
{
    constexpr double paragraphGap = 4;
    constexpr double headingAbove = 10;
    constexpr double cellPadding = 2;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const bool heading = format.headingLevel() > 0;
        format.setTopMargin(heading ? headingAbove : std::min(format.topMargin(), paragraphGap));
        format.setBottomMargin(std::min(format.bottomMargin(), paragraphGap));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(std::min(format.cellPadding(), cellPadding));
            table->setFormat(format);
        }
    }
}

Elevations elevationsOf(const sheet::Document &sheet)
{
    Elevations elevations;
    for (const sheet::Section &section : sheet.sections) {
        for (const sheet::Block &block : section.blocks) {
            const auto *drawing = std::get_if<sheet::Drawing>(&block);
            if (drawing && drawing->elevation)
                elevations.emplace_back(QString::fromStdString(drawing->name), *drawing->elevation);
        }
    }
    return elevations;
}

} // namespace

QString sheetHtml(const sheet::Document &sheet)
{
    const sheet::DrawingEmbed embed = [](std::string_view name, int width, int height) {
        if (name == sheet::thisOpeningDrawing)
            return elevationImageHtml(QString::fromUtf8(name.data(), qsizetype(name.size())), width, height)
                .toStdString();
        return drawingImageHtml(QString::fromUtf8(name.data(), qsizetype(name.size())), width, height).toStdString();
    };
    return QString::fromStdString(sheet::toHtml(sheet, embed));
}

std::unique_ptr<QTextDocument> unlaidSheetTextDocument(const sheet::Document &sheet, DrawingForm drawings)
{
    auto document = std::make_unique<QTextDocument>();
    // Qt lays a document out at every change once it has a layout, unless
    // its page is of no size: the document is made so, and laid out once
    // it is given its pages.
    document->setPageSize(QSizeF(0, 0));
    document->setDefaultFont(sheetFont());
    // Glyphs placed by their design widths, so that a layout made at one
    // resolution stays the same printed or written at another.
    document->setUseDesignMetrics(true);
    document->setHtml(sheetHtml(sheet));
    // The sheet's own face for every text, whatever faces its style names.
    QTextCharFormat face;
    face.setFontFamilies(sheetFont().families());
    QTextCursor everything(document.get());
    everything.select(QTextCursor::Document);
    everything.mergeCharFormat(face);
    setLinesClose(*document);
    document->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(sheet.title));
    if (drawings == DrawingForm::Vectors)
        paintDrawingsAsVectors(*document, elevationsOf(sheet));
    else
        provideDrawingPictures(*document, pictureDotsPerInch, elevationsOf(sheet));
    return document;
}

std::unique_ptr<QTextDocument> sheetTextDocument(const sheet::Document &sheet, DrawingForm drawings)
{
    const QSizeF unset = QTextDocument().pageSize();
    std::unique_ptr<QTextDocument> document = unlaidSheetTextDocument(sheet, drawings);
    document->setPageSize(unset);
    return document;
}

} // namespace report
