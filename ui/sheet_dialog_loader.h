// SPDX-License-Identifier: MIT

#pragma once

// Finds and loads the sheet module (sheet_dialog_entry.h) on the first
// request for a sheet.

#include "ui/sheet_dialog_entry.h"

#include <QString>

// Where the module is: beside the installed program, in the library folder
// it was installed with, or else in the build tree the program was built in.
QString sheetModulePath();

// The module's function, with the module loaded from path for the rest of the
// run; nullptr, with the reason in failure, when it cannot be loaded.
ShowSheetDialog *loadSheetDialog(const QString &path, QString &failure);
