// SPDX-License-Identifier: MIT

#pragma once

// One calculation run of the beam-opening design.
//
// The run checks a reinforced-concrete beam with one circular opening through
// its web and designs the additional reinforcement around it: vertical
// stirrups Av beside the opening and their zone C, inclined bars Ad, chord
// stirrups Asv and chord longitudinal bars As2.3.
//
// Order of a run: the result texts are cleared, the input texts are read as
// numbers, the concrete grade gives fc, then the section check, the stirrup
// spacing check and the hole position check; a small opening needs no
// reinforcement, a medium one gets detailing texts, a large one is designed.
// The first failed check ends the run with its warning and no result text.
//
// Calculation keeps the working values between runs, as the window that owns
// it does, but every run writes each value before reading it: the outcome of
// a run depends on its Input alone.

#include "calc/checked.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace calc {

// What a run takes from the window's thirteen input controls (calc/fields.h
// lists them with their captions and items). Texts are UTF-8; a list gives
// its current text. List indexes are those of the drop-down lists: 0 for the
// first item, -1 when no item is selected (as at start-up). The texts of the
// grade and zone lists and whether an item was picked serve the calculation
// sheet only: the run reads those lists by their index.
struct Input {
    std::string txt_h;
    std::string txt_b;
    std::string cmb_bhc;   // cover allowance, mm
    std::string txt_d0;
    std::string txt_v;
    std::string Txt_hc;
    std::string txt_jkb;
    std::string cmb_dczg;  // diameter of the vertical stirrups, mm
    std::string txt_gja;
    std::string cmb_sg;    // stirrup grade, copied into Av's detailing text
    std::string Cmb_Hnt;
    std::string cmb_kwz;
    std::string cmb_sx;
    std::int16_t Cmb_Hnt_index = -1;
    std::int16_t cmb_kwz_index = -1;
    std::int16_t cmb_sg_index = -1;
    std::int16_t cmb_sx_index = -1;
    bool Cmb_Hnt_picked = false;
    bool cmb_kwz_picked = false;
    bool cmb_sg_picked = false;
    bool cmb_sx_picked = false;

    // The texts and indexes the window shows when it opens.
    static Input startUp();
};

// The seven result texts and at most one warning. When warning is not empty
// the run stopped there: after a check warning all seven texts are empty;
// after the fault warning the texts written before the fault stay.
struct Result {
    std::string txt_av;
    std::string txt_ad;
    std::string txt_asv;
    std::string txt_as23;
    std::string Text1;
    std::string txt_c;
    std::string txt_s3;
    std::string warning;

    bool operator==(const Result &) const = default;
};

// Warning texts, exactly as the engineer sees them.
namespace warnings {
inline constexpr std::string_view sectionTooSmall = "注意!!!：d0太大,请调整截面";
inline constexpr std::string_view spacingTooLarge = "注意!!!：附加箍筋间距太大,请调整";
inline constexpr std::string_view middleThirdDiameter = "园孔直径大于0.4h,请调整";
inline constexpr std::string_view middleThirdChord = "受压弦杆(hc)小于0.3h,请调整";
inline constexpr std::string_view endThirdDiameter = "园孔直径大于0.3h,请调整";
inline constexpr std::string_view endThirdChord = "受压弦杆(hc)小于0.35h,请调整";
// A division by zero, an overflow or a number too large to read.
inline constexpr std::string_view impossible =
    "注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入";
} // namespace warnings

class Calculation {
public:
    // decimalSeparator is the system's decimal separator for the result
    // texts; input texts always read "." as the decimal point. The result
    // stays valid until the next run.
    const Result &run(const Input &input, std::string_view decimalSeparator = ".");

private:
    void cmd_js_Click();
    void jmys();
    void hntqd();
    void kwjc();
    void jsgj();
    void sgqd();
    void sxqd();
    Num val(const std::string &text) const;
    std::string text(Num x) const;
    std::string text(float x) const;
    void put(std::string &field, std::initializer_list<std::string_view> parts);
    void warn(std::string_view warning);

    // The run being carried out.
    const Input *in = nullptr;
    Result out;
    std::string_view separator = ".";

    // Working values, kept as the window keeps them.
    Num h, b, d0, v, hc, hc0, jkb, h0, dczg;
    Num fc;
    Num gja;
    float kwbz = 0; // hole position check: 0 not yet made, 1 passed, 2 failed
    Num fy;
    Num vsx;
    float gjd = 0;
};

} // namespace calc
