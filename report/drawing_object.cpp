// SPDX-License-Identifier: MIT

#include "report/drawing_object.h"

#include "drawing/drawing_painter.h"
#include "drawing/drawings.h"
#include "drawing/form_font.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextObjectInterface>
#include <QUrl>

#include <cmath>
#include <vector>

namespace report {
namespace {

// Turns images named "drawing:NAME" in a QTextDocument into painted drawings. drawingImageHtml
// writes the name and size into the HTML; once the document holds that HTML, drawingPlaces finds
// the images again by name. paintDrawingsAsVectors then makes them text objects that paint
// themselves on demand, while provideDrawingPictures renders each one to a raster and registers it
// as the document's resource. drawingPicture renders one without a document. Both ways share the
// table namedDrawings for the lookup and paintOnPaper for the painting.
const QString drawingScheme = QStringLiteral("drawing:");

// The drawings a sheet can name, by the names of their pictures in the window.
struct NamedDrawing {
    // The part after "drawing:", compared exactly, case included.
    QString name;
    // A function rather than the table itself: paintOnPaper calls it when it paints, not while
    // this array is being initialised.
    const std::vector<drawing::Element> &(*elements)();
    // The pixel space the elements are laid out in. paintOnPaper divides by both sides, so neither
    // may be zero.
    QSize panel;
    bool underLabel14; // the window lays its Label14 over this drawing
};

const NamedDrawing namedDrawings[] = {
    {QStringLiteral("one-opening"), drawing::oneOpening, drawing::oneOpeningPanel, true},
    {QStringLiteral("two-openings"), drawing::twoOpenings, drawing::twoOpeningsPanel, false},
};

// The result points into the static table and so stays valid; it is null for an image without the
// scheme and for a name not in the table. "drawing:one-opening" loses its first 8 characters and
// matches the entry "one-opening".
const NamedDrawing *drawingNamed(const QString &imageName)
{
    if (!imageName.startsWith(drawingScheme))
        return nullptr;
    const QString name = imageName.mid(drawingScheme.size());
    for (const NamedDrawing &drawing : namedDrawings) {
        if (drawing.name == name)
            return &drawing;
    }
    return nullptr;
}

// Label14 of the window, in the panel's pixels: its "1" stands over the
// drawn digit of the top "As2", so that the bars of the compression zone
// read "As1", as the result texts call them.
constexpr QRect label14{224, 24, 9, 17};

// The drawing stretched over target, on paper.
void paintOnPaper(QPainter &painter, const NamedDrawing &drawing, const QRectF &target)
{
    painter.save();
    // Set before the translation and scaling, because target is in the caller's coordinates.
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    // From here on one unit is one panel pixel, so the elements and label14 share coordinates. The
    // two axes scale separately: a target of other proportions distorts the drawing instead of
    // leaving a gap.
    painter.scale(target.width() / drawing.panel.width(), target.height() / drawing.panel.height());
    drawing::paintElements(painter, drawing.elements(), drawing::paperPalette);
    if (drawing.underLabel14) {
        // Has to follow the elements: the white box covers the digit they have drawn, and the "1"
        // then goes into the cleared place.
        painter.fillRect(label14, Qt::white);
        painter.setPen(drawing::paperPalette.white);
        painter.setFont(windowFont());
        painter.drawText(label14, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1"));
    }
    painter.restore();
}

// Types from UserObject upwards are free for applications. The handler's registration and the
// formats must use this same number, or the layout finds no painter for the object.
constexpr int drawingObjectType = QTextFormat::UserObject + 1;

// Paints a drawing object at the size its image had in the HTML.
class DrawingObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // The layout reserves this much room and hands it back as the rect of drawObject. The format
    // still carries the image's name, width and height, although its object type is no longer that
    // of an image.
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        return QSizeF(image.width(), image.height());
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        if (const NamedDrawing *drawing = drawingNamed(format.toImageFormat().name()))
            paintOnPaper(*painter, *drawing, rect);
    }
};

// A drawing image found in the document: its character position, a copy of its format that can be
// changed freely, and its entry in namedDrawings.
struct DrawingPlace {
    int position;
    QTextImageFormat format;
    const NamedDrawing *drawing;
};

// Walks every text block and the fragments in it, skipping plain text and images that name no
// known drawing. The places are returned as a finished list so that callers can change the
// document without disturbing the walk.
std::vector<DrawingPlace> drawingPlaces(const QTextDocument &document)
{
    std::vector<DrawingPlace> places;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            if (const NamedDrawing *drawing = drawingNamed(image.name()))
                places.push_back({fragment.fragment().position(), image, drawing});
        }
    }
    return places;
}

} // namespace

