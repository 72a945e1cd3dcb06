// SPDX-License-Identifier: MIT

#pragma once

// The main window: the inputs of one beam with one circular web opening, the
// Calculate button cmd_js and the result fields, over a band with the two
// explanatory drawings. Places, names and the focus order live in
// form_zelk.ui; this class moves values between the controls and the
// calculation, which decides everything.

#include "calc/calculation.h"
#include "calc/steps.h"
#include "sheet/sheet.h"

#include <QWidget>

#include <memory>

class QAction;

namespace Ui {
class Form_zelk;
}

class Form_zelk : public QWidget {
    Q_OBJECT
public:
    explicit Form_zelk(QWidget *parent = nullptr);
    ~Form_zelk() override;

private:
    Q_DISABLE_COPY_MOVE(Form_zelk)

    // One run of the calculation on what the controls hold now.
    void cmd_js_Click();
    calc::Input readInput() const;
    void showResult(const calc::Result &result);
    void showWarning(const QString &text);

    // Reached from the window's context menu and shortcut; both belong to
    // the last run, whose results the window shows.
    void openReport();
    void copyResults();

    std::unique_ptr<Ui::Form_zelk> ui;
    calc::Calculation m_calculation;
    // What the last run formed and decided, for its sheet: typing after a
    // run changes neither.
    calc::Steps m_lastRun;
    // The sheet's header texts, kept while the program runs so that the next
    // sheet of the same project starts with them; never written anywhere.
    sheet::Header m_sheetHeader;
    // The folder the last sheet was saved in, likewise kept in memory only.
    QString m_sheetFolder;
    QAction *act_report = nullptr;
    QAction *act_copy_results = nullptr;
};
