// SPDX-License-Identifier: MIT

#include "calc/calculation.h"

#include "calc/bar_search.h"
#include "calc/chord_bars.h"
#include "calc/fields.h"
#include "calc/materials.h"
#include "calc/number_text.h"
#include "calc/steps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace calc {
namespace {

// Limits of the opening by the zone of the span that holds it: the largest
// diameter and the smallest compression chord as shares of the beam height,
// and the factor on d0 of the smallest spacing S3 of adjacent openings.
struct Zone {
    std::int16_t index;
    double maxDiameterShare;
    double minChordShare;
    double s3Factor;
    std::string_view diameterWarning;
    std::string_view chordWarning;
};

constexpr std::array zones{
    Zone{0, 0.4, 0.3, 2, warnings::middleThirdDiameter, warnings::middleThirdChord}, // middle third
    Zone{1, 0.3, 0.35, 3, warnings::endThirdDiameter, warnings::endThirdChord},      // end third
};

// Nothing picked shows the middle third, as the list does at start-up.
const Zone &zoneFor(std::int16_t index)
{
    return index == 1 ? zones[1] : zones[0];
}

constexpr std::string_view noReinforcement = "无需配筋";

// Detailing reinforcement of a medium opening, fixed whatever the loads.
struct MediumOpeningTexts {
    std::string_view av, ad, asv, as23;
};
constexpr MediumOpeningTexts mediumOpening{
    "构造2D8@50(I级)", "构造2D12", "构造D6@50(I级)", "构造2D12,但注意不得小于梁受压区纵向钢筋As1"};

// Writes the parts one after the other into a result text, reusing the
// text's storage from the previous run.
void write(std::string &text, std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    text.resize(size);
    char *end = text.data();
    for (std::string_view part : parts)
        end = std::copy(part.begin(), part.end(), end);
}

} // namespace

Input Input::startUp()
{
    Input in;
    for (const InputField &field : inputFields)
        in.*field.text = field.startUpText;
    return in;
}

const Result &Calculation::run(const Input &input, std::string_view decimalSeparator)
{
    in = &input;
    separator = decimalSeparator;
    for (const ResultField &field : resultFields)
        (out.*field.text).clear();
    out.warning.clear();
    Num::clearFault();
    cmd_js_Click();
    if (Num::faulted())
        out.warning = warnings::impossible;
    in = nullptr;
    return out;
}

const Result &Calculation::run(const Input &input, std::string_view decimalSeparator, Steps &steps)
{
    // The input is copied before the record is cleared: it may be the
    // record's own.
    Steps fresh;
    fresh.input = input;
    steps = std::move(fresh);
    record = &steps;
    run(steps.input, decimalSeparator);
    record = nullptr;
    steps.result = out;
    return out;
}

// Notes how far a recorded run went, and where its arithmetic first faulted.
void Calculation::reach(Stage stage)
{
    record->reached = stage;
    if (Num::faulted() && record->faultedAt == Stage::none)
        record->faultedAt = stage;
}

void Calculation::recordLists()
{
    const auto reading = [this](std::string_view name) {
        const InputField &list = *inputFieldNamed(name);
        const std::int16_t index = in->*list.index;
        const ListChoice choice = index < 0 || static_cast<std::size_t>(index) >= list.items.size()
                                      ? ListChoice::startUp
                                      : (in->*list.picked ? ListChoice::picked : ListChoice::typedItem);
        return ListReading{itemComputedWith(list, index), choice};
    };
    record->concrete = reading("Cmb_Hnt");
    record->zone = reading("cmb_kwz");
    record->stirrupGrade = reading("cmb_sg");
    record->inclinedBarGrade = reading("cmb_sx");
}

Num Calculation::val(const std::string &text) const
{
    const auto number = Val(text);
    if (!number) {
        if (record && !Num::faulted()) {
            for (const InputField &field : inputFields)
                if (&(in->*field.text) == &text)
                    record->unreadableField = field.name;
        }
        Num::fault();
        return 0;
    }
    return *number;
}

std::string Calculation::text(Num x) const
{
    return numberToText(x.value(), separator);
}

std::string Calculation::text(float x) const
{
    return numberToText(x, separator);
}

// Once an operation has faulted, the run writes nothing more: its fields keep
// the texts written before the fault.
void Calculation::put(std::string &field, std::initializer_list<std::string_view> parts)
{
    if (!Num::faulted())
        write(field, parts);
}

void Calculation::warn(std::string_view warning)
{
    if (!Num::faulted())
        out.warning = warning;
}

