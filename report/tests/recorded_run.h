// SPDX-License-Identifier: MIT

#pragma once

// The recorded steps of a run of the start-up inputs with some texts typed
// into the named controls, as the sheet tests make their sheets from.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"

#include <QList>
#include <QPair>
#include <QString>

using Changes = QList<QPair<QString, QString>>;

inline calc::Steps recordedRun(const Changes &changes)
{
    calc::Input input = calc::Input::startUp();
    for (const auto &[control, text] : changes)
        calc::typeInto(input, *calc::inputFieldNamed(control.toStdString()), text.toStdString());
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(input, ".", steps);
    return steps;
}
