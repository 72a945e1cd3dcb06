#pragma once

#include "drawing_elements.h"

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<drawing::Element> elements_;
};
