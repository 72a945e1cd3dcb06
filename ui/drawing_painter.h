#pragma once

#include "drawing_elements.h"

#include <span>

class QPainter;

namespace drawing {

// Paints the elements in their order, in the painter's current coordinates,
// which must be those of the panel.
void paintElements(QPainter &painter, std::span<const Element> elements);

} // namespace drawing
