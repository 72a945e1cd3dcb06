// SPDX-License-Identifier: MIT

#pragma once

// The warning box of a run as the engineer meets it: the tests read what it
// shows and close it with its OK button.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// The result fields in the order a run writes them.
inline const QStringList resultFields{"txt_av", "txt_ad", "txt_asv", "txt_as23", "Text1", "txt_c", "txt_s3"};

// What one warning box showed, read while it was open.
struct Warning {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool ownedByTheWindow = false;
    bool modal = false;
    QStringList resultsWhileShown;
};

// For as long as it lives, waits for each modal message box over the window,
// reads it and closes it with its OK button, as the engineer does.
class WarningReader : public QObject {
public:
    explicit WarningReader(QWidget *window);

    // Every box seen so far, in the order they opened.
    const QList<Warning> &seen() const { return boxes; }
    // The first box seen, or one not shown when there was none.
    Warning first() const { return boxes.value(0); }

private:
    void readAndClose();

    QWidget *window;
    QTimer poll;
    QList<Warning> boxes;
    QPointer<QMessageBox> lastRead;
};