QSize drawingSizeOnSheet(int panelWidth, int panelHeight)
{
    // Multiplied before it is divided, since 3 / 2 alone would be 1 in whole numbers. Half pixels
    // are cut off: a panel 301 wide gives 903 / 2 = 451.
    return QSize(panelWidth * 3 / 2, panelHeight * 3 / 2);
}

QString drawingImageHtml(const QString &name, int panelWidth, int panelHeight)
{
    // The width and height written here are the ones read back from the image's format later, for
    // the object's size as well as for the picture's.
    const QSize size = drawingSizeOnSheet(panelWidth, panelHeight);
    return QStringLiteral(R"(<img src="%1%2" width="%3" height="%4" alt="">)")
        .arg(drawingScheme, name.toHtmlEscaped())
        .arg(size.width())
        .arg(size.height());
}

// Call it after the HTML has been set: images inserted later stay ordinary images. The handler is
// a child of the document and so lives as long as it does.
void paintDrawingsAsVectors(QTextDocument &document)
{
    document.documentLayout()->registerHandler(drawingObjectType, new DrawingObject(&document));
    QTextCursor cursor(&document);
    for (DrawingPlace &place : drawingPlaces(document)) {
        cursor.setPosition(place.position);
        // An image takes up one character, so this selects just the image. Changing formats moves
        // no text, and the positions collected beforehand stay right through the loop.
        cursor.setPosition(place.position + 1, QTextCursor::KeepAnchor);
        place.format.setObjectType(drawingObjectType);
        cursor.setCharFormat(place.format);
    }
}

namespace {

// At 300 dots per inch a CSS pixel is 300 / 96 = 3.125 dots, so a drawing of 300 by 150 becomes
// 937.5 by 468.75, rounded up to 938 by 469.
QImage pictureOf(const NamedDrawing &drawing, QSizeF sizeOnSheet, int dotsPerInch)
{
    // Sizes on the sheet are CSS pixels, 96 to the inch.
    constexpr double cssPixelsPerInch = 96;
    const double dotsPerPixel = dotsPerInch / cssPixelsPerInch;
    QImage picture(std::ceil(sizeOnSheet.width() * dotsPerPixel), std::ceil(sizeOnSheet.height() * dotsPerPixel),
        QImage::Format_RGB32);
    // The image format keeps its resolution per metre: 300 / 0.0254 gives 11811.
    picture.setDotsPerMeterX(std::lround(dotsPerInch / 0.0254));
    picture.setDotsPerMeterY(std::lround(dotsPerInch / 0.0254));
    // A new QImage has undefined contents, and the elements need not cover all of it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Stretched over the rounded-up size, so that no white strip is left at the right or lower
    // edge.
    paintOnPaper(painter, drawing, QRectF(QPointF(0, 0), picture.size()));
    painter.end();
    return picture;
}

} // namespace

// Puts the scheme in front so that the same lookup serves names with and without it.
QImage drawingPicture(const QString &name, QSize sizeOnSheet, int dotsPerInch)
{
    const NamedDrawing *drawing = drawingNamed(drawingScheme + name);
    return drawing ? pictureOf(*drawing, sizeOnSheet, dotsPerInch) : QImage();
}

void provideDrawingPictures(QTextDocument &document, int dotsPerInch)
{
    for (const DrawingPlace &place : drawingPlaces(document)) {
        const QSizeF size(place.format.width(), place.format.height());
        // Registered under the image's own name, which is the key the document looks its pictures
        // up by. Images that paintDrawingsAsVectors has already converted are not found here.
        document.addResource(
            QTextDocument::ImageResource, QUrl(place.format.name()), pictureOf(*place.drawing, size, dotsPerInch));
    }
}

} // namespace report

#include "drawing_object.moc"
