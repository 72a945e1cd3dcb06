// SPDX-License-Identifier: MIT

#pragma once

// The one function of the sheet module (sheet_dialog_module.cpp), which the
// window loads when the engineer first asks for a sheet: the module holds the
// sheet's dialog and everything it needs to print and write files, so that
// the window starts without loading or relocating any of it.

#include "calc/steps.h"
#include "sheet/sheet.h"

#include <QString>

class QWidget;

// Shows the sheet of run as a modal dialog over parent, as ReportDialog
// describes; returns when the dialog closes.
using ShowSheetDialog = void(const calc::Steps &run, sheet::Header &header, QString &folder, QWidget *parent);

// The name the module exports it under.
inline constexpr char showSheetDialogSymbol[] = "beam_opening_show_sheet_dialog";
