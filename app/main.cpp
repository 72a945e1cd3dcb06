// SPDX-License-Identifier: MIT

#include "ui/form_font.h"
#include "ui/form_zelk.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("beam-opening"));
    // Whatever the program draws, the window's face: also what Qt lays a
    // rich-text label out in before the label's own font reaches it, and the
    // fields' context menus, which open as windows of their own.
    QApplication::setFont(windowFont());
    Form_zelk window;
    window.show();
    return app.exec();
}
