// SPDX-License-Identifier: MIT

#include "drawing/form_font.h"
#include "ui/form_zelk.h"

#include <QApplication>

#include <cstdlib>

namespace {

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

// Started with no locale named at all (an empty environment, as some session
// and service starters give), the C library's character type is ASCII, and
// the X library then writes the Chinese caption into the window's legacy
// title as Latin-1 mojibake. The character type alone becomes UTF-8 then;
// numbers, messages and the rest stay as the C locale has them. A locale that
// is named, "C" and "POSIX" included, is the user's choice and is kept.
void useUtf8CharactersWhenNoLocaleIsNamed()
{
    if (!isSet("LC_ALL") && !isSet("LC_CTYPE") && !isSet("LANG"))
        setenv("LC_CTYPE", "C.UTF-8", 1);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before QApplication, which takes the locale from the environment.
    useUtf8CharactersWhenNoLocaleIsNamed();
    QApplication app(argc, argv);
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.beam_opening.BeamOpening"));
    // Whatever the program draws, the window's face: also what Qt lays a
    // rich-text label out in before the label's own font reaches it, and the
    // fields' context menus, which open as windows of their own.
    QApplication::setFont(windowFont());
    Form_zelk window;
    window.show();
    return app.exec();
}
