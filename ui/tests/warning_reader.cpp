// SPDX-License-Identifier: MIT

#include "ui/tests/warning_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

WarningReader::WarningReader(QWidget *window) : window(window)
{
    connect(&poll, &QTimer::timeout, this, &WarningReader::readAndClose);
    // The timer also fires inside a modal box's own event loop, so the box is read while the code
    // that opened it still waits.
    poll.start(10);
}

void WarningReader::readAndClose()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // A box whose OK click has not ended its loop yet is not a second box.
    if (!box || box == lastRead)
        return;
    // A QPointer turns null when its box is deleted, so a later box at the same address still
    // counts as new.
    lastRead = box;
    Warning seen;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.buttonCount = int(box->buttons().size());
    seen.ownedByTheWindow = box->parentWidget() == window;
    seen.modal = box->isModal();
    // Each name must belong to a line edit under the window, as findChild's result is used
    // unchecked.
    for (const QString &name : resultFields)
        seen.resultsWhileShown << window->findChild<QLineEdit *>(name)->text();
    boxes << seen;
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box->done(0);
}
