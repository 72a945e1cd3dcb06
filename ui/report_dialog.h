// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet of one run, as the window's 计算书… shows it: the
// sheet, three optional header fields that go into it as they are typed,
// and the ways to take it away: print, PDF, a Word document (DOCX, or ODT) and
// the clipboard. The
// dialog only shows and writes what the report library renders; a file is
// written only where the engineer chose one.

#include "calc/steps.h"
#include "sheet/sheet.h"

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QTextBrowser;
class QTextDocument;

class ReportDialog : public QDialog {
    Q_OBJECT

public:
    // header holds the texts typed into the header fields; the dialog keeps
    // it up to date, so that the next sheet starts with them.
    ReportDialog(const calc::Steps &run, sheet::Header &header, QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(ReportDialog)

    QLineEdit *addHeaderField(
        QHBoxLayout *row, const QString &caption, const char *name, std::string sheet::Header::*text);
    void showSheet();
    void print();
    void exportPdf();
    // A .docx unless the engineer chose the OpenDocument type or an .odt name.
    void exportWordDocument();
    void copySheet();
    // The file the engineer chose in a save dialog, or empty. Each filter has
    // its suffix, which completes a name typed without one.
    QString chooseFile(const QString &title, const QStringList &filters, const QStringList &suffixes);
    void reportFailure(const QString &message);

    const calc::Steps run;
    sheet::Header &header;
    sheet::Document sheet;
    QTextBrowser *view = nullptr;
    QTextDocument *shown = nullptr; // the sheet in the view, a child of it
};
