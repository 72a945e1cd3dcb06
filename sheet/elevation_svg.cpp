// SPDX-License-Identifier: MIT

#include "sheet/elevation.h"

#include "calc/number_text.h"
#include "sheet/html.h"

#include <string>

namespace sheet {
namespace {

// The colours of the drawing on white paper, as the Qt renderings paint it.
const char *colourOf(Ink ink)
{
    // No default label, so a compiler that warns about unhandled enumerators can point here when
    // Ink gains one; the return after the switch serves values outside the enumeration.
    switch (ink) {
    case Ink::outline:
        return "#000000";
    case Ink::bar:
        return "#dc0000";
    case Ink::dimension:
        return "#008c00";
    case Ink::centre:
        return "#707070";
    case Ink::failed:
        return "#b00000";
    }
    return "#000000";
}

// Stroke widths in the drawing's own units, CSS pixels. Dimension and centre lines leave the
// switch and share the thin 0.7, so the beam and its bars stand out.
const char *widthOf(Ink ink)
{
    switch (ink) {
    case Ink::outline:
        return "1.2";
    case Ink::bar:
        return "1.4";
    case Ink::failed:
        return "1.4";
    case Ink::dimension:
    case Ink::centre:
        break;
    }
    return "0.7";
}

// One decimal, a tenth of a pixel: 12.34 becomes "12.3". The decimal point has to be "." because a
// comma separates x from y in a point list.
std::string number(double x)
{
    return calc::fixedText(x, 1);
}

// Starts with a space so that it can follow the last attribute directly. The fill is switched off
// because SVG otherwise fills a polyline or circle black.
std::string strokeAttributes(Ink ink)
{
    std::string attributes =
        " fill=\"none\" stroke=\"" + std::string(colourOf(ink)) + "\" stroke-width=\"" + widthOf(ink) + "\"";
    if (ink == Ink::centre)
        attributes += " stroke-dasharray=\"6 2 1.5 2\"";
    return attributes;
}

} // namespace

// The viewBox repeats the width and height, so one drawing unit is one CSS pixel and the 1 : scale
// of the geometry holds. Later elements paint over earlier ones, hence labels come last.
std::string elevationSvg(const Elevation &e)
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"elevation\" width=\"" + number(e.width) +
                      "\" height=\"" + number(e.height) + "\" viewBox=\"0 0 " + number(e.width) + " " +
                      number(e.height) + "\" font-size=\"" + number(elevationTextSize) +
                      "\" font-family=\"'Noto Sans CJK SC', 'WenQuanYi Micro Hei', sans-serif\">\n";
    for (const Stroke &stroke : e.strokes) {
        svg += "<polyline points=\"";
        for (std::size_t i = 0; i < stroke.points.size(); ++i)
            svg += (i ? " " : "") + number(stroke.points[i].x) + "," + number(stroke.points[i].y);
        svg += "\"" + strokeAttributes(stroke.ink) + "/>\n";
    }
    for (const Circle &circle : e.circles) {
        svg += "<circle cx=\"" + number(circle.centre.x) + "\" cy=\"" + number(circle.centre.y) + "\" r=\"" +
               number(circle.radius) + "\"" + strokeAttributes(circle.ink) + "/>\n";
    }
    for (const Label &label : e.labels) {
        const std::string x = number(label.at.x), y = number(label.at.y);
        svg += "<text x=\"" + x + "\" y=\"" + y + "\" fill=\"" + colourOf(label.ink) + "\"";
        // An anchor at the start is SVG's default and needs no attribute.
        if (label.anchor != Anchor::start)
            svg += label.anchor == Anchor::middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
        // With y downwards a positive angle turns clockwise, so -90 gives the anticlockwise
        // quarter turn about the baseline point.
        if (label.upright)
            svg += " transform=\"rotate(-90 " + x + " " + y + ")\"";
        // Texts keep their white space exactly, as the window shows them.
        svg += " xml:space=\"preserve\">" + escapeHtml(label.text) + "</text>\n";
    }
    svg += "</svg>";
    return svg;
}

} // namespace sheet
