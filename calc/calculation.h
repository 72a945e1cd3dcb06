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
//
// Working names (the initials of the Chinese term, or the engineering symbol):
//   h      梁高            beam height, mm
//   b      梁宽            beam width, mm
//   bhc    保护层厚度      cover allowance taken off h and hc, mm
//   h0     截面有效高度    effective depth h - bhc, mm
//   d0     圆孔直径        diameter of the opening, mm
//   v      孔洞中心处剪力  design shear at the opening's centre, kN
//   hc     受压区弦杆高    height of the compression chord above the opening, mm
//   hc0    弦杆有效高度    effective chord height hc - bhc, mm
//   jkb    剪跨比          shear span ratio
//   dczg   垂直箍筋直径    diameter of the additional vertical stirrups, mm
//   fc     混凝土抗压强度设计值  concrete design compressive strength, N/mm²
//   gja    附加箍筋间距    spacing of the additional stirrups, mm
//   kwbz   孔位标志        outcome of the hole position check: 1 passed, 2 failed
//   fy     钢筋强度设计值  steel design strength of the latest look-up, N/mm²
//   fyv    箍筋强度设计值  stirrup steel strength, N/mm²
//   fyx    斜筋强度设计值  inclined-bar steel strength, N/mm²
//   vsx    弦杆剪力        shear for the chord design, 0.8 v, kN
//   gjd    箍筋直径(计数)  counter of the chord stirrup diameter search
//   Vc     混凝土受剪承载力  shear carried by the concrete at the opening, N
//   Av     附加垂直箍筋面积  required area of the vertical stirrups on one side, mm²
//   nv     垂直箍筋根数    number of vertical stirrup bars
//   C      附加垂直箍筋区域  extent of the vertical stirrups from the centre line, mm
//   Ad     附加倾斜钢筋面积  required area of the inclined bars on one side, mm²
//   dd     斜筋直径        diameter of the two inclined bars, mm
//   Asv    弦杆附加箍筋面积  required area of the chord stirrups in one spacing, mm²
//   dsv    弦杆箍筋直径    diameter of the chord stirrups, mm
//   S3     相邻圆孔间距    smallest spacing of adjacent openings, mm
//   jmys   截面验算        the checks and the choice of the kind of opening
//   jsgj   计算钢筋        the design of a large opening
//   kwjc   孔位检查        the hole position check
//   hntqd  混凝土强度      the concrete strength look-up
//   sgqd   箍筋强度        the stirrup steel look-up
//   sxqd   斜筋强度        the inclined-bar steel look-up

#include "calc/checked.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace calc {

struct Steps;
enum class Stage : std::uint8_t;

// What a run takes from the window's thirteen input controls (calc/fields.h
// lists them with their captions and items). Texts are UTF-8; a list gives
// its current text. List indexes are those of the drop-down lists: 0 for the
// first item, -1 when no item is selected (as at start-up). The texts of the
// grade and zone lists and whether an item was picked serve the calculation
// sheet only: the run reads those lists by their index.
struct Input {
    std::string txt_h;
    std::string txt_b;
    std::string cmb_bhc; // cover allowance, mm
    std::string txt_d0;
    std::string txt_v;
    std::string Txt_hc;
    std::string txt_jkb;
    std::string cmb_dczg; // diameter of the vertical stirrups, mm
    std::string txt_gja;
    std::string cmb_sg; // stirrup grade, copied into Av's detailing text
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
inline constexpr std::string_view impossible = "注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入";
} // namespace warnings

class Calculation {
public:
    // decimalSeparator is the system's decimal separator for the result
    // texts; input texts always read "." as the decimal point. The result
    // stays valid until the next run.
    const Result &run(const Input &input, std::string_view decimalSeparator = ".");
    // The same run, also recording what it formed and decided into steps
    // (calc/steps.h). The plain run above records nothing and pays nothing
    // for this one.
    const Result &run(const Input &input, std::string_view decimalSeparator, Steps &steps);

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
    void reach(Stage stage);
    void recordLists();

    // The run being carried out.
    const Input *in = nullptr;
    Result out;
    std::string_view separator = ".";
    Steps *record = nullptr; // null on the plain path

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
