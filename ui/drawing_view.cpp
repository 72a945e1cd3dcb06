// SPDX-License-Identifier: MIT

#include "ui/drawing_view.h"

#include "drawing/drawing_painter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResource>

#include <utility>

// Every paint starts with a black fill of the exposed area, which is what lets the view claim to
// be opaque.
DrawingView::DrawingView(QWidget *parent) : QWidget(parent)
{
    // The black sheet covers every pixel, so nothing behind needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingView::setElements(std::vector<drawing::Element> elements)
{
    elements_ = std::move(elements);
    update();
}

void DrawingView::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

// Wraps the resource's bytes without copying them, so the image relies on the resource staying
// registered. The byte count must match exactly: 289 × 217 pixels need 1156 bytes a line and
// 250852 in all, and any other length gives a null image, which makes paintEvent draw the elements
// instead.
QImage DrawingView::unpackedPicture(const QString &resource, QSize size)
{
    const QResource pixels(resource);
    const qint64 bytesPerLine = qint64(size.width()) * 4;
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != bytesPerLine * size.height())
        return {};
    return QImage(pixels.data(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32);
}

void DrawingView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // Whole pixels shifted, not scaled: the picture's pixels are the screen's.
    if (!picture_.isNull() && painter.deviceTransform().type() <= QTransform::TxTranslate) {
        // With the view at (-10, -5) in its panel, the picture is drawn at (10, 5), so panel point
        // (0, 0) lands there.
        painter.drawImage(-pos(), picture_);
        return;
    }
    // Reached without a picture, or when the painter scales, as on a high-DPI screen; the elements
    // are then drawn sharp at that scale.
    painter.translate(-QPointF(pos()));
    drawing::paintElements(painter, elements_);
}
