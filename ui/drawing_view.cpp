// SPDX-License-Identifier: MIT

#include "ui/drawing_view.h"

#include "drawing/drawing_painter.h"

#include <QPainter>
#include <QPaintEvent>

#include <utility>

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

void DrawingView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // Whole pixels shifted, not scaled: the picture's pixels are the screen's.
    if (!picture_.isNull() && painter.deviceTransform().type() <= QTransform::TxTranslate) {
        painter.drawImage(-pos(), picture_);
        return;
    }
    painter.translate(-QPointF(pos()));
    drawing::paintElements(painter, elements_);
}
