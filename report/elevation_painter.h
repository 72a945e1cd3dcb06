// SPDX-License-Identifier: MIT

#pragma once

// The drawing of a run's opening (sheet/elevation.h) painted with Qt: vector
// strokes and text, in the colours its SVG has.

#include "sheet/elevation.h"

class QPainter;
class QRectF;

namespace report {

// Paints the drawing scaled into target, which has the drawing's proportions.
void paintElevation(QPainter &painter, const sheet::Elevation &elevation, const QRectF &target);

} // namespace report
