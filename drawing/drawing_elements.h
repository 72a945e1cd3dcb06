// SPDX-License-Identifier: MIT

#pragma once

#include <QPointF>
#include <QString>

#include <variant>
#include <vector>

// The elements of an explanatory drawing: line work on a black sheet.
// Every coordinate is in pixels of the panel that shows the drawing;
// (x, y) names the pixel in column x and row y, so a line at y 56 lights row 56.
namespace drawing {

enum class Ink { White, Red, Green };

// An open chain of straight strokes; a plain line has two points.
struct Polyline {
    Ink ink = Ink::White;
    std::vector<QPointF> points;
};

struct Ellipse {
    Ink ink = Ink::White;
    QPointF centre;
    qreal width = 0;
    qreal height = 0;
};

// Part of an ellipse; angles in degrees, anticlockwise from three o'clock.
struct Arc {
    Ink ink = Ink::White;
    QPointF centre;
    qreal width = 0;
    qreal height = 0;
    qreal startDegrees = 0;
    qreal spanDegrees = 0;
};

enum class ArrowStyle { Filled, Open };

// An arrowhead whose tip points away from the point behind it.
struct Arrowhead {
    Ink ink = Ink::Green;
    QPointF tip;
    QPointF behind;
    ArrowStyle style = ArrowStyle::Open;
};

// Dimension lines end in a short 45° tick, green like the line:
// rising to the right on a horizontal line, falling to the right on a vertical one.
enum class Slant { Rising, Falling };

struct Tick {
    QPointF at;
    Slant slant = Slant::Rising;
};

// The extent of a text's strokes in whole pixels, both ends included.
struct PixelBox {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Texts are white. The depth chain beside a beam reads from bottom to top.
enum class Turn { None, QuarterAnticlockwise };

struct Text {
    QString text;
    PixelBox box;
    Turn turn = Turn::None;
    QString subscript;
};

using Element = std::variant<Polyline, Ellipse, Arc, Arrowhead, Tick, Text>;

} // namespace drawing
