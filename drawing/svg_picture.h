// SPDX-License-Identifier: MIT

#pragma once

#include "drawing/drawing_elements.h"

#include <QSize>
#include <QString>

#include <span>

namespace drawing {

// The drawing as an SVG picture of the panel's size, for the page. The
// window's own painter draws it onto a paint device that records what it is
// given as SVG shapes in panel pixels: strokes as paths one pixel wide, the
// lettering as the outlines of its glyphs in the window's face, filled. So the
// page needs no font for it and shows the same lines and letters as the
// window, crisp at any zoom.
QString svgPicture(std::span<const Element> elements, QSize panel);

} // namespace drawing
