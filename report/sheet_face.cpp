// SPDX-License-Identifier: MIT

#include "report/sheet_face.h"

#include <QStringList>

namespace report {

QFont sheetFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    // 五号, the body size of Chinese calculation books.
    font.setPointSizeF(10.5);
    return font;
}

} // namespace report
