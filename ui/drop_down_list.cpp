// SPDX-License-Identifier: MIT

#include "ui/drop_down_list.h"

#include <QLineEdit>
#include <QWheelEvent>

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: what the engineer types is what the list shows.
    setCompleter(nullptr);
    // Leaving the field would select the item equal to the text. Typed text
    // has been matched already, and the start-up text, which equals an item
    // in most lists, must leave the list with no item selected.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownList::followEditedText);
    connect(this, &QComboBox::activated, this, [this] { m_picked = true; });
}

void DropDownList::setStartUpText(const QString &text)
{
    m_picked = false;
    setCurrentIndex(-1);
    setEditText(text);
}

std::int16_t DropDownList::listIndex() const
{
    return static_cast<std::int16_t>(currentIndex());
}

bool DropDownList::itemPicked() const
{
    return m_picked && currentIndex() != -1;
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void DropDownList::followEditedText(const QString &text)
{
    m_picked = false;
    const int item = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item == currentIndex())
        return;
    const int cursor = lineEdit()->cursorPosition();
    // Leaving an item empties the text part; the typed text stays.
    setCurrentIndex(item);
    if (item == -1)
        lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}
