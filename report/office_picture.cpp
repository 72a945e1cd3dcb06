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
    // A line drawing has few colours: with a palette of 256 (its colours and
    // the blends of their smoothed edges) the picture is a third as large
    // and written four times as fast as in full colour.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QBuffer png;
    if (!png.open(QIODevice::WriteOnly) || !indexed.save(&png, "PNG"))
        return std::nullopt;
    // CSS pixels, 96 to the inch, are three quarters of a point.
    return OfficePicture{png.data().toStdString(), size.width() * 0.75, size.height() * 0.75};
}

} // namespace report
