// SPDX-License-Identifier: MIT

// Paints both explanatory drawings once, at one picture pixel per panel pixel,
// into the PNG files the window shows them from:
//   render-drawings FOLDER     writes FOLDER/one-opening.png and two-openings.png
// Run by the build, which compiles the pictures into the window.

#include "drawing/drawing_painter.h"
#include "drawing/drawings.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QString &path)
{
    // The four colours of the sheet and nothing else: a palette picture.
    const QImage palette = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (palette.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "render-drawings: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-drawings FOLDER\n");
        return 2;
    }
    // Painting into an image needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool saved = save(drawing::paintPicture(drawing::oneOpening(), drawing::oneOpeningPanel),
                           folder.filePath(QStringLiteral("one-opening.png"))) &&
                       save(drawing::paintPicture(drawing::twoOpenings(), drawing::twoOpeningsPanel),
                           folder.filePath(QStringLiteral("two-openings.png")));
    return saved ? 0 : 1;
}
