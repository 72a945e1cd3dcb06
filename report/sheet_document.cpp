// SPDX-License-Identifier: MIT

#include "report/sheet_document.h"

#include "sheet/html.h"
#include "report/drawing_object.h"
#include "report/sheet_face.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace report {
QString sheetHtml(const sheet::Document &sheet)
{
    const sheet::DrawingEmbed embed = [](std::string_view name, int width, int height) {
        return drawingImageHtml(QString::fromUtf8(name.data(), qsizetype(name.size())), width, height).toStdString();
    };
    return QString::fromStdString(sheet::toHtml(sheet, embed));
}

std::unique_ptr<QTextDocument> sheetTextDocument(const sheet::Document &sheet, DrawingForm drawings)
{
    auto document = std::make_unique<QTextDocument>();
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
    document->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(sheet.title));
    if (drawings == DrawingForm::Vectors)
        paintDrawingsAsVectors(*document);
    else
        provideDrawingPictures(*document, pictureDotsPerInch);
    return document;
}

} // namespace report
