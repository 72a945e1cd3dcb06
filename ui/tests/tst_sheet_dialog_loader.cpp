// SPDX-License-Identifier: MIT

// Loading the sheet's module, which the window does when a sheet is first
// asked for: the module of this build is found and gives its function; a
// missing or broken module gives no function and says why.

#include "ui/sheet_dialog_loader.h"

#include <QFileInfo>
#include <QTest>

class TestSheetDialogLoader : public QObject {
    Q_OBJECT

private slots:
    void theBuiltModuleIsFoundAndGivesItsFunction();
    void aModuleThatCannotBeLoadedGivesNoFunctionAndSaysWhy_data();
    void aModuleThatCannotBeLoadedGivesNoFunctionAndSaysWhy();
};

void TestSheetDialogLoader::theBuiltModuleIsFoundAndGivesItsFunction()
{
    const QString path = sheetModulePath();
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QString failure;
    QVERIFY(loadSheetDialog(path, failure) != nullptr);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSheetDialogLoader::aModuleThatCannotBeLoadedGivesNoFunctionAndSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << QString(sheetModulePath() + QStringLiteral(".missing"));
    // A file that is no shared object at all.
    QTest::newRow("not a library") << QStringLiteral(BROKEN_MODULE);
    // A shared object without the module's function.
    QTest::newRow("another library") << QStringLiteral(OTHER_LIBRARY);
}

void TestSheetDialogLoader::aModuleThatCannotBeLoadedGivesNoFunctionAndSaysWhy()
{
    QFETCH(QString, path);
    QString failure;
    QVERIFY(loadSheetDialog(path, failure) == nullptr);
    QVERIFY(!failure.isEmpty());
}

QTEST_GUILESS_MAIN(TestSheetDialogLoader)
#include "tst_sheet_dialog_loader.moc"
