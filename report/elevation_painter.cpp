// SPDX-License-Identifier: MIT

#include "report/elevation_painter.h"

#include "report/sheet_face.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace report {
namespace {

using sheet::Ink;

// The switch has no default, so a compiler can warn when a new ink is left out; a value outside
// the enumeration comes out black.
QColor colourOf(Ink ink)
{
    switch (ink) {
    case Ink::outline:
        return QColor(0, 0, 0);
    case Ink::bar:
        return QColor(220, 0, 0);
    case Ink::dimension:
        return QColor(0, 140, 0);
    case Ink::centre:
        return QColor(112, 112, 112);
    case Ink::failed:
        return QColor(176, 0, 0);
    }
    return QColor(0, 0, 0);
}

// Widths are in the drawing's units and grow with the painter's scale: at twice the size an
// outline of 1.2 is 2.4 wide.
QPen penOf(Ink ink)
{
    const qreal width = ink == Ink::outline ? 1.2 : ink == Ink::bar || ink == Ink::failed ? 1.4 : 0.7;
    QPen pen(colourOf(ink), width);
    // Flat ends stop exactly at a line's points and keep the dashes at their stated length.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Qt counts dashes in pen widths, hence the division: 6 / 0.7 is about 8.6 widths, which is 6
    // units again.
    if (ink == Ink::centre)
        pen.setDashPattern({6 / width, 2 / width, 1.5 / width, 2 / width});
    return pen;
}

QPointF pointOf(const sheet::Point &point)
{
    return {point.x, point.y};
}

} // namespace

// Paints strokes, then circles, then labels, so that text lies on top. The elevation's width and
// height must not be zero.
void paintElevation(QPainter &painter, const sheet::Elevation &elevation, const QRectF &target)
{
    painter.save();
    // Nothing reaches past the drawing's place, on the page before it least of all.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / elevation.width, target.height() / elevation.height);
    // Leaves the circles open, whatever brush the caller had set.
    painter.setBrush(Qt::NoBrush);
    for (const sheet::Stroke &stroke : elevation.strokes) {
        QPolygonF points;
        for (const sheet::Point &point : stroke.points)
            points << pointOf(point);
        painter.setPen(penOf(stroke.ink));
        painter.drawPolyline(points);
    }
    for (const sheet::Circle &circle : elevation.circles) {
        painter.setPen(penOf(circle.ink));
        painter.drawEllipse(pointOf(circle.centre), circle.radius, circle.radius);
    }
    QFont font = sheetFont();
    // Pixels here are drawing units, so the lettering scales with the lines.
    font.setPixelSize(static_cast<int>(sheet::elevationTextSize));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const sheet::Label &label : elevation.labels) {
        const QString text = QString::fromStdString(label.text);
        const qreal width = metrics.horizontalAdvance(text);
        // How far the text moves back from its point: for a width of 40 it is 0, 20 or 40.
        const qreal shift = label.anchor == sheet::Anchor::start    ? 0
                            : label.anchor == sheet::Anchor::middle ? width / 2
                                                                    : width;
        painter.save();
        // Moved first and turned second, so an upright label turns about its own anchor and reads
        // upwards, with the shift running along the text. The point lies on the baseline.
        painter.translate(pointOf(label.at));
        if (label.upright)
            painter.rotate(-90);
        painter.setPen(colourOf(label.ink));
        painter.drawText(QPointF(-shift, 0), text);
        painter.restore();
    }
    painter.restore();
}

} // namespace report
