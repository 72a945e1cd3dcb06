// SPDX-License-Identifier: MIT

#include "ui/standard_dialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// The one translator all StandardDialogsInChinese objects share, made on first use, so the object
// removed is the one that was loaded and installed.
QTranslator &translator()
{
    static QTranslator qtChinese;
    return qtChinese;
}

bool loadStandardDialogTranslations()
{
    // Static, so loading is tried once per run; a failure is kept too.
    static const bool loaded =
        translator().load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded;
}

} // namespace

StandardDialogsInChinese::StandardDialogsInChinese()
    : installed(loadStandardDialogTranslations() && QCoreApplication::installTranslator(&translator()))
{
}

StandardDialogsInChinese::~StandardDialogsInChinese()
{
    if (installed)
        QCoreApplication::removeTranslator(&translator());
}