void Calculation::cmd_js_Click()
{
    // The seven result fields start empty (run cleared them).
    h = val(in->txt_h);
    b = val(in->txt_b);
    const Num bhc = val(in->cmb_bhc);
    d0 = val(in->txt_d0);
    v = val(in->txt_v);
    hc = val(in->Txt_hc);
    hc0 = hc - bhc;
    jkb = val(in->txt_jkb);
    h0 = h - bhc;
    dczg = val(in->cmb_dczg);
    if (record) [[unlikely]] {
        Steps &r = *record;
        r.h = h.value(), r.b = b.value(), r.bhc = bhc.value(), r.d0 = d0.value(), r.v = v.value();
        r.hc = hc.value(), r.hc0 = hc0.value(), r.jkb = jkb.value(), r.h0 = h0.value(), r.dczg = dczg.value();
        // Reading faults only at a text too large to read; otherwise the
        // fault lies in forming h0 or hc0.
        reach(r.unreadableField.empty() ? Stage::depths : Stage::reading);
        recordLists();
    }
    hntqd();
    if (record) [[unlikely]]
        record->fc = fc.value();
    jmys();
}

void Calculation::hntqd()
{
    fc = strengthFor(concreteStrengths, in->Cmb_Hnt_index);
}

void Calculation::sgqd()
{
    fy = strengthFor(stirrupSteelStrengths, in->cmb_sg_index);
}

void Calculation::sxqd()
{
    fy = strengthFor(inclinedBarSteelStrengths, in->cmb_sx_index);
}

void Calculation::jmys()
{
    // Section check: the shear against the section the opening leaves,
    // 1000 v / (fc b (h0 - d0)), cut down to two decimals.
    const Num netSection = b * (h0 - d0);
    const Num s = netSection * fc;
    Num q = v / s;
    q = q * 100000;
    const Num ratio = Int(q) / 100;
    if (record) [[unlikely]] {
        Steps &r = *record;
        r.netSection = netSection.value(), r.netSectionForce = s.value();
        r.scaledQuotient = q.value(), r.sectionRatio = ratio.value();
        r.sectionPasses = !(ratio > Steps::sectionRatioLimit);
        reach(Stage::sectionCheck);
    }
    if (ratio > Steps::sectionRatioLimit) {
        warn(warnings::sectionTooSmall);
        return;
    }

    // The additional stirrups must stand closer than half the chord's depth.
    gja = val(in->txt_gja);
    const Num spacingLimit = hc0 / 2;
    if (record) [[unlikely]] {
        Steps &r = *record;
        r.gja = gja.value(), r.spacingLimit = spacingLimit.value();
        r.spacingPasses = gja < spacingLimit;
        reach(Stage::spacingCheck);
    }
    if (gja >= spacingLimit) {
        warn(warnings::spacingTooLarge);
        return;
    }

    kwjc();
    if (kwbz != 1)
        return;

    const Num tenthOfDepth = h / 10;
    const Num fifthOfDepth = h / 5;
    const bool belowHundred = d0 < 100;
    const bool belowTenthOfDepth = d0 < tenthOfDepth;
    const bool belowHundredFifty = d0 < 150;
    const bool belowFifthOfDepth = d0 < fifthOfDepth;
    if (record) [[unlikely]] {
        Steps &r = *record;
        r.tenthOfDepth = tenthOfDepth.value(), r.fifthOfDepth = fifthOfDepth.value();
        r.kind = belowHundred && belowTenthOfDepth        ? OpeningKind::small
                 : belowHundredFifty && belowFifthOfDepth ? OpeningKind::medium
                                                          : OpeningKind::large;
        reach(Stage::openingKind);
    }
    if (belowHundred && belowTenthOfDepth) {
        put(out.txt_av, {noReinforcement});
        put(out.txt_ad, {noReinforcement});
        put(out.txt_asv, {noReinforcement});
        put(out.txt_as23, {noReinforcement});
        return;
    }

    if (belowHundredFifty && belowFifthOfDepth) {
        put(out.txt_av, {mediumOpening.av});
        put(out.txt_ad, {mediumOpening.ad});
        put(out.txt_asv, {mediumOpening.asv});
        put(out.txt_as23, {mediumOpening.as23});
        return;
    }

    jsgj();
}

void Calculation::kwjc()
{
    const Zone &zone = zoneFor(in->cmb_kwz_index);
    const Num maxDiameter = zone.maxDiameterShare * h;
    const Num minChord = zone.minChordShare * h;
    const bool diameterFits = d0 <= maxDiameter;
    const bool chordDeepEnough = hc >= minChord;
    if (record) [[unlikely]] {
        Steps &r = *record;
        r.maxDiameterShare = zone.maxDiameterShare, r.minChordShare = zone.minChordShare;
        r.maxDiameter = maxDiameter.value(), r.minChord = minChord.value();
        r.diameterFits = diameterFits, r.chordDeepEnough = chordDeepEnough;
        r.positionPasses = diameterFits && chordDeepEnough;
        r.s3Factor = zone.s3Factor;
    }
    if (diameterFits && chordDeepEnough) {
        kwbz = 1;
        const Num S3 = zone.s3Factor * d0;
        if (record) [[unlikely]]
            record->S3 = S3.value();
        put(out.txt_s3, {text(S3), "mm"});
    } else if (d0 > maxDiameter) {
        warn(zone.diameterWarning);
        kwbz = 2;
    } else {
        warn(zone.chordWarning);
        kwbz = 2;
    }
    if (record) [[unlikely]]
        reach(Stage::positionCheck);
}

