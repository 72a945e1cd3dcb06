// SPDX-License-Identifier: MIT

#include "ui/sheet_dialog_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

QString sheetModulePath()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" BEAM_OPENING_SHEET_MODULE_FROM_PROGRAM);
    if (QFileInfo::exists(installed))
        return installed;
    return QStringLiteral(BEAM_OPENING_SHEET_MODULE_IN_BUILD_TREE);
}

ShowSheetDialog *loadSheetDialog(const QString &path, QString &failure)
{
    // Not unloaded when module goes: Qt unloads a library only when told to.
    QLibrary module(path);
    auto *show = reinterpret_cast<ShowSheetDialog *>(module.resolve(showSheetDialogSymbol));
    if (!show)
        failure = module.errorString();
    return show;
}
