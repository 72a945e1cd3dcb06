// SPDX-License-Identifier: MIT

// Renders both explanatory drawings once, at one picture pixel per panel
// pixel, for the front ends that show them from files made by the build:
//   render-drawings png FOLDER   FOLDER/one-opening.png and two-openings.png,
//                                the pictures the window shows on a 96 dpi screen
//   render-drawings svg FOLDER   FOLDER/one-opening.svg and two-openings.svg,
//                                the pictures on the page

#include "drawing/drawing_painter.h"
#include "drawing/drawings.h"
#include "drawing/svg_picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <span>

namespace {

bool savePng(std::span<const drawing::Element> elements, QSize panel, const QString &path)
{
    // The four colours of the sheet and nothing else: a palette picture.
    const QImage palette =
        drawing::paintPicture(elements, panel).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    return palette.save(path, "PNG");
}

bool saveSvg(std::span<const drawing::Element> elements, QSize panel, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(drawing::svgPicture(elements, panel).toUtf8()) >= 0 &&
           file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool png = argc == 3 && std::strcmp(argv[1], "png") == 0;
    const bool svg = argc == 3 && std::strcmp(argv[1], "svg") == 0;
    if (!png && !svg) {
        std::fprintf(stderr, "usage: render-drawings png|svg FOLDER\n");
        return 2;
    }
    // Painting needs the window's face but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const auto save = png ? savePng : saveSvg;
    const QString suffix = png ? QStringLiteral(".png") : QStringLiteral(".svg");
    const struct {
        const char *name;
        const std::vector<drawing::Element> &elements;
        QSize panel;
    } drawings[] = {
        {"one-opening", drawing::oneOpening(), drawing::oneOpeningPanel},
        {"two-openings", drawing::twoOpenings(), drawing::twoOpeningsPanel},
    };
    for (const auto &picture : drawings) {
        const QString path = folder.filePath(QLatin1String(picture.name) + suffix);
        if (!save(picture.elements, picture.panel, path)) {
            std::fprintf(stderr, "render-drawings: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
