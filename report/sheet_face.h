// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

// The calculation sheet's typeface: a full Chinese face of the system, since
// the sheet uses far more characters than the window's built-in face holds.
// WenQuanYi Micro Hei first: its outlines go into a PDF with a faithful
// character map, so every Chinese text of the sheet can be searched and
// copied there; Noto Sans CJK SC where it is missing.
namespace report {

QFont sheetFont();

} // namespace report
