// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

// The window's typeface, compiled into the program: the glyphs of Noto Sans
// Mono CJK SC that the form, its drawings and the calculation's texts use,
// under a family name of its own. Its Chinese characters are 12 pixels wide
// at 12 pixels and its Latin ones 6.
QString formFontFamily();

// The form's font: the built-in face at 12 pixels.
QFont windowFont();
