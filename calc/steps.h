// SPDX-License-Identifier: MIT

#pragma once

// What one calculation run formed and decided, in the order of the run, for
// the calculation sheet. Every number is the very double the run computed
// with, not a recomputation; a value the run did not reach keeps its zero and
// `reached` says how far the run went.

#include "calc/calculation.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace calc {

// The stages of a run, in their order. A run that ends early has reached the
// stage that ended it; a faulted run names the first stage whose arithmetic
// faulted (or whose input text was too large to read).
enum class Stage : std::uint8_t {
    none,
    reading,          // the input texts read as numbers
    depths,           // h0 = h - bhc, hc0 = hc - bhc
    sectionCheck,     // the shear against the section the opening leaves
    spacingCheck,     // gja read and compared with hc0 / 2
    positionCheck,    // d0 and hc against the zone's limits, S3
    openingKind,      // small, medium or large
    concreteShare,    // Vc
    verticalStirrups, // the Av quotient and Av
    stirrupZone,      // C
    stirrupCount,     // nv
    inclinedBars,     // Ad and its bar search
    chordStirrups,    // vsx, Asv and its bar search
    chordBars,        // As2.3
};

// How a list came to the item the run computed with.
enum class ListChoice : std::uint8_t {
    picked,    // picked from the opened list or with the arrow keys
    typedItem, // typed text equal to an item character for character
    startUp,   // no item selected: the list's start-up choice
};

// One of the four lists read by its index.
struct ListReading {
    std::string_view item; // the item computed with (for startUp, the start-up choice)
    ListChoice choice = ListChoice::startUp;
};

enum class OpeningKind : std::uint8_t { notReached, small, medium, large };

struct Steps {
    // As typed; the lists' texts and indexes included.
    Input input;

    // As read (Stage::reading, Stage::depths), in the order of the run.
    double h = 0, b = 0, bhc = 0, d0 = 0, v = 0, hc = 0, hc0 = 0, jkb = 0, h0 = 0, dczg = 0;
    // The input whose text was too large to read, when reading faulted; its
    // control name (calc::inputFieldNamed finds it).
    std::string_view unreadableField;
    ListReading concrete, zone, stirrupGrade, inclinedBarGrade;
    double fc = 0;

    // Section check: netSection = b (h0 - d0), netSectionForce = netSection fc,
    // scaledQuotient = v / netSectionForce x 100000, ratio = Int(scaledQuotient) / 100.
    double netSection = 0, netSectionForce = 0, scaledQuotient = 0, sectionRatio = 0;
    static constexpr double sectionRatioLimit = 0.25;
    bool sectionPasses = false;

    // Stirrup spacing check: gja < hc0 / 2.
    double gja = 0, spacingLimit = 0;
    bool spacingPasses = false;

    // Hole position check: d0 <= maxDiameterShare h and hc >= minChordShare h.
    double maxDiameterShare = 0, minChordShare = 0, maxDiameter = 0, minChord = 0;
    bool diameterFits = false, chordDeepEnough = false, positionPasses = false;
    double s3Factor = 0, S3 = 0; // smallest spacing of adjacent openings

    // Small: d0 < 100 and d0 < h / 10; medium: d0 < 150 and d0 < h / 5.
    double tenthOfDepth = 0, fifthOfDepth = 0;
    OpeningKind kind = OpeningKind::notReached;

    // Design of a large opening.
    double fyv = 0, fyx = 0;
    double shearN = 0, concreteTerm = 0, openingFactor = 0, Vc = 0; // a, p, r, Vc
    double sine1 = 0, avQuotient = 0, Av = 0;                       // s1, q, Av
    double C = 0;
    bool avDetailing = false;      // Av < 2 x 0.785 x 8²
    double nvQuotient = 0, nv = 0; // Av / 0.785 / dczg², then Int of it + 1
    double adQuotient = 0, Ad = 0; // 2 fyv Av / fyx, then its whole part
    bool adDetailing = false;      // Ad < 2 x 0.785 x 12²
    std::int16_t dd = 0;
    std::array<double, 6> ddQuotients{}; // k = Int(2 x 0.785 i² / Ad) for i = 12, 14, ..., 22
    double vsx = 0, chordShearN = 0, chordConcrete = 0, sine2 = 0, chordRemainder = 0, asvQuotient = 0, Asv = 0;
    bool asvDetailing = false; // Asv < 2 x 0.785 x 6²
    float dsv = 0;
    std::array<double, 4> dsvQuotients{}; // k = Int(2 x 0.785 d² / Asv) for d = 6, 8, 10, 12

    // The result texts and the warning, exactly as the run left them.
    Result result;
    Stage reached = Stage::none;
    Stage faultedAt = Stage::none; // Stage::none when the run did not fault
};

} // namespace calc
