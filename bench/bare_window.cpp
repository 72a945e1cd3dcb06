// SPDX-License-Identifier: MIT

// The floors of the start-up benchmark: a Qt program that shows one empty
// window of the main window's size (554 x 496) and nothing else, or the same
// window with one line of Chinese text: with --chinese in Qt's default font,
// what any window pays that shows Chinese at all; with --built-in-face in the
// face the main window is drawn in (which this program links, unused
// otherwise), what the main window pays for showing text before its controls.

#include "drawing/form_font.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(554, 496);
    const bool chinese = argc > 1 && std::strcmp(argv[1], "--chinese") == 0;
    const bool builtInFace = argc > 1 && std::strcmp(argv[1], "--built-in-face") == 0;
    if (chinese || builtInFace) {
        auto *line = new QLabel(QStringLiteral("梁腹圆孔配筋计算"), &window);
        if (builtInFace)
            line->setFont(windowFont());
        line->move(8, 8);
    }
    window.show();
    return app.exec();
}
