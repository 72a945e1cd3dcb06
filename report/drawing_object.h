// SPDX-License-Identifier: MIT

#pragma once

// The sheet's drawings inside a QTextDocument. The sheet's HTML names a
// drawing as an image "drawing:NAME"; these put the drawing of that name
// there, painted from its element tables (drawing/) on white paper with
// the "1" that the window's Label14 lays over drawing a).

#include <QImage>
#include <QSize>
#include <QString>

class QTextDocument;

namespace report {

// The HTML for a drawing of the sheet: the image "drawing:NAME", half as
// large again as the window's panel, so that its lettering reads like the
// sheet's text.
QString drawingImageHtml(const QString &name, int panelWidth, int panelHeight);

// The size of a drawing on the sheet, in CSS pixels (96 to the inch), for
// a drawing of the given size in panel pixels.
QSize drawingSizeOnSheet(int panelWidth, int panelHeight);

// The resolution at which a drawing's picture keeps its one-pixel lines and
// small lettering sharp on paper: that of print.
inline constexpr int pictureDotsPerInch = 300;

// The drawing of that name (as the sheet names it, without "drawing:")
// painted on white paper at dotsPerInch for its size on the sheet; a null
// image for a name that no drawing has.
QImage drawingPicture(const QString &name, QSize sizeOnSheet, int dotsPerInch);

// Replaces every drawing image of the document by an object that paints the
// drawing's elements wherever the document is drawn: vector lines and text
// in a PDF or a print, sharp on any screen.
void paintDrawingsAsVectors(QTextDocument &document);

// Gives every drawing image of the document a picture painted at
// dotsPerInch (for its size on paper), for writers that store pictures.
void provideDrawingPictures(QTextDocument &document, int dotsPerInch);

} // namespace report
