// SPDX-License-Identifier: MIT

#pragma once

// The window's thirteen input controls and seven result fields, once: every
// front end, the tests and the fuzz target iterate over these tables instead
// of naming the fields themselves.
//
// An input control is a text field or a drop-down list. A list hands the run
// its current text, and four lists also their selected index, which decides
// the strength or the zone: the item equal to the text character for
// character, or -1 (the list's start-up choice) when the text is no item.

#include "calc/calculation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calc {

// The items of the six lists, in the order the window shows them.
inline constexpr std::string_view concreteGradeItems[] = {"C10", "C15", "C20", "C25", "C30", "C35", "C40"};
inline constexpr std::string_view coverItems[] = {"35", "60"};
inline constexpr std::string_view zoneItems[] = {"梁跨中1/3区域", "梁端部1/3区域"};
inline constexpr std::string_view steelGradeItems[] = {"I级", "II级"};
inline constexpr std::string_view stirrupDiameterItems[] = {"10", "12"};

struct InputField {
    std::string_view name;    // the control's name
    std::string_view caption; // the window's caption beside it, as shown
    std::string_view symbol;  // the working name in the formulas, or "" for a grade
    std::string_view unit;    // "" for none
    std::string_view startUpText;
    std::string Input::*text;
    // The list's selected index and whether it was picked (rather than
    // typed); null for a text field and for the two lists read as numbers.
    std::int16_t Input::*index = nullptr;
    bool Input::*picked = nullptr;
    std::span<const std::string_view> items = {}; // empty for a text field
    // For a list read by its index: the item the calculation takes when no
    // item is selected (the start-up text of the stirrup grade, "I 级", is
    // no item; it stands for "I级").
    std::string_view startUpChoice = {};

    bool isList() const { return !items.empty(); }
    // The caption without the colon that ends some of the window's labels:
    // the item's name in a table or on a sheet.
    std::string_view itemName() const;
};

// In the order the run reads them.
inline constexpr std::array<InputField, 13> inputFields{{
    {"txt_h", "高(h)", "h", "mm", "500", &Input::txt_h},
    {"txt_b", "宽(b)", "b", "mm", "250", &Input::txt_b},
    {"cmb_bhc", "保护层厚度", "as", "mm", "35", &Input::cmb_bhc, nullptr, nullptr, coverItems},
    {"txt_d0", "直径(d0)", "d0", "mm", "150", &Input::txt_d0},
    {"txt_v", "孔洞中心处剪力(kN)：", "V", "kN", "200", &Input::txt_v},
    {"Txt_hc", "受压区弦杆高(hc)", "hc", "mm", "200", &Input::Txt_hc},
    {"txt_jkb", "剪跨比", "λ", "", "2.5", &Input::txt_jkb},
    {"cmb_dczg", "垂直箍筋(Av)直径", "d", "mm", "10", &Input::cmb_dczg, nullptr, nullptr, stirrupDiameterItems},
    {"Cmb_Hnt", "砼强度：", "", "", "C20", &Input::Cmb_Hnt, &Input::Cmb_Hnt_index, &Input::Cmb_Hnt_picked,
        concreteGradeItems, "C20"},
    {"txt_gja", "附加箍筋间距", "s", "mm", "50", &Input::txt_gja},
    {"cmb_kwz", "孔洞位置：", "", "", "梁跨中1/3区域", &Input::cmb_kwz, &Input::cmb_kwz_index, &Input::cmb_kwz_picked,
        zoneItems, "梁跨中1/3区域"},
    {"cmb_sg", "箍筋级别：", "", "", "I 级", &Input::cmb_sg, &Input::cmb_sg_index, &Input::cmb_sg_picked,
        steelGradeItems, "I级"},
    {"cmb_sx", "斜筋级别(Ad)", "", "", "II级", &Input::cmb_sx, &Input::cmb_sx_index, &Input::cmb_sx_picked,
        steelGradeItems, "II级"},
}};

struct ResultField {
    std::string_view name;    // the control's name
    std::string_view caption; // the window's caption beside it (hidden for Text1 and txt_s3)
    std::string Result::*text;
    bool shown;
};

// In the order the run clears them.
inline constexpr std::array<ResultField, 7> resultFields{{
    {"txt_av", "孔洞单侧附加垂直箍筋(Av)", &Result::txt_av, true},
    {"txt_ad", "孔洞单侧附加倾斜钢筋(Ad)", &Result::txt_ad, true},
    {"txt_asv", "孔洞上下弦杆附加箍筋(Asv)", &Result::txt_asv, true},
    {"txt_as23", "孔洞上下弦杆附加纵筋(As2.3)", &Result::txt_as23, true},
    {"Text1", "截面验算信息", &Result::Text1, false},
    {"txt_c", "附加垂直箍筋区域(C)", &Result::txt_c, true},
    {"txt_s3", "相邻圆孔间距(S3)必须小于", &Result::txt_s3, false},
}};

// The field with this control name, or null.
const InputField *inputFieldNamed(std::string_view name);
const ResultField *resultFieldNamed(std::string_view name);

// The index a typed text selects in a list: the item equal to it character
// for character, or -1 (the start-up choice) when it is no item.
std::int16_t indexOfTypedText(const InputField &list, std::string_view text);

// The item a list read by its index computes with: the selected item, or
// the start-up choice when none is (an index no list can give counts as none).
std::string_view itemComputedWith(const InputField &list, std::int16_t index);

// Types text into the control as a person would: a list also takes the index
// the text selects, as not picked.
void typeInto(Input &input, const InputField &field, std::string text);

// Picks item number index of a list (0 for the first).
void pickIn(Input &input, const InputField &list, std::size_t index);

} // namespace calc
