// SPDX-License-Identifier: MIT

#include "ui/tests/user_actions.h"

#include "ui/drop_down_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace user {
namespace {

// Leaves the focus on the widget that took the click, so callers send what follows to
// QApplication::focusWidget(). For a list that is its line edit, not the list.
void clickIntoAndSelectAll(QWidget *field)
{
    auto *list = qobject_cast<DropDownList *>(field);
    QTest::mouseClick(list ? list->lineEdit() : field, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
}

bool isAscii(const QString &text)
{
    // One character from 0x80 up, such as é (0xE9), makes the whole text non-ASCII. Empty text
    // counts as ASCII.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

void replaceText(QWidget *field, const QString &text)
{
    clickIntoAndSelectAll(field);
    QWidget *target = QApplication::focusWidget();
    // Tested before isAscii, which accepts empty text: keyClicks would then send no key and the
    // old text would stay.
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
    } else if (isAscii(text)) {
        QTest::keyClicks(target, text);
    } else {
        QInputMethodEvent commit;
        // The whole text arrives in one event and replaces the selection.
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
    }
}

void pasteText(QWidget *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    clickIntoAndSelectAll(field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

bool pick(DropDownList *list, const QString &item)
{
    // A missing item gives -1, and the list is then never opened.
    const int row = list->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return row >= 0 && openList(list) && clickItem(list, row);
}

bool openList(DropDownList *list)
{
    // Five pixels in from the right edge, halfway down: a list 120 by 24 is clicked at (115, 12).
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 5, list->height() / 2));
    QAbstractItemView *view = list->view();
    return QTest::qWaitFor([view] { return view->isVisible(); });
}

bool clickItem(DropDownList *list, int row)
{
    QAbstractItemView *view = list->view();
    // The opened list takes a release so soon after the opening press for the
    // end of a press-drag-release pick and ignores it.
    QTest::qWait(QApplication::doubleClickInterval());
    // visualRect answers in viewport coordinates, so the mouse events go to the viewport, not the
    // view.
    const QRect itemRect = view->visualRect(view->model()->index(row, list->modelColumn()));
    // The list follows the mouse to the item before the click takes it.
    QTest::mouseMove(view->viewport(), itemRect.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemRect.center());
    // Tells only that the list closed, not which item it took.
    return QTest::qWaitFor([view] { return !view->isVisible(); });
}

} // namespace user
