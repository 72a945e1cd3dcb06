// SPDX-License-Identifier: MIT

#pragma once

#include "drawing/drawing_elements.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QPaintEvent;

// A picture that shows one explanatory drawing on black. The drawing is laid out
// in the coordinates of the panel (the picture's parent), and the picture may start
// above and to the left of its panel: panel point p is at picture point p − pos().
class DrawingView : public QWidget {
    Q_OBJECT

public:
    explicit DrawingView(QWidget *parent = nullptr);

    void setElements(std::vector<drawing::Element> elements);
    // The same drawing painted once beforehand (drawing::paintPicture): shown
    // as it is wherever panel pixels fall one to one on device pixels, which
    // saves laying its texts out and rasterising them again.
    void setPicture(QImage picture);

    // A picture the build unpacked (ui/unpack_picture.cpp) of the given size,
    // its pixels read where they lie in the program; null unless the
    // resource holds exactly such pixels, uncompressed.
    static QImage unpackedPicture(const QString &resource, QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<drawing::Element> elements_;
    QImage picture_;
};
