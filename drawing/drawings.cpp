// SPDX-License-Identifier: MIT

#include "drawing/drawings.h"

// Both drawings are stretched more in height than in width, as the window has
// always shown them: circles stand as upright ellipses and the 45° line rises
// at about 48°. The coordinates are the places the engineer sees.

namespace drawing {
namespace {

Element line(Ink ink, QPointF from, QPointF to)
{
    return Polyline{ink, {from, to}};
}

Element text(const char *utf8, PixelBox box)
{
    return Text{QString::fromUtf8(utf8), box, Turn::None, {}};
}

// The texts of the depth chain, read from bottom to top.
Element turnedText(const char *utf8, PixelBox box, const char *subscript = "")
{
    return Text{QString::fromUtf8(utf8), box, Turn::QuarterAnticlockwise, QString::fromUtf8(subscript)};
}

} // namespace

const std::vector<Element> &oneOpening()
{
    static const std::vector<Element> elements = {
        // Beam and opening.
        line(Ink::White, {17, 56}, {233, 56}),   // top face
        line(Ink::White, {17, 146}, {233, 146}), // bottom face
        Polyline{Ink::White, {{17, 48}, {17, 90}, {10, 96}, {22, 97}, {17, 103}, {17, 155}}},
        Polyline{Ink::White, {{233, 48}, {233, 90}, {226, 96}, {239, 97}, {233, 103}, {233, 155}}},
        Ellipse{Ink::White, {121, 101}, 27, 30},

        // Main longitudinal bars near the faces and chord bars above and below the opening.
        line(Ink::Red, {16, 64}, {233, 64}),
        line(Ink::Red, {16, 140}, {233, 140}),
        line(Ink::Red, {50, 79}, {203, 79}),
        line(Ink::Red, {50, 125}, {203, 125}),

        // Cage of the vertical stirrups, two legs each side of the opening.
        line(Ink::Red, {99, 64}, {143, 64}),
        line(Ink::Red, {99, 140}, {143, 140}),
        line(Ink::Red, {99, 64}, {99, 140}),
        line(Ink::Red, {106, 64}, {106, 140}),
        line(Ink::Red, {135, 64}, {135, 140}),
        line(Ink::Red, {143, 64}, {143, 140}),

        // Chord stirrups above and below the opening.
        line(Ink::Red, {114, 64}, {114, 80}),
        line(Ink::Red, {121, 64}, {121, 80}),
        line(Ink::Red, {128, 64}, {128, 80}),
        line(Ink::Red, {114, 123}, {114, 140}),
        line(Ink::Red, {121, 123}, {121, 140}),
        line(Ink::Red, {128, 123}, {128, 140}),

        // Inclined bars; every 180° hook turns towards the middle of the depth.
        // A: hooked at the left, top to bottom.
        Arc{Ink::Red, {44, 72.5}, 7, 7, 90, 180},
        line(Ink::Red, {44, 76}, {52, 76}),
        Polyline{Ink::Red, {{44, 69}, {66, 69}, {124, 135}, {150, 135}}},
        // B: top to bottom, hooked at the right.
        Polyline{Ink::Red, {{93, 69}, {118, 69}, {176, 135}, {204, 135}}},
        Arc{Ink::Red, {204, 131.5}, 7, 7, -90, 180},
        line(Ink::Red, {204, 128}, {200, 128}),
        // C: hooked at the left, bottom to top.
        Arc{Ink::Red, {44, 131.5}, 7, 7, 90, 180},
        line(Ink::Red, {44, 128}, {48, 128}),
        Polyline{Ink::Red, {{44, 135}, {66, 135}, {124, 69}, {155, 69}}},
        // D: bottom to top, hooked at the right.
        Polyline{Ink::Red, {{90, 135}, {118, 135}, {176, 69}, {204, 69}}},
        Arc{Ink::Red, {204, 72}, 7, 6, -90, 180},
        line(Ink::Red, {204, 75}, {200, 75}),

        // ≥20d: the straight top part of bar A, from its hook to its bend.
        line(Ink::Green, {41, 44}, {41, 60}),
        line(Ink::Green, {65, 44}, {65, 60}),
        line(Ink::Green, {41, 48}, {65, 48}),
        Tick{{41, 48}, Slant::Rising},
        Tick{{65, 48}, Slant::Rising},
        text("≥20d", {40, 63, 34, 46}),

        // Sc: spacing of the chord stirrups.
        line(Ink::Green, {106, 44}, {106, 60}),
        line(Ink::Green, {114, 44}, {114, 60}),
        line(Ink::Green, {106, 48}, {114, 48}),
        Tick{{106, 48}, Slant::Rising},
        Tick{{114, 48}, Slant::Rising},
        text("Sc", {104, 115, 32, 42}),

        // Asv/Sc: the chord stirrups above the opening.
        Polyline{Ink::Green, {{111, 74}, {132, 74}, {132, 42}, {137, 42}}},
        Tick{{114, 74}, Slant::Rising},
        Tick{{121, 74}, Slant::Rising},
        text("Asv/Sc", {138, 165, 31, 46}),

        // 45°: the line through the centre of the opening, with its angle to the top face
        // marked by an arc about the point where the line meets the face.
        line(Ink::Green, {175, 41}, {68, 161}),
        Arc{Ink::Green, {161.6, 56}, 32.8, 36.8, 0, 45},
        Arrowhead{Ink::Green, {178, 56}, {178, 52}, ArrowStyle::Filled},
        Arrowhead{Ink::Green, {173.2, 43}, {175.9, 46}, ArrowStyle::Filled},
        text("45°", {181, 195, 42, 52}),

        // As2 at the top main bar. The window lays its own "1" over the digit
        // (x 224 to 232), so that the engineer reads As1, the bars of the compression
        // zone. The digit is set on its own, a pixel in from the patch's left edge
        // because hinting may widen a glyph by a pixel.
        Polyline{Ink::Green, {{197, 64}, {208, 37}, {238, 37}}},
        text("As", {210, 221, 25, 35}),
        text("2", {225, 229, 25, 35}),

        // As2 and As3: the chord bars above and below the opening.
        Polyline{Ink::Green, {{183, 79}, {197, 98}, {227, 98}}},
        line(Ink::Green, {186, 125}, {197, 98}),
        text("As2", {199, 218, 86, 96}),
        text("As3", {199, 218, 100, 109}),

        // Ad: inclined bar B.
        Polyline{Ink::Green, {{157, 113}, {161, 108}, {178, 108}}},
        text("Ad", {164, 173, 96, 106}),

        // Av: the two left legs of the vertical stirrups.
        Polyline{Ink::Green, {{55, 113}, {64, 121}, {109, 121}}},
        Tick{{99, 121}, Slant::Rising},
        Tick{{106, 121}, Slant::Rising},
        text("Av", {44, 53, 100, 110}),

        // Asv/Sc: the chord stirrups below the opening.
        Polyline{Ink::Green, {{130, 137}, {110, 137}, {110, 150}}},
        text("Asv/Sc", {88, 115, 147, 162}),

        // Depth chain: compression chord hc, opening d0, tension chord hd.
        line(Ink::Green, {237, 56}, {266, 56}),
        line(Ink::Green, {237, 86}, {266, 86}),
        line(Ink::Green, {237, 117}, {266, 117}),
        line(Ink::Green, {237, 146}, {266, 146}),
        line(Ink::Green, {263, 56}, {263, 146}),
        Tick{{263, 56}, Slant::Falling},
        Tick{{263, 86}, Slant::Falling},
        Tick{{263, 117}, Slant::Falling},
        Tick{{263, 146}, Slant::Falling},
        turnedText("hc", {251, 260, 64, 75}),
        turnedText("d", {251, 260, 93, 103}, "0"),
        turnedText("hd", {251, 260, 126, 138}),

        // h: depth of the beam.
        line(Ink::Green, {254, 56}, {283, 56}),
        line(Ink::Green, {254, 146}, {283, 146}),
        line(Ink::Green, {280, 56}, {280, 146}),
        Tick{{280, 56}, Slant::Falling},
        Tick{{280, 146}, Slant::Falling},
        turnedText("h", {268, 277, 99, 103}),

        // C: the zone of the vertical stirrups, from the centre of the opening.
        line(Ink::Green, {121, 101}, {121, 178}),
        line(Ink::Green, {155, 64}, {155, 178}),
        line(Ink::Green, {121, 175}, {155, 175}),
        Tick{{121, 175}, Slant::Rising},
        Tick{{155, 175}, Slant::Rising},
        text("C", {134, 139, 162, 172}),

        // ≥20d: the straight bottom part of bar B, from its bend to its hook.
        line(Ink::Green, {176, 141}, {176, 178}),
        line(Ink::Green, {207, 141}, {207, 178}),
        line(Ink::Green, {176, 175}, {207, 175}),
        Tick{{176, 175}, Slant::Rising},
        Tick{{207, 175}, Slant::Rising},
        text("≥20d", {183, 200, 162, 174}),

        // la: anchorage length.
        line(Ink::Green, {134, 179}, {134, 202}),
        line(Ink::Green, {203, 179}, {203, 202}),
        line(Ink::Green, {134, 198}, {203, 198}),
        Tick{{134, 198}, Slant::Rising},
        Tick{{203, 198}, Slant::Rising},
        text("la", {161, 167, 186, 196}),

        // ≥la: from the 45° line, square to it, to the end of bar A.
        Arrowhead{Ink::Green, {75, 174}, {102, 206}, ArrowStyle::Open},
        line(Ink::Green, {72.3, 177}, {77.7, 171}),
        Polyline{Ink::Green, {{75, 174}, {102, 206}, {150, 206}}},
        Arrowhead{Ink::Green, {150, 206}, {102, 206}, ArrowStyle::Open},
        line(Ink::Green, {150, 136}, {150, 213}),
        text("≥la", {105, 115, 192, 203}),

        text("(受压区)", {34, 68, 9, 20}),
        text("受拉区", {212, 234, 184, 195}),
        text("a)", {21, 29, 187, 205}),
    };
    return elements;
}

const std::vector<Element> &twoOpenings()
{
    static const std::vector<Element> elements = {
        // Beam and openings.
        line(Ink::White, {15, 55}, {224, 55}),
        line(Ink::White, {15, 145}, {224, 145}),
        Polyline{Ink::White, {{15, 47}, {15, 89}, {8, 95}, {20, 96}, {15, 101}, {15, 154}}},
        Polyline{Ink::White, {{224, 47}, {224, 89}, {217, 95}, {229, 96}, {224, 101}, {224, 154}}},
        Ellipse{Ink::White, {83, 100}, 26, 30},
        Ellipse{Ink::White, {153, 100}, 26, 30},

        // Main bars and chord bars running past both openings.
        line(Ink::Red, {15, 63}, {224, 63}),
        line(Ink::Red, {15, 138}, {224, 138}),
        line(Ink::Red, {48, 78}, {195, 78}),
        line(Ink::Red, {48, 124}, {195, 124}),

        // Cage of the first opening.
        line(Ink::Red, {62, 63}, {104, 63}),
        line(Ink::Red, {62, 139}, {104, 139}),
        line(Ink::Red, {62, 63}, {62, 139}),
        line(Ink::Red, {69, 63}, {69, 139}),
        line(Ink::Red, {97, 63}, {97, 139}),
        line(Ink::Red, {104, 63}, {104, 139}),
        line(Ink::Red, {76, 63}, {76, 79}),
        line(Ink::Red, {83, 63}, {83, 79}),
        line(Ink::Red, {90, 63}, {90, 79}),
        line(Ink::Red, {76, 122}, {76, 139}),
        line(Ink::Red, {83, 122}, {83, 139}),
        line(Ink::Red, {90, 122}, {90, 139}),

        // Cage of the second opening, 70 pixels further right.
        line(Ink::Red, {132, 63}, {174, 63}),
        line(Ink::Red, {132, 139}, {174, 139}),
        line(Ink::Red, {132, 63}, {132, 139}),
        line(Ink::Red, {139, 63}, {139, 139}),
        line(Ink::Red, {167, 63}, {167, 139}),
        line(Ink::Red, {174, 63}, {174, 139}),
        line(Ink::Red, {146, 63}, {146, 79}),
        line(Ink::Red, {153, 63}, {153, 79}),
        line(Ink::Red, {160, 63}, {160, 79}),
        line(Ink::Red, {146, 122}, {146, 139}),
        line(Ink::Red, {153, 122}, {153, 139}),
        line(Ink::Red, {160, 122}, {160, 139}),

        // Eight inclined bars without hooks, crossing beside and between the openings.
        Polyline{Ink::Red, {{64, 68}, {80, 68}, {136, 133}, {155, 133}}},
        Polyline{Ink::Red, {{84, 68}, {100, 68}, {156, 133}, {175, 133}}},
        Polyline{Ink::Red, {{84, 133}, {100, 133}, {156, 68}, {175, 68}}},
        Polyline{Ink::Red, {{63, 133}, {79, 133}, {135, 68}, {154, 68}}},
        Polyline{Ink::Red, {{16, 68}, {32, 68}, {88, 133}, {107, 133}}},
        Polyline{Ink::Red, {{15, 133}, {29, 133}, {85, 68}, {105, 68}}},
        Polyline{Ink::Red, {{135, 133}, {151, 133}, {207, 68}, {224, 68}}},
        Polyline{Ink::Red, {{134, 68}, {150, 68}, {206, 133}, {224, 133}}},

        // 100~150: clear distance between the cages, in two halves.
        line(Ink::Green, {104, 38}, {104, 59}),
        line(Ink::Green, {118, 38}, {118, 59}),
        line(Ink::Green, {132, 38}, {132, 59}),
        line(Ink::Green, {104, 41}, {132, 41}),
        Tick{{104, 41}, Slant::Rising},
        Tick{{118, 41}, Slant::Rising},
        Tick{{132, 41}, Slant::Rising},
        text("100~150", {70, 112, 27, 37}),
        text("100~150", {126, 168, 26, 36}),

        // la: from the end of the chord bars to the first chord stirrup.
        line(Ink::Green, {48, 143}, {48, 169}),
        line(Ink::Green, {76, 143}, {76, 169}),
        line(Ink::Green, {48, 166}, {76, 166}),
        Tick{{48, 166}, Slant::Rising},
        Tick{{76, 166}, Slant::Rising},
        text("la", {59, 66, 153, 163}),

        // S3: spacing of the adjacent openings, centre to centre.
        line(Ink::Green, {83, 143}, {83, 169}),
        line(Ink::Green, {153, 143}, {153, 169}),
        line(Ink::Green, {83, 166}, {153, 166}),
        Tick{{83, 166}, Slant::Rising},
        Tick{{153, 166}, Slant::Rising},
        text("S3", {110, 121, 152, 162}),

        // "b) reinforced as in a)".
        text("b)", {87, 99, 194, 206}),
        text("配筋值同", {104, 134, 195, 205}),
        text("a)", {144, 155, 194, 206}),
    };
    return elements;
}

} // namespace drawing
