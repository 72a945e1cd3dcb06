// SPDX-License-Identifier: MIT

#pragma once

// Two departures from the application's style that the window's layout is
// made for; everything else is drawn by the application's style.
//
// - A frame (QGroupBox) is an etched rectangle whose top edge runs at half
//   the height of a Chinese character, with the caption standing in a gap of
//   that edge: each frame's first row of controls starts 16 pixels below its
//   top, and Frame6, which has no caption, shows only that edge above the
//   button it holds.
// - A disabled push button looks like an enabled one. Command1 is the caption
//   of txt_jkb: its disabled frame keeps it from being pressed or focused, but
//   it must not read as a greyed-out command.

#include <QProxyStyle>

class QStyleOptionGroupBox;

class FormStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawComplexControl(ComplexControl control,
        const QStyleOptionComplex *option,
        QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element,
        const QStyleOption *option,
        QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    void drawFrame(const QStyleOptionGroupBox &frame, QPainter *painter) const;
};
