// SPDX-License-Identifier: MIT

#include "drawing/drawing_painter.h"

#include "drawing/form_font.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

namespace drawing {
namespace {

QColor colourOf(Ink ink, const Palette &palette)
{
    switch (ink) {
    case Ink::White:
        return palette.white;
    case Ink::Red:
        return palette.red;
    case Ink::Green:
        return palette.green;
    }
    return palette.white;
}

// One pixel wide at 96 dpi and wider in proportion on denser screens. The square
// cap reaches half a pixel past each end point, so both end pixels light.
QPen strokeOf(Ink ink, const Palette &palette)
{
    QPen pen(colourOf(ink, palette), 1.0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1); strokes run through
// its centre, so a one-pixel line lights exactly its own row. A hair short of the
// exact centre, a 45° stroke (which passes through pixel corners) falls on the same
// side at both ends.
constexpr qreal pixelCentre = 0.45;

// Arrowheads small enough to sit on a short arc or at a leader's end.
constexpr qreal filledArrowLength = 4.0;
constexpr qreal filledArrowHalfWidth = 1.5;
constexpr qreal openArrowLength = 5.0;
constexpr qreal openArrowHalfWidth = 2.0;

// A subscript is set smaller and lower, as in d0.
constexpr qreal subscriptScale = 0.7;
constexpr qreal subscriptDrop = 0.25;

QFont textFont(int pixelSize)
{
    QFont font;
    // The window's own face, whatever fonts the machine has; the drawing's
    // lettering is fitted to its boxes, so its fixed Latin width does not show.
    font.setFamily(formFontFamily());
    font.setPixelSize(pixelSize);
    // Hinted single-colour glyphs: thin strokes that keep to whole pixels, the
    // same on every platform whatever its own hinting settings.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// A text laid out at its own size, then carried into its box: the strokes' extent
// is fitted to the box, width and height apart, because the drawing's lettering is
// narrower than any screen font.
class FittedText {
public:
    explicit FittedText(const Text &text)
        : text_(text)
        , font_(textFont(layoutPixelSize(text)))
        , subscriptFont_(textFont(qRound(subscriptScale * font_.pixelSize())))
        , subscriptAt_(QFontMetricsF(font_).horizontalAdvance(text.text), subscriptDrop * font_.pixelSize())
    {
        QTransform turn;
        if (text.turn == Turn::QuarterAnticlockwise)
            turn.rotate(-90);
        const QRectF strokes = turn.map(outline()).boundingRect();
        const QRectF box = boxOf(text);
        QTransform fit;
        fit.translate(box.left(), box.top());
        fit.scale(box.width() / strokes.width(), box.height() / strokes.height());
        fit.translate(-strokes.left(), -strokes.top());
        placing_ = turn * fit;
    }

    void paint(QPainter &painter, const Palette &palette) const
    {
        painter.save();
        painter.setWorldTransform(placing_, true);
        painter.setPen(colourOf(Ink::White, palette));
        painter.setFont(font_);
        painter.drawText(QPointF(0, 0), text_.text);
        if (!text_.subscript.isEmpty()) {
            painter.setFont(subscriptFont_);
            painter.drawText(subscriptAt_, text_.subscript);
        }
        painter.restore();
    }

private:
    // The box counts whole pixels; in the painter's frame, pixel x runs from
    // x − pixelCentre to x + 1 − pixelCentre.
    static QRectF boxOf(const Text &text)
    {
        return QRectF(text.box.left - pixelCentre, text.box.top - pixelCentre, text.box.right - text.box.left + 1,
            text.box.bottom - text.box.top + 1);
    }

    // The glyphs are hinted at the whole pixel size nearest the box's height (its
    // width when turned), so that the fit stretches them as little as possible.
    static int layoutPixelSize(const Text &text)
    {
        constexpr int probeSize = 100;
        QPainterPath probe;
        probe.addText(0, 0, textFont(probeSize), text.text);
        const QRectF box = boxOf(text);
        const qreal across = text.turn == Turn::QuarterAnticlockwise ? box.width() : box.height();
        return std::max(1, qRound(probeSize * across / probe.boundingRect().height()));
    }

    QPainterPath outline() const
    {
        QPainterPath path;
        path.addText(0, 0, font_, text_.text);
        if (!text_.subscript.isEmpty())
            path.addText(subscriptAt_, subscriptFont_, text_.subscript);
        return path;
    }

    const Text &text_;
    QFont font_;
    QFont subscriptFont_;
    QPointF subscriptAt_;
    QTransform placing_;
};

struct ElementPainter {
    QPainter &painter;
    const Palette &palette;

    void operator()(const Polyline &polyline) const
    {
        painter.setPen(strokeOf(polyline.ink, palette));
        painter.drawPolyline(polyline.points.data(), int(polyline.points.size()));
    }

    void operator()(const Ellipse &ellipse) const
    {
        painter.setPen(strokeOf(ellipse.ink, palette));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ellipse.centre, ellipse.width / 2, ellipse.height / 2);
    }

    void operator()(const Arc &arc) const
    {
        painter.setPen(strokeOf(arc.ink, palette));
        const QRectF bounds(arc.centre.x() - arc.width / 2, arc.centre.y() - arc.height / 2, arc.width, arc.height);
        // Angles in sixteenths of a degree.
        painter.drawArc(bounds, qRound(arc.startDegrees * 16), qRound(arc.spanDegrees * 16));
    }

    void operator()(const Arrowhead &arrow) const
    {
        const QLineF shaft(arrow.tip, arrow.behind);
        const QPointF backwards = shaft.unitVector().p2() - shaft.p1();
        const QPointF across(-backwards.y(), backwards.x());
        const bool filled = arrow.style == ArrowStyle::Filled;
        const qreal length = filled ? filledArrowLength : openArrowLength;
        const qreal halfWidth = filled ? filledArrowHalfWidth : openArrowHalfWidth;
        const QPointF base = arrow.tip + length * backwards;
        const QPolygonF barbs{base + halfWidth * across, arrow.tip, base - halfWidth * across};

        painter.setPen(strokeOf(arrow.ink, palette));
        if (filled) {
            painter.setBrush(colourOf(arrow.ink, palette));
            painter.drawPolygon(barbs);
        } else {
            painter.drawPolyline(barbs);
        }
    }

    void operator()(const Tick &tick) const
    {
        // Three pixels on the diagonal through the tick's point.
        const QPointF halfTick = tick.slant == Slant::Rising ? QPointF(1, -1) : QPointF(1, 1);
        painter.setPen(strokeOf(Ink::Green, palette));
        painter.drawLine(tick.at - halfTick, tick.at + halfTick);
    }

    void operator()(const Text &text) const { FittedText(text).paint(painter, palette); }
};

} // namespace

void paintElements(QPainter &painter, std::span<const Element> elements, const Palette &palette)
{
    painter.save();
    // Lines, bars and texts all in the four pure colours of the sheet: no
    // antialiasing, so no blended edge pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(pixelCentre, pixelCentre);
    const ElementPainter paintOne{painter, palette};
    for (const Element &element : elements)
        std::visit(paintOne, element);
    painter.restore();
}

QImage paintPicture(std::span<const Element> elements, QSize panel)
{
    QImage picture(panel, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    paintElements(painter, elements);
    return picture;
}

} // namespace drawing