void Calculation::jsgj()
{
    sgqd();
    const Num fyv = fy; // stirrup steel
    sxqd();
    const Num fyx = fy; // inclined-bar steel

    // Shear carried by the concrete of the section weakened by the opening.
    const Num a = v * 1000;
    const Num p = ((0.2 * b) * h0) * fc;
    const Num r = 1 - ((1.61 * d0) / h);
    const Num Vc = (p * r) / (jkb + 1.5);
    if (record) [[unlikely]] {
        Steps &rec = *record;
        rec.fyv = fyv.value(), rec.fyx = fyx.value();
        rec.shearN = a.value(), rec.concreteTerm = p.value(), rec.openingFactor = r.value(), rec.Vc = Vc.value();
        reach(Stage::concreteShare);
    }

    // Half of the shear left after the concrete's share goes to each side of
    // the opening, carried there by the vertical stirrups and by inclined
    // bars at 45 degrees sized so that fyx Ad = 2 fyv Av.
    const Num s1 = Sin((45 * 3.14159) / 180);
    const Num q = ((a - Vc) / 2) / (fyv + ((2 * fyv) * s1));
    const Num Av = Int(q + 0.5);
    if (record) [[unlikely]] {
        record->sine1 = s1.value(), record->avQuotient = q.value(), record->Av = Av.value();
        reach(Stage::verticalStirrups);
    }

    // The stirrups reach from the opening's vertical centre line past the chord.
    const Num C = (d0 / 2) + hc;
    if (record) [[unlikely]] {
        record->C = C.value();
        reach(Stage::stirrupZone);
    }

    // Fewer than two 8 mm bars' worth of area: detailing stirrups.
    const bool avDetailing = Av < (2 * 0.785) * squared(8);
    if (record) [[unlikely]]
        record->avDetailing = avDetailing;
    if (avDetailing) {
        put(out.txt_av, {"构造2D8@50(", in->cmb_sg, ")"});
    } else {
        const Num barQuotient = (Av / 0.785) / squared(dczg);
        const Num nv = Int(barQuotient + 1);
        if (record) [[unlikely]] {
            record->nvQuotient = barQuotient.value(), record->nv = nv.value();
            reach(Stage::stirrupCount);
        }
        put(out.txt_av, {text(nv), "D", text(dczg), "@", text(gja), "(计算", text(Av), ")"});
    }
    put(out.txt_c, {text(C), "mm"});

    const Num adQuotient = ((2 * fyv) * Av) / fyx;
    const Num Ad = Int(adQuotient);
    const bool adDetailing = Ad < (2 * 0.785) * squared(12);
    if (record) [[unlikely]]
        record->adQuotient = adQuotient.value(), record->Ad = Ad.value(), record->adDetailing = adDetailing;
    if (adDetailing) {
        put(out.txt_ad, {"构造2D12"});
    } else {
        const std::int16_t dd = inclinedBarDiameter(Ad, record ? record->ddQuotients.data() : nullptr);
        if (record) [[unlikely]]
            record->dd = dd;
        put(out.txt_ad, {"2D", text(Num(dd)), "(计算", text(Ad), ")"});
    }
    if (record) [[unlikely]]
        reach(Stage::inclinedBars);

    // Chords: 0.8 of the shear, less the chord concrete's share and the
    // vertical share of the inclined bars, carried by stirrups at spacing gja.
    vsx = 0.8 * v;
    const Num e = vsx * 1000;
    const Num f = ((0.1 * b) * hc0) * fc;
    const Num s2 = Sin((45.0 / 180) * 3.1415926);
    const Num g = (e - f) - ((Ad * fyx) * s2);
    const Num q2 = (((g / 1.25) / hc0) / fyv) * gja;
    const Num Asv = Int(q2 + 0.5);
    const bool asvDetailing = Asv < (2 * 0.785) * squared(6);
    if (record) [[unlikely]] {
        Steps &rec = *record;
        rec.vsx = vsx.value(), rec.chordShearN = e.value(), rec.chordConcrete = f.value(), rec.sine2 = s2.value();
        rec.chordRemainder = g.value(), rec.asvQuotient = q2.value(), rec.Asv = Asv.value();
        rec.asvDetailing = asvDetailing;
    }

    if (asvDetailing) {
        put(out.txt_asv, {"构造D6@", text(gja)});
    } else {
        const float dsv = chordStirrupDiameter(Asv, gjd, record ? record->dsvQuotients.data() : nullptr);
        if (record) [[unlikely]]
            record->dsv = dsv;
        put(out.txt_asv, {"D", text(dsv), "@", text(gja), "(计算", text(Asv), ")"});
    }
    if (record) [[unlikely]]
        reach(Stage::chordStirrups);

    put(out.txt_as23, {openingTooLargeForChordBars});
    for (const ChordBarsRow &row : chordBars) {
        if (d0 <= row.maxD0) {
            put(out.txt_as23, {row.bars, chordBarsTail});
            break;
        }
    }
    if (record) [[unlikely]]
        reach(Stage::chordBars);
}

} // namespace calc
