// SPDX-License-Identifier: MIT

// Writes both explanatory drawings as SVG, for the page:
//   drawing-svg FOLDER     writes FOLDER/one-opening.svg and two-openings.svg
//
// The drawings are painted by the window's own painter onto a paint device
// that records what it is given as SVG shapes in panel pixels: strokes as
// paths one pixel wide, the lettering as the outlines of its glyphs in the
// window's face, filled. So the page needs no font for them and shows the
// same lines and letters as the window, crisp at any zoom.

#include "drawing/drawing_painter.h"
#include "drawing/drawings.h"

#include <QFile>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <span>

namespace {

QString number(qreal x)
{
    return QString::number(x, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString svgColour(const QColor &c)
{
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
    SvgRecorder() : QPaintEngine(AllFeatures) {}

    QString shapes;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    void drawPath(const QPainterPath &path) override
    {
        const QPainterPath placed = painter()->combinedTransform().map(path);
        const QPen pen = painter()->pen();
        const QBrush brush = painter()->brush();
        QString style;
        style += brush.style() == Qt::NoBrush ? QStringLiteral(" fill=\"none\"")
                                              : QStringLiteral(" fill=\"%1\"").arg(svgColour(brush.color()));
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
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize panel_;
    mutable SvgRecorder recorder_;
};

bool write(std::span<const drawing::Element> elements, QSize panel, const QString &path)
{
    SvgDevice device(panel);
    {
        QPainter painter(&device);
        drawing::paintElements(painter, elements);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "drawing-svg: cannot write %s\n", qPrintable(path));
        return false;
    }
    QTextStream out(&file);
    // Lines one panel pixel wide with square ends and no blended edges, as the
    // window paints them; the panel's black sheet behind them.
    out << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                          "width=\"%1\" height=\"%2\" stroke-width=\"1\" stroke-linecap=\"square\" "
                          "stroke-miterlimit=\"4\" shape-rendering=\"crispEdges\">\n<rect width=\"%1\" height=\"%2\" "
                          "fill=\"#000000\"/>\n")
               .arg(panel.width())
               .arg(panel.height())
        << device.shapes() << "</svg>\n";
    return file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawing-svg FOLDER\n");
        return 2;
    }
    // The lettering needs the window's face, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool written =
        write(drawing::oneOpening(), drawing::oneOpeningPanel, folder + QStringLiteral("/one-opening.svg")) &&
        write(drawing::twoOpenings(), drawing::twoOpeningsPanel, folder + QStringLiteral("/two-openings.svg"));
    return written ? 0 : 1;
}
