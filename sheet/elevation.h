// SPDX-License-Identifier: MIT

#pragma once

// The drawing of the opening a run computed: the beam's elevation near the
// opening, to scale, with dimension lines carrying the run's own values and
// only the bars the run gave, each labelled with its result text. It is
// worked out here as plain geometry (points in CSS pixels, 96 to the inch,
// y downwards), so that every renderer paints the same drawing: Qt in a PDF
// or a print, SVG in a browser.

#include "calc/steps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheet {

struct Point {
    double x = 0;
    double y = 0;
};

// What a stroke or a text stands for; each renderer gives it a colour.
enum class Ink : std::uint8_t {
    outline,   // the beam's faces and the opening
    bar,       // reinforcement
    dimension, // dimension, extension and leader lines and their texts
    centre,    // centre lines and the nearest adjacent opening, dashed
    failed,    // the dimension that a failed check names
};

struct Stroke {
    Ink ink = Ink::outline;
    std::vector<Point> points; // an open chain
};

struct Circle {
    Ink ink = Ink::outline;
    Point centre;
    double radius = 0;
};

enum class Anchor : std::uint8_t { start, middle, end };

// A text on its baseline point; an upright one is turned a quarter turn
// anticlockwise about that point and reads from bottom to top.
struct Label {
    Ink ink = Ink::dimension;
    std::string text;
    Point at;
    Anchor anchor = Anchor::start;
    bool upright = false;
};

struct Elevation {
    double width = 0;
    double height = 0;
    int scale = 0; // the drawing is at 1 : scale on paper
    std::vector<Stroke> strokes;
    std::vector<Circle> circles;
    std::vector<Label> labels;
};

// Size of the drawing's lettering, CSS pixels.
inline constexpr double elevationTextSize = 11;

// The drawing of the run's opening, or nothing when the run's figures do not
// make a beam that can be drawn (no depth, no opening, an opening that does
// not fit in the depth, a reading that failed).
std::optional<Elevation> openingElevation(const calc::Steps &steps);

// The drawing as an SVG element, to stand inline in an HTML page.
std::string elevationSvg(const Elevation &elevation);

} // namespace sheet
