// SPDX-License-Identifier: MIT

#pragma once

#include "drawing/drawing_elements.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <span>

class QPainter;

namespace drawing {

// The colours the three inks are drawn in.
struct Palette {
    QColor white;
    QColor red;
    QColor green;
};

// The window's: pure colours on the black sheet.
inline const Palette screenPalette{QColor(255, 255, 255), QColor(255, 0, 0), QColor(0, 255, 0)};

// For a drawing printed on white paper: the outline and the texts black, the
// bars red and the dimension lines a green that stays legible on white.
inline const Palette paperPalette{QColor(0, 0, 0), QColor(220, 0, 0), QColor(0, 140, 0)};

// Paints the elements in their order, in the painter's current coordinates,
// which must be those of the panel.
void paintElements(QPainter &painter, std::span<const Element> elements, const Palette &palette = screenPalette);

// The panel painted black with the elements on it, one pixel of the picture
// for each pixel of the panel.
QImage paintPicture(std::span<const Element> elements, QSize panel);

} // namespace drawing
