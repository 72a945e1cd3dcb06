// SPDX-License-Identifier: MIT

#pragma once

// An editable drop-down list whose selected item follows what the engineer
// means, not what Qt's editable QComboBox does by default.
//
// - The items stand in the order given; typed text is never inserted.
// - A pick, from the opened list or with the arrow keys, selects the item.
// - Any other change of the text (typing, pasting, deleting) keeps the text
//   and selects the item that equals it character for character, or no item
//   (index -1) when none does. A text that merely resembles an item, such as
//   "c30" or "I 级", selects nothing.
// - The start-up text is shown with no item selected.
//
// The calculation reads a list by its index, and -1 stands for the list's
// start-up choice; so a list showing "C30" must never leave C20 in force, and
// a list showing "C32" must not have C30 selected.

#include <QComboBox>

#include <cstdint>

class QWheelEvent;

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget *parent = nullptr);

    // Shows text with no item selected, as the window opens.
    void setStartUpText(const QString &text);

    // The index the calculation takes: the selected item, -1 for none.
    std::int16_t listIndex() const;

    // Whether the selected item was picked, from the opened list or with the
    // arrow keys, rather than typed; false while no item is selected.
    bool itemPicked() const;

protected:
    // Turning the wheel over the window must not change a design input.
    void wheelEvent(QWheelEvent *event) override;

private:
    void followEditedText(const QString &text);

    bool m_picked = false;
};
