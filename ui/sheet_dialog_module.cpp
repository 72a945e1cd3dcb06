// SPDX-License-Identifier: MIT

#include "ui/report_dialog.h"
#include "ui/sheet_dialog_entry.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT void beam_opening_show_sheet_dialog(
    const calc::Steps &run, sheet::Header &header, QString &folder, QWidget *parent)
{
    ReportDialog dialog(run, header, folder, parent);
    dialog.exec();
}

// The window's loader takes the address by name; this checks at build time
// that the exported function is of the type it casts it to.
static_assert(std::is_same_v<decltype(beam_opening_show_sheet_dialog), ShowSheetDialog>);
