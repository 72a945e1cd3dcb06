// SPDX-License-Identifier: MIT

#pragma once

// The main window: the inputs of one beam with one circular web opening, the
// Calculate button cmd_js and the result fields, over a band with the two
// explanatory drawings. Places, names and the focus order live in
// form_zelk.ui; this class moves values between the controls and the
// calculation, which decides everything.

#include "calc/calculation.h"

#include <QWidget>

#include <memory>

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

    std::unique_ptr<Ui::Form_zelk> ui;
    calc::Calculation m_calculation;
};
