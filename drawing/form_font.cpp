// SPDX-License-Identifier: MIT

#include "drawing/form_font.h"

#include <QFontDatabase>
#include <QStringList>

QString formFontFamily()
{
    // Registered once, on first use, when the application exists.
    static const QString family = QFontDatabase::applicationFontFamilies(
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/form-font.otf")))
                                      .value(0);
    return family;
}

// Every size of the window is laid out for a Chinese character 12 pixels
// wide and high and a Latin character 6 pixels wide. The size is given in
// pixels, so that a screen reporting another logical resolution cannot make
// the captions outgrow their places. Only a character the built-in face
// lacks, typed or pasted by a user, is drawn from the system's fonts.
QFont windowFont()
{
    QFont font;
    font.setFamily(formFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}
