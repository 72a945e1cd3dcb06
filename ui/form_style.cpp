// SPDX-License-Identifier: MIT

#include "ui/form_style.h"

#include <QPainter>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <qdrawutil.h>

namespace {

// Half of a Chinese character's height, and the caption's indent and gaps.
constexpr int edgeTop = 6;
constexpr int captionLeft = 8;
constexpr int captionGap = 2;

} // namespace

void FormStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // The cast gives null for an option of another type, which then goes to the base style like
    // any other control.
    const auto *frame = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control == CC_GroupBox && frame)
        drawFrame(*frame, painter);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FormStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button || (button->state & State_Enabled)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option is const, so a copy is altered. Both changes are needed: the state flag governs
    // how the style draws the button, and the palette's current group, which is Disabled here,
    // would still supply greyed colours.
    QStyleOptionButton asEnabled = *button;
    asEnabled.state |= State_Enabled;
    asEnabled.palette.setCurrentColorGroup((button->state & State_Active) ? QPalette::Active : QPalette::Inactive);
    QProxyStyle::drawControl(element, &asEnabled, painter, widget);
}

void FormStyle::drawFrame(const QStyleOptionGroupBox &frame, QPainter *painter) const
{
    // Stays null without a text. Widened by the gap it still has no height, so the clip below
    // loses nothing and the top edge runs unbroken.
    QRect caption;
    if (!frame.text.isEmpty())
        caption = QRect(captionLeft, 0, frame.fontMetrics.horizontalAdvance(frame.text), frame.fontMetrics.height());

    painter->save();
    // A caption 48 pixels wide covers x 8 to 55, and the gap cut from the edge runs from x 6 to
    // 57.
    painter->setClipRegion(QRegion(frame.rect).subtracted(caption.adjusted(-captionGap, 0, captionGap, 0)));
    qDrawShadeRect(painter, frame.rect.adjusted(0, edgeTop, 0, 0), frame.palette, true, 1, 0);
    // The clip must go before the text is drawn, since it excludes the very area where the caption
    // stands.
    painter->restore();

    if (!caption.isEmpty())
        drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic, frame.palette,
            frame.state & State_Enabled, frame.text, QPalette::WindowText);
}
