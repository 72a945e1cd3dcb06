// SPDX-License-Identifier: MIT

#include "drawing/svg_picture.h"

#include "drawing/drawing_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace drawing {

namespace {

// Writes a drawing as SVG text by letting the ordinary painting code run against a paint device
// that records instead of lighting pixels. svgPicture opens a QPainter on the device,
// paintElements draws through it, and the paint engine turns each shape into a path element
// appended to one string. That string, in painting order, goes between the SVG header with its
// black sheet and the closing tag.
QString number(qreal x)
{
    // The three fixed decimals ensure a point is there, so only zeros after it are cut: 100.000
    // gives 100 and 17.450 gives 17.45.
    return QString::number(x, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString svgColour(const QColor &c)
{
    // Each channel is padded to two digits; without that, pure green would come out as #0ff0
    // instead of #00ff00.
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'));
}

QString pathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = number(e.x) + QLatin1Char(',') + number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QLatin1Char('M') + point;
            break;
        case QPainterPath::LineToElement:
            d += QLatin1Char('L') + point;
            break;
        case QPainterPath::CurveToElement:
            d += QLatin1Char('C') + point;
            break;
        // Qt stores a cubic curve as one CurveToElement and two data elements, so the three points
        // follow a single C, parted by blanks.
        case QPainterPath::CurveToDataElement:
            d += QLatin1Char(' ') + point;
            break;
        }
    }
    return d;
}

// Records every path and polygon the painter draws, in device coordinates.
class SvgRecorder : public QPaintEngine {
public:
    // With all features claimed, QPainter hands shapes over untransformed and leaves the mapping
    // to drawPath.
    SvgRecorder() : QPaintEngine(AllFeatures) {}

    // Grows with each shape and is not cleared by begin, so a device serves one picture.
    QString shapes;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing to keep here: drawPath reads pen, brush and transform from the painter itself.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    void drawPath(const QPainterPath &path) override
    {
        // The transform includes the painter's pixel-centre shift, so a corner at (17, 56) is
        // written as 17.45,56.45.
        const QPainterPath placed = painter()->combinedTransform().map(path);
        const QPen pen = painter()->pen();
        const QBrush brush = painter()->brush();
        QString style;
        style += brush.style() == Qt::NoBrush ? QStringLiteral(" fill=\"none\"")
                                              : QStringLiteral(" fill=\"%1\"").arg(svgColour(brush.color()));
        // Texts come this way: Qt's default text drawing fills the glyph outlines as a path
        // without a pen. Pen widths are not recorded; the SVG header sets one width for all
        // strokes.
        if (pen.style() == Qt::NoPen)
            style += QStringLiteral(" stroke=\"none\"");
        else
            style += QStringLiteral(" stroke=\"%1\"").arg(svgColour(pen.color()));
        shapes += QStringLiteral("<path d=\"%1\"%2/>\n").arg(pathData(placed), style);
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        const QBrush brush = painter()->brush();
        // A filled arrowhead leaves its brush set in the painter, and an SVG path is filled even
        // when open. The brush is therefore taken away for an open chain and put back afterwards.
        if (mode == PolylineMode)
            painter()->setBrush(Qt::NoBrush);
        drawPath(path);
        painter()->setBrush(brush);
    }
};

class SvgDevice : public QPaintDevice {
public:
    explicit SvgDevice(QSize panel) : panel_(panel) {}
    QPaintEngine *paintEngine() const override { return &recorder_; }
    const QString &shapes() const { return recorder_.shapes; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return panel_.width();
        case PdmHeight:
            return panel_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // At 96 dpi and a pixel ratio of 1, one device unit is one panel pixel.
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this integer by the same scale factor, which gives a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize panel_;
    // Mutable because paintEngine is const in Qt but must return an engine that can be changed.
    mutable SvgRecorder recorder_;
};

} // namespace

QString svgPicture(std::span<const Element> elements, QSize panel)
{
    SvgDevice device(panel);
    {
        // The inner block ends the painter, and with it the painting, before the shapes are read.
        QPainter painter(&device);
        paintElements(painter, elements);
    }
    // Lines one panel pixel wide with square ends and no blended edges, as the
    // window paints them; the panel's black sheet behind them.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                          "width=\"%1\" height=\"%2\" stroke-width=\"1\" stroke-linecap=\"square\" "
                          "stroke-miterlimit=\"4\" shape-rendering=\"crispEdges\">\n<rect width=\"%1\" height=\"%2\" "
                          "fill=\"#000000\"/>\n")
               .arg(panel.width())
               .arg(panel.height()) +
           device.shapes() + QStringLiteral("</svg>\n");
}

} // namespace drawing
