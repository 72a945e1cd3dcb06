// SPDX-License-Identifier: MIT

#pragma once

// Finds and loads the sheet module (sheet_dialog_entry.h) on the first
// request for a sheet.

#include "ui/sheet_dialog_entry.h"

#include <QString>

// Where the module is: beside the installed program, in the library folder
// it was installed with, or else, for a program run from its build tree, in
// that tree.
QString sheetModulePath();
// The same for a program in programFolder.
QString sheetModulePathFor(const QString &programFolder);

// The module's function, with the module loaded from path for the rest of the
// run; nullptr, with the reason in failure, when it cannot be loaded.
ShowSheetDialog *loadSheetDialog(const QString &path, QString &failure);
