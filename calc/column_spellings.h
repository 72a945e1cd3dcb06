// SPDX-License-Identifier: MIT

#pragma once

// How the columns of a table of openings may be headed, as engineers head
// them: an input by its control name, its caption with or without the colon,
// its symbol, or one of the words below; and the three columns that place an
// opening along its beam. A header cell is compared after folding away what
// does not change its meaning: blanks, full-width forms of brackets, colons
// and Latin letters, Latin case, a trailing colon and a trailing unit in
// brackets or after a slash, when the unit is the column's own (b(mm), V/kN,
// 宽(b)（mm）). A unit that is not the column's (跨度(m)) names no column:
// the figures would be read in the wrong unit.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The columns that are no input of the run: the member an opening belongs to
// (its label), the position of the opening's centre along the beam from the
// left support, and the beam's span, both in mm.
inline constexpr std::string_view memberColumn = "member";
inline constexpr std::string_view positionColumn = "position";
inline constexpr std::string_view spanColumn = "span";

struct ColumnSpelling {
    std::string_view column; // an input's control name, or one of the three above
    std::string_view spelling;
};

// The words accepted besides every input's control name, caption, caption
// without its colon and symbol, which the field table holds.
inline constexpr ColumnSpelling extraColumnSpellings[] = {
    {"txt_h", "梁高"},
    {"txt_h", "高"},
    {"txt_h", "截面高度"},
    {"txt_b", "梁宽"},
    {"txt_b", "宽"},
    {"txt_b", "截面宽度"},
    {"cmb_bhc", "保护层"},
    {"txt_d0", "孔径"},
    {"txt_d0", "孔洞直径"},
    {"txt_d0", "圆孔直径"},
    {"txt_v", "剪力"},
    {"Txt_hc", "弦杆高"},
    {"Txt_hc", "受压区弦杆高"},
    {"txt_jkb", "lambda"},
    {"cmb_dczg", "箍筋直径"},
    {"cmb_dczg", "垂直箍筋直径"},
    {"Cmb_Hnt", "混凝土强度"},
    {"Cmb_Hnt", "混凝土强度等级"},
    {"Cmb_Hnt", "砼强度等级"},
    {"txt_gja", "箍筋间距"},
    {"cmb_kwz", "孔位"},
    {"cmb_kwz", "zone"},
    {"cmb_sg", "箍筋等级"},
    {"cmb_sx", "斜筋级别"},
    {"cmb_sx", "斜筋等级"},
    {memberColumn, "构件编号"},
    {memberColumn, "编号"},
    {memberColumn, "构件"},
    {memberColumn, "member"},
    {memberColumn, "label"},
    {positionColumn, "孔中心位置"},
    {positionColumn, "孔洞中心位置"},
    {positionColumn, "x"},
    {positionColumn, "孔中心位置x"},
    {positionColumn, "孔中心位置(x)"},
    {spanColumn, "跨度"},
    {spanColumn, "梁跨度"},
    {spanColumn, "L"},
    {spanColumn, "跨度L"},
    {spanColumn, "跨度(L)"},
};

// The column a header cell names, or "" when it names none.
std::string_view columnSpelled(std::string_view cell);

// A column's accepted spellings as they are written for people (control
// name, caption, symbol, words), each once, in that order.
std::vector<std::string_view> spellingsOf(std::string_view column);

// Every column a table may name, inputs in the order of the field table,
// then the member, position and span.
std::vector<std::string_view> spelledColumns();

// The unit a column's figures are in: "mm", "kN" or "".
std::string_view unitOfColumn(std::string_view column);

// The cell folded as described above, without its unit, and the unit it
// carried (folded too), for comparing.
struct FoldedHeader {
    std::string text;
    std::string unit;
};
FoldedHeader foldedHeader(std::string_view cell);

} // namespace calc
