#include "form_zelk.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("beam-opening"));
    Form_zelk window;
    window.show();
    return app.exec();
}
