// SPDX-License-Identifier: MIT

#pragma once

// Qt's own Chinese translations (qtbase_zh_CN from Debian's Qt
// translations), for the standard dialogs the calculation sheet opens: the
// file dialog, the print dialog and the message boxes. They speak Chinese
// only while the sheet's dialog is open, so that nothing of the window
// itself changes (its warning box keeps its "OK", its fields their menus).

#include <QTranslator>

// While it lives, Qt's standard dialogs speak Chinese. The first one loads
// the translations; when the system has none, the dialogs stay in Qt's
// English.
class StandardDialogsInChinese {
public:
    StandardDialogsInChinese();
    ~StandardDialogsInChinese();
    StandardDialogsInChinese(const StandardDialogsInChinese &) = delete;
    StandardDialogsInChinese &operator=(const StandardDialogsInChinese &) = delete;

private:
    bool installed = false;
};
