// SPDX-License-Identifier: MIT

#pragma once

// Qt's own Chinese translations (qtbase_zh_CN from Debian's Qt
// translations), for the standard dialogs the calculation sheet opens: the
// file dialog, the print dialog and the message boxes. They speak Chinese
// only while the sheet's dialog is open, so that nothing of the window
// itself changes (its warning box keeps its "OK", its fields their menus).

#include <QTranslator>

// Loads the translations once; false when the system has none, and the
// dialogs then stay in Qt's English.
bool loadStandardDialogTranslations();

// While it lives, Qt's standard dialogs speak Chinese.
class StandardDialogsInChinese {
public:
    StandardDialogsInChinese();
    ~StandardDialogsInChinese();
    StandardDialogsInChinese(const StandardDialogsInChinese &) = delete;
    StandardDialogsInChinese &operator=(const StandardDialogsInChinese &) = delete;

private:
    bool installed = false;
};
