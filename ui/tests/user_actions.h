// SPDX-License-Identifier: MIT

#pragma once

// What an engineer does with the mouse and the keyboard, for the window's
// tests: every action goes through the events a person's actions make.

#include <QString>

class DropDownList;
class QWidget;

namespace user {

// Clicks into the field (a text field or the text part of a list), selects
// all its text and types text in its place. Chinese text arrives as an input
// method delivers it, everything else key by key; the empty text is the
// selection deleted.
void replaceText(QWidget *field, const QString &text);

// Clicks into the field, selects all its text and pastes text over it.
void pasteText(QWidget *field, const QString &text);

// Opens the list with its arrow button and clicks the item. False when the
// list has no such item or did not open and close as a list does.
bool pick(DropDownList *list, const QString &item);

// The two halves of a pick: opening the list with its arrow button, and
// clicking the item in row of the opened list. False when the list did not
// open, or did not close on the click.
bool openList(DropDownList *list);
bool clickItem(DropDownList *list, int row);

} // namespace user
