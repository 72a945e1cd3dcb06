// SPDX-License-Identifier: MIT

#include "report/office_picture.h"

#include "report/drawing_object.h"

#include <QBuffer>
#include <QImage>

namespace report {

std::optional<OfficePicture> officePicture(const sheet::Drawing &drawing)
{
    const QSize size = drawingSizeOnSheet(drawing.width, drawing.height);
    const QImage picture = drawingPicture(QString::fromStdString(drawing.name), size, pictureDotsPerInch);
    if (picture.isNull())
        return std::nullopt;
    QBuffer png;
    if (!png.open(QIODevice::WriteOnly) || !picture.save(&png, "PNG"))
        return std::nullopt;
    // CSS pixels, 96 to the inch, are three quarters of a point.
    return OfficePicture{png.data().toStdString(), size.width() * 0.75, size.height() * 0.75};
}

} // namespace report
