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
#include "calc/steps.h"

#include <algorithm>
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
    // Where the run records what it made of the text: the number it read,
    // or, for a list read by its index, the item it took and how.
    double Steps::*read = nullptr;
    ListReading Steps::*reading = nullptr;
    // The stage at which the run reads the text; a run that ends before it
    // never reads it (the steel grades only in the design of a large opening).
    Stage readAt = Stage::reading;

    constexpr bool isList() const { return !items.empty(); }
    // The caption without the colon that ends some of the window's labels:
    // the item's name in a table or on a sheet.
    std::string_view itemName() const;
};

// In the order the run reads them.
inline constexpr std::array<InputField, 13> inputFields{{
    {.name = "txt_h",
        .caption = "高(h)",
        .symbol = "h",
        .unit = "mm",
        .startUpText = "500",
        .text = &Input::txt_h,
        .read = &Steps::h},
    {.name = "txt_b",
        .caption = "宽(b)",
        .symbol = "b",
        .unit = "mm",
        .startUpText = "250",
        .text = &Input::txt_b,
        .read = &Steps::b},
    {.name = "cmb_bhc",
        .caption = "保护层厚度",
        .symbol = "as",
        .unit = "mm",
        .startUpText = "35",
        .text = &Input::cmb_bhc,
        .items = coverItems,
        .read = &Steps::bhc},
    {.name = "txt_d0",
        .caption = "直径(d0)",
        .symbol = "d0",
        .unit = "mm",
        .startUpText = "150",
        .text = &Input::txt_d0,
        .read = &Steps::d0},
    {.name = "txt_v",
        .caption = "孔洞中心处剪力(kN)：",
        .symbol = "V",
        .unit = "kN",
        .startUpText = "200",
        .text = &Input::txt_v,
        .read = &Steps::v},
    {.name = "Txt_hc",
        .caption = "受压区弦杆高(hc)",
        .symbol = "hc",
        .unit = "mm",
        .startUpText = "200",
        .text = &Input::Txt_hc,
        .read = &Steps::hc},
    {.name = "txt_jkb",
        .caption = "剪跨比",
        .symbol = "λ",
        .unit = "",
        .startUpText = "2.5",
        .text = &Input::txt_jkb,
        .read = &Steps::jkb},
    {.name = "cmb_dczg",
        .caption = "垂直箍筋(Av)直径",
        .symbol = "d",
        .unit = "mm",
        .startUpText = "10",
        .text = &Input::cmb_dczg,
        .items = stirrupDiameterItems,
        .read = &Steps::dczg},
    {.name = "Cmb_Hnt",
        .caption = "砼强度：",
        .symbol = "",
        .unit = "",
        .startUpText = "C20",
        .text = &Input::Cmb_Hnt,
        .index = &Input::Cmb_Hnt_index,
        .picked = &Input::Cmb_Hnt_picked,
        .items = concreteGradeItems,
        .startUpChoice = "C20",
        .reading = &Steps::concrete},
    {.name = "txt_gja",
        .caption = "附加箍筋间距",
        .symbol = "s",
        .unit = "mm",
        .startUpText = "50",
        .text = &Input::txt_gja,
        .read = &Steps::gja,
        .readAt = Stage::spacingCheck},
    {.name = "cmb_kwz",
        .caption = "孔洞位置：",
        .symbol = "",
        .unit = "",
        .startUpText = "梁跨中1/3区域",
        .text = &Input::cmb_kwz,
        .index = &Input::cmb_kwz_index,
        .picked = &Input::cmb_kwz_picked,
        .items = zoneItems,
        .startUpChoice = "梁跨中1/3区域",
        .reading = &Steps::zone,
        .readAt = Stage::positionCheck},
    {.name = "cmb_sg",
        .caption = "箍筋级别：",
        .symbol = "",
        .unit = "",
        .startUpText = "I 级",
        .text = &Input::cmb_sg,
        .index = &Input::cmb_sg_index,
        .picked = &Input::cmb_sg_picked,
        .items = steelGradeItems,
        .startUpChoice = "I级",
        .reading = &Steps::stirrupGrade,
        .readAt = Stage::concreteShare},
    {.name = "cmb_sx",
        .caption = "斜筋级别(Ad)",
        .symbol = "",
        .unit = "",
        .startUpText = "II级",
        .text = &Input::cmb_sx,
        .index = &Input::cmb_sx_index,
        .picked = &Input::cmb_sx_picked,
        .items = steelGradeItems,
        .startUpChoice = "II级",
        .reading = &Steps::inclinedBarGrade,
        .readAt = Stage::concreteShare},
}};

// Every input is recorded by the run exactly once: a number field (or a list
// read as a number) as the number read, a list read by its index as the
// item taken.
consteval bool everyInputIsRecorded()
{
    for (const InputField &field : inputFields) {
        const bool readByIndex = field.index != nullptr;
        if (readByIndex ? (!field.reading || field.read) : (!field.read || field.reading))
            return false;
    }
    return true;
}
static_assert(everyInputIsRecorded(), "each input field names where the run records it");

struct ResultField {
    std::string_view name;    // the control's name
    std::string_view caption; // the window's caption beside it (hidden for Text1 and txt_s3)
    std::string Result::*text;
    bool shown;
    // Its place among the results as they are written out, in the columns
    // of a table and by the command-line program (0 first).
    std::uint8_t place;
    // Its head as a column of a table, "" for a result no table carries.
    std::string_view heading;
};

// In the order the run clears them.
inline constexpr std::array<ResultField, 7> resultFields{{
    {"txt_av", "孔洞单侧附加垂直箍筋(Av)", &Result::txt_av, true, 0, "孔洞单侧附加垂直箍筋(Av)"},
    {"txt_ad", "孔洞单侧附加倾斜钢筋(Ad)", &Result::txt_ad, true, 2, "孔洞单侧附加倾斜钢筋(Ad)"},
    {"txt_asv", "孔洞上下弦杆附加箍筋(Asv)", &Result::txt_asv, true, 3, "孔洞上下弦杆附加箍筋(Asv)"},
    {"txt_as23", "孔洞上下弦杆附加纵筋(As2.3)", &Result::txt_as23, true, 4, "孔洞上下弦杆附加纵筋(As2.3)"},
    // The section check's own message; the warning says it where it matters.
    {"Text1", "截面验算信息", &Result::Text1, false, 6, ""},
    {"txt_c", "附加垂直箍筋区域(C)", &Result::txt_c, true, 1, "附加垂直箍筋区域(C)"},
    // The window's hidden label goes on "必须小于"; as a column head the
    // quantity alone reads right.
    {"txt_s3", "相邻圆孔间距(S3)必须小于", &Result::txt_s3, false, 5, "相邻圆孔间距(S3)"},
}};

// The result fields in their places.
inline constexpr std::array<const ResultField *, resultFields.size()> resultsInPlaceOrder = [] {
    std::array<const ResultField *, resultFields.size()> ordered{};
    for (const ResultField &field : resultFields)
        ordered[field.place] = &field;
    return ordered;
}();
// Checked on the places themselves: comparing the addresses of the fields
// with null is no constant expression in the sanitizer build.
static_assert(
    [] {
        std::array<bool, resultFields.size()> taken{};
        for (const ResultField &field : resultFields) {
            if (field.place >= taken.size() || taken[field.place])
                return false;
            taken[field.place] = true;
        }
        return true;
    }(),
    "each result field has a place of its own");

// How many results a table carries as columns, before its warning column.
inline constexpr std::size_t tabledResultCount =
    std::count_if(resultFields.begin(), resultFields.end(), [](const ResultField &f) { return !f.heading.empty(); });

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
