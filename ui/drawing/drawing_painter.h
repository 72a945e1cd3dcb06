// SPDX-License-Identifier: MIT

#pragma once

#include "ui/drawing/drawing_elements.h"

#include <QImage>
#include <QSize>

#include <span>

class QPainter;

namespace drawing {

// Paints the elements in their order, in the painter's current coordinates,
// which must be those of the panel.
void paintElements(QPainter &painter, std::span<const Element> elements);

// The panel painted black with the elements on it, one pixel of the picture
// for each pixel of the panel.
QImage paintPicture(std::span<const Element> elements, QSize panel);

} // namespace drawing
