// SPDX-License-Identifier: MIT

#include "ui/sheet_dialog_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

QString sheetModulePath()
{
    return sheetModulePathFor(QCoreApplication::applicationDirPath());
}

QString sheetModulePathFor(const QString &programFolder)
{
    const QString installed = programFolder + QStringLiteral("/" BEAM_OPENING_SHEET_MODULE_FROM_PROGRAM);
    if (QFileInfo::exists(installed))
        return installed;
    // The build tree's module is for the programs of that tree alone: an
    // installed program whose module is missing must not load code from a
    // folder that may not even exist on this machine, or belong to anyone.
    const QString buildTree = QStringLiteral(BEAM_OPENING_BUILD_TREE "/");
    if (programFolder.startsWith(buildTree))
        return QStringLiteral(BEAM_OPENING_SHEET_MODULE_IN_BUILD_TREE);
    return installed;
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
