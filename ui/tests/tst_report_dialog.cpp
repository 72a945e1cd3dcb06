// SPDX-License-Identifier: MIT

// The calculation sheet as the engineer reaches it from the window: the
// context menu and Ctrl+P, both idle before the first run; a dialog with the
// sheet of the last run, whatever was typed since; its header fields; the
// results as text on the clipboard; a PDF written where the engineer chose,
// and a Chinese message when that place cannot be written.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "sheet/sheet.h"
#include "ui/drop_down_list.h"
#include "ui/form_zelk.h"
#include "report/tests/file_reading.h"
#include "ui/tests/modal_answers.h"
#include "ui/tests/user_actions.h"
#include "ui/tests/warning_reader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

using Typing = QList<QPair<QString, QString>>;
using Picks = QList<QPair<QString, int>>;

// ASCII key by key, anything else as an input method commits it.
void typeInto(QLineEdit *field, const QString &text)
{
    // One character beyond ASCII sends the whole text down the second branch, so "KL-7" goes as
    // four key clicks and a path ending in "计算书" as one commit. An empty text counts as ASCII and
    // types nothing.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(field, text);
        return;
    }
    // The committed string replaces the field's selection, just as typed keys do, so callers can
    // select first and use either branch.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// The path typed into the save dialog's name field, then its Save button.
void typeFileName(QFileDialog *files, const QString &path)
{
    // A failed QVERIFY here leaves this helper only. The failure is recorded, but the calling
    // answer goes on.
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    // The dialog may offer a name already. Selecting it makes the typed path replace it instead of
    // joining it.
    name->selectAll();
    typeInto(name, path);
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own accept still runs.
    static_cast<QDialog *>(files)->accept();
}

// The sheet as plain text, without its markup. The dialog must have a QTextBrowser named
// reportView, as the result of the search is used directly.
QString textOf(QWidget *dialog)
{
    return dialog->findChild<QTextBrowser *>(QStringLiteral("reportView"))->toPlainText();
}

} // namespace

// QtTest runs init and cleanup around each test slot and around each row of its _data slot. A test
// therefore starts from a new window with no run behind it, and rows do not depend on their order.
class TestReportDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sheetAndResultsWaitForTheFirstRun();
    void contextMenuAppearsOutsideTextFields_data();
    void contextMenuAppearsOutsideTextFields();
    void ctrlPOpensTheDialogWithItsControls();
    void sheetBelongsToTheLastRun_data();
    void sheetBelongsToTheLastRun();
    void parameterTableSaysHowEachInputWasGiven_data();
    void parameterTableSaysHowEachInputWasGiven();
    void headerFieldsGoIntoTheSheetAndStayForTheNextOne();
    void copyResultsPutsTheResultsOnTheClipboard();
    void copyPutsTheWholeSheetOnTheClipboard();
    void pdfIsWrittenWhereTheEngineerChose();
    void wordDocumentIsDocxUnlessOpenDocumentIsChosen_data();
    void wordDocumentIsDocxUnlessOpenDocumentIsChosen();
    void aFailedExportSaysWhyInChinese();

private:
    // Searches the window's whole tree by object name and type, and gives null when either
    // differs. The names in the data tables must match the form's object names exactly, including
    // their case.
    template <typename T>
    T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    void type(const Typing &typing);
    void calculate();
    // The menu a right click at the middle of the widget opens, by its actions' texts.
    QStringList contextMenuOf(QWidget *widget);
    // Opens the sheet with Ctrl+P and lets inspect look at the dialog before closing it.
    bool inspectSheet(const std::function<void(QWidget *)> &inspect);

    // Owned here and replaced for each row; the pointers that control() returns die with it.
    std::unique_ptr<Form_zelk> window;
};

void TestReportDialog::init()
{
    window = std::make_unique<Form_zelk>();
    window->show();
    // Key events and the Ctrl+P shortcut need an active window, so no test may begin before this
    // holds.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestReportDialog::cleanup()
{
    // Without this, the next init would build its window while the old one still existed, because
    // make_unique runs before the assignment frees the previous object.
    window.reset();
}

// Fields are filled in the order of the list, each replacing what it held. An empty list leaves
// the start-up values alone, which some rows rely on.
void TestReportDialog::type(const Typing &typing)
{
    for (const auto &[name, text] : typing)
        user::replaceText(control<QWidget>(name), text);
}

void TestReportDialog::calculate()
{
    // Has to exist before the click: the button's handler runs inside mouseClick, so a warning box
    // can open before the next statement is reached.
    WarningReader warnings(window.get());
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmd_js")), Qt::LeftButton);
    // Typing goes on once the window is active again after a warning box,
    // as it is when the engineer clicks into it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

QStringList TestReportDialog::contextMenuOf(QWidget *widget)
{
    // Declared before answers, whose callback writes to it by reference, so it outlives that
    // callback.
    QStringList texts;
    ModalAnswers answers;
    answers.then("QMenu", [&](QWidget *open) {
        if (auto *menu = qobject_cast<QMenu *>(open)) {
            for (const QAction *action : menu->actions())
                texts << action->text();
        }
        // Closed even if the cast failed, so that no popup stays open to swallow the events of
        // later steps.
        open->close();
    });
    // The press and release of the right button, as the platform delivers
    // them to the window, which turns them into the context menu event.
    const QPoint at = widget->mapTo(window.get(), widget->rect().center());
    // The event goes to the native window, so the point must be in window coordinates. A 100 by 20
    // widget placed at (40, 60) in the window has its centre at (49, 9), which becomes (89, 69).
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    // Waits up to two seconds while events run and stops as soon as the menu was answered. On a
    // timeout the empty list tells the caller that no menu came.
    if (!QTest::qWaitFor([&] { return answers.allGiven(); }, 2000))
        return {};
    return texts;
}

// True means the dialog opened, became active and was closed. It says nothing about the checks
// made in inspect: a QVERIFY failing there returns from the lambda and is recorded by QtTest,
// while this function carries on.
bool TestReportDialog::inspectSheet(const std::function<void(QWidget *)> &inspect)
{
    bool opened = false;
    ModalAnswers answers;
    answers.then("ReportDialog", [&](QWidget *open) {
        // inspect may type into the dialog, so it has to be the active window first.
        open->activateWindow();
        opened = open->objectName() == QLatin1String("ReportDialog") && QTest::qWaitForWindowActive(open);
        if (opened)
            inspect(open);
        // Runs whether or not inspect was called, so a modal dialog is not left blocking the main
        // window.
        if (auto *dialog = qobject_cast<QDialog *>(open))
            dialog->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    // A short fixed wait serves both outcomes: it lets pending events run after a dialog, and it
    // costs little when the shortcut is idle and no dialog is expected.
    QTest::qWait(20);
    return opened && answers.allGiven();
}

void TestReportDialog::sheetAndResultsWaitForTheFirstRun()
{
    auto *report = window->findChild<QAction *>(QStringLiteral("act_report"));
    auto *copy = window->findChild<QAction *>(QStringLiteral("act_copy_results"));
    QVERIFY(report && copy);
    QCOMPARE(report->text(), QStringLiteral("计算书…"));
    QCOMPARE(report->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(copy->text(), QStringLiteral("复制计算结果"));
    // Only a window without a run can show this, so these checks must come before calculate().
    QVERIFY(!report->isEnabled());
    QVERIFY(!copy->isEnabled());
    // A disabled action ignores its shortcut. No dialog opens, the answer stays ungiven and
    // inspectSheet returns false.
    QVERIFY(!inspectSheet([](QWidget *) {}));
    QVERIFY(control<QPushButton>(QStringLiteral("cmd_js"))->toolTip().contains(QStringLiteral("计算书")));

    // The start-up inputs are enough for a run, so nothing is typed first.
    calculate();
    QVERIFY(report->isEnabled());
    QVERIFY(copy->isEnabled());
}

void TestReportDialog::contextMenuAppearsOutsideTextFields_data()
{
    // The column under holds an object name; windowMenu tells whether the window's own two actions
    // are expected there or the text field's editing menu.
    QTest::addColumn<QString>("under");
    QTest::addColumn<bool>("windowMenu");
    QTest::newRow("a caption") << "Label3" << true;
    QTest::newRow("the Calculate button") << "cmd_js" << true;
    QTest::newRow("the drawing") << "Image1" << true;
    QTest::newRow("a result's caption") << "Label15" << true;
    QTest::newRow("an input field keeps its edit menu") << "txt_b" << false;
    QTest::newRow("a result field keeps its edit menu") << "txt_av" << false;
    QTest::newRow("a list's text keeps its edit menu") << "Cmb_Hnt" << false;
}

void TestReportDialog::contextMenuAppearsOutsideTextFields()
{
    QFETCH(QString, under);
    QFETCH(bool, windowMenu);
    calculate();
    QWidget *widget = control<QWidget>(under);
    // A list's menu comes from its text part.
    if (auto *list = qobject_cast<QComboBox *>(widget))
        widget = list->lineEdit();
    const QStringList menu = contextMenuOf(widget);
    // Must precede the comparison: an empty list contains neither of our actions, so the text
    // field rows would pass even if no menu had opened.
    QVERIFY2(!menu.isEmpty(), "no menu opened");
    const QStringList ours{QStringLiteral("计算书…"), QStringLiteral("复制计算结果")};
    // Outside text fields the menu must equal the two actions, in this order and with nothing
    // added. In a text field only their absence is checked, since the entries of the edit menu
    // belong to Qt.
    if (windowMenu)
        QCOMPARE(menu, ours);
    else
        QVERIFY2(!menu.contains(ours.first()) && !menu.contains(ours.last()), qPrintable(menu.join('|')));
}

void TestReportDialog::ctrlPOpensTheDialogWithItsControls()
{
    calculate();
    QVERIFY(inspectSheet([](QWidget *dialog) {
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->findChild<QTextBrowser *>(QStringLiteral("reportView")));
        for (const char *field : {"projectField", "memberField", "designerField"})
            QVERIFY2(dialog->findChild<QLineEdit *>(QLatin1String(field)), field);
        // Collects each push button in the dialog, at whatever depth, so an added, missing,
        // renamed or reordered button fails the comparison.
        QStringList buttons;
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons << button->text();
        QCOMPARE(buttons, (QStringList{"打印…", "导出 PDF…", "导出 Word 文档…", "复制", "关闭"}));
        // Enter in a header field presses no button.
        auto *project = dialog->findChild<QLineEdit *>(QStringLiteral("projectField"));
        // In a QDialog, Return normally presses the default button, and push buttons there are
        // auto-default unless told otherwise. The checks after it catch both results: a closed
        // dialog, and another modal window opened on top.
        QTest::keyClick(project, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QVERIFY(textOf(dialog).contains(QStringLiteral("梁腹圆孔配筋计算书")));
    }));
}

void TestReportDialog::sheetBelongsToTheLastRun_data()
{
    QTest::addColumn<Typing>("beforeTheRun");
    QTest::addColumn<Typing>("afterTheRun");
    QTest::addColumn<QStringList>("sheetShows");
    QTest::addColumn<QStringList>("sheetDoesNotShow");
    // This row and the next mirror each other: each runs with one shear and types another
    // afterwards, and the reinforcement that one must show is what the other must not. A sheet
    // built from the current fields would fail both. The prefix in "结论：满足" matters, because "不满足"
    // also contains "满足".
    QTest::newRow("a design, then a larger shear typed")
        << Typing{} << Typing{{"txt_v", "100"}} << QStringList{"3D10@50(计算168)", "2D14(计算227)", "结论：满足"}
        << QStringList{"构造2D8@50(I 级)"};
    QTest::newRow("detailing texts, then the start-up shear typed")
        << Typing{{"txt_v", "100"}} << Typing{{"txt_v", "200"}} << QStringList{"构造2D8@50(I 级)", "构造D6@50"}
        << QStringList{"3D10@50(计算168)"};
    // The run stops at the warning, yet its sheet must exist. It holds the typed 204.76 and the
    // failed check, but no section "四、" and no reinforcement from a complete design.
    QTest::newRow("a section warning has its sheet up to the failed check")
        << Typing{{"txt_v", "204.76"}} << Typing{{"txt_v", "200"}}
        << QStringList{"注意!!!：d0太大,请调整截面", "204.76", "不满足"} << QStringList{"3D10@50(计算168)", "四、"};
    // By the wording of the warning, 149 is too small once 0.3h exceeds it, that is for h above
    // about 496.7. The 200 typed later must not remove the warning from the sheet.
    QTest::newRow("a chord warning, then a deeper chord typed")
        << Typing{{"Txt_hc", "149"}} << Typing{{"Txt_hc", "200"}} << QStringList{"受压弦杆(hc)小于0.3h,请调整"}
        << QStringList{"275mm"};
}

void TestReportDialog::sheetBelongsToTheLastRun()
{
    QFETCH(Typing, beforeTheRun);
    QFETCH(Typing, afterTheRun);
    QFETCH(QStringList, sheetShows);
    QFETCH(QStringList, sheetDoesNotShow);
    // The order is the test itself: inputs, run, other inputs, and only then the sheet.
    type(beforeTheRun);
    calculate();
    type(afterTheRun);
    QVERIFY(inspectSheet([&](QWidget *dialog) {
        const QString text = textOf(dialog);
        for (const QString &shown : sheetShows)
            QVERIFY2(text.contains(shown), qPrintable(shown));
        for (const QString &absent : sheetDoesNotShow)
            QVERIFY2(!text.contains(absent), qPrintable(absent));
    }));
}

// The rows of the shared table of wordings, which the page and the command
// line check too.
void TestReportDialog::parameterTableSaysHowEachInputWasGiven_data()
{
    QTest::addColumn<Typing>("typed");
    QTest::addColumn<Picks>("picked");
    QTest::addColumn<QStringList>("rows");
    // PARAMETER_WORDING comes from the build and must be a string literal, as QStringLiteral
    // accepts nothing else.
    QFile table(QStringLiteral(PARAMETER_WORDING));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    // Splits "a=1|b=2" into (a, 1) and (b, 2). Only the first "=" separates, so a value may
    // contain further ones, and an empty cell gives an empty list.
    const auto pairs = [](const QString &cell) {
        QList<QPair<QString, QString>> list;
        for (const QString &pair : cell.split('|', Qt::SkipEmptyParts))
            list.append({pair.section('=', 0, 0), pair.section('=', 1)});
        return list;
    };
    while (!table.atEnd()) {
        // chopped(1) removes the newline that readLine keeps. The table must therefore end with a
        // newline, or its last row would lose a character.
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        if (line.startsWith('#') || line.isEmpty())
            continue;
        const QStringList cells = line.split('\t');
        // Four cells are required: row name, typed fields, picked list entries and expected rows.
        // Empty cells count, because this split keeps them; a line with nothing to type still
        // needs its tab.
        QCOMPARE(cells.size(), 4);
        Typing typed;
        for (const auto &[name, text] : pairs(cells[1]))
            typed.append({name, text});
        Picks picked;
        // The number is a zero-based index into the list's entries.
        for (const auto &[name, index] : pairs(cells[2]))
            picked.append({name, index.toInt()});
        // Empty parts are kept here, so the cell needs at least one row. An empty one would search
        // for two spaces together, which simplified text does not contain.
        const QStringList rows = cells[3].split('|');
        QTest::newRow(qPrintable(cells[0])) << typed << picked << rows;
    }
}

void TestReportDialog::parameterTableSaysHowEachInputWasGiven()
{
    QFETCH(Typing, typed);
    QFETCH(Picks, picked);
    QFETCH(QStringList, rows);
    type(typed);
    for (const auto &[name, index] : picked) {
        auto *list = control<DropDownList>(name);
        // The table gives an index, but the pick is made by the entry's text, as a user would see
        // it.
        QVERIFY(user::pick(list, list->itemText(index)));
    }
    calculate();
    QVERIFY(inspectSheet([&](QWidget *dialog) {
        // Cells apart by any white space, as every rendering lays them.
        const QString text = ' ' + textOf(dialog).simplified() + ' ';
        // The spaces on both sides make a row match whole words: "b 20" is not found in "b 200".
        // Those added around the full text let the first and last rows match too.
        for (const QString &row : rows)
            QVERIFY2(text.contains(' ' + row + ' '), qPrintable(row));
    }));
}

void TestReportDialog::headerFieldsGoIntoTheSheetAndStayForTheNextOne()
{
    calculate();
    QVERIFY(inspectSheet([](QWidget *dialog) {
        // Shows that the name is not there beforehand, so finding it later proves that it came
        // from the field.
        QVERIFY(!textOf(dialog).contains(QStringLiteral("滨江大厦")));
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("projectField")), QStringLiteral("滨江大厦"));
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("memberField")), QStringLiteral("KL-7"));
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("designerField")), QStringLiteral("王工"));
        // Read again while the dialog is still open: the sheet has to follow the typing without
        // being reopened.
        const QString text = textOf(dialog);
        for (const QString &typed : {"滨江大厦", "KL-7", "王工"})
            QVERIFY2(text.contains(typed), qPrintable(typed));
    }));
    // The first dialog was closed by reject(), and a new run follows. The header must survive
    // both.
    calculate();
    QVERIFY(inspectSheet([](QWidget *dialog) {
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("projectField"))->text(), QStringLiteral("滨江大厦"));
        QVERIFY(textOf(dialog).contains(QStringLiteral("滨江大厦")));
    }));
}

void TestReportDialog::copyResultsPutsTheResultsOnTheClipboard()
{
    calculate();
    // Text left from an earlier copy could otherwise satisfy the checks below. The whole sheet's
    // copy test clears it for the same reason.
    QApplication::clipboard()->clear();
    ModalAnswers answers;
    answers.then("QMenu", [](QWidget *open) {
        auto *menu = qobject_cast<QMenu *>(open);
        const QList<QAction *> actions = menu ? menu->actions() : QList<QAction *>{};
        const auto copy = std::find_if(
            actions.begin(), actions.end(), [](const QAction *action) { return action->text() == "复制计算结果"; });
        // Covers a window that is no menu as well, since the list is then empty. Closing it lets
        // the test fail on the clipboard's content instead of hanging on an open popup.
        if (copy == actions.end()) {
            open->close();
            return;
        }
        // A click at the action's place goes through the menu, which triggers the action and
        // closes itself, unlike a direct trigger().
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*copy).center());
    });
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
        control<QWidget>(QStringLiteral("Label3"))->mapTo(window.get(), QPoint(5, 5)));
    QTRY_VERIFY(answers.allGiven());
    const QString copied = QApplication::clipboard()->text();
    // Each result field the window shows, with its caption, and S3.
    for (const calc::ResultField &field : calc::resultFields) {
        // Fields marked as not shown are not required in the copied text.
        if (!field.shown)
            continue;
        // The expected line is the caption, a full-width colon and whatever the window's field
        // holds now, so the copy is compared with the display and not with fixed numbers.
        const QString line = QString::fromUtf8(field.caption) + QStringLiteral("：") +
                             control<QLineEdit>(QString::fromUtf8(field.name))->text();
        QVERIFY2(copied.contains(line), qPrintable(line));
    }
    QVERIFY(copied.contains(control<QLineEdit>(QStringLiteral("txt_s3"))->text()));
    QVERIFY(copied.contains(QStringLiteral("3D10@50(计算168)")));
}

void TestReportDialog::copyPutsTheWholeSheetOnTheClipboard()
{
    type({{"txt_v", "100"}});
    calculate();
    QApplication::clipboard()->clear();
    // Filled while the dialog is open, because the view cannot be relied on after it closes; the
    // clipboard is read afterwards.
    QString shown;
    QVERIFY(inspectSheet([&](QWidget *dialog) {
        shown = textOf(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("copyButton")), Qt::LeftButton);
    }));
    // The clipboard owns this object, so it is not deleted here.
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());
    // Rich text for word processors and plain text for other targets travel together. The plain
    // form must equal the whole view, not a part of it.
    QCOMPARE(copied->text(), shown);
    QVERIFY(copied->html().contains(QStringLiteral("构造2D8@50(I 级)")));
}

void TestReportDialog::pdfIsWrittenWhereTheEngineerChose()
{
    // The folder and what was written into it are deleted when this object goes out of scope, so
    // the file has to be read within the test.
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("KL-1 计算书"));
    calculate();
    QString filter;
    QString suffix;
    ModalAnswers answers;
    // Answers are given in the order they are queued: the sheet presses its export button, the
    // file dialog takes the path, and the sheet, on top again, is closed by the third answer.
    answers.then("ReportDialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pdfButton")), Qt::LeftButton);
    });
    answers.then("QFileDialog", [&](QWidget *open) {
        auto *files = qobject_cast<QFileDialog *>(open);
        QVERIFY(files);
        filter = files->nameFilters().join(';');
        suffix = files->defaultSuffix();
        typeFileName(files, chosen);
    });
    answers.then("ReportDialog", [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(answers.allGiven());
    QVERIFY2(filter.contains(QStringLiteral("*.pdf")), qPrintable(filter));
    QCOMPARE(suffix, QStringLiteral("pdf"));
    // The default suffix completes the name the engineer typed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("KL-1 计算书.pdf")});
    // Reading the text back proves more than the file's existence: an empty or unreadable PDF
    // would fail here.
    QVERIFY(pdfTextWithoutBreaks(chosen + ".pdf").contains(QStringLiteral("3D10@50(计算168)")));
}

void TestReportDialog::wordDocumentIsDocxUnlessOpenDocumentIsChosen_data()
{
    QTest::addColumn<bool>("openDocument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("part"); // a part only that kind of package has
    // With no type picked, the result must be .docx. The member name guards against a file that
    // has the right suffix but the other format inside.
    QTest::newRow("the first type: Word's own")
        << false << QStringLiteral("KL-1 计算书.docx") << QStringLiteral("word/document.xml");
    QTest::newRow("OpenDocument chosen among the types")
        << true << QStringLiteral("KL-1 计算书.odt") << QStringLiteral("content.xml");
}

void TestReportDialog::wordDocumentIsDocxUnlessOpenDocumentIsChosen()
{
    QFETCH(bool, openDocument);
    QFETCH(QString, file);
    QFETCH(QString, part);
    QTemporaryDir folder;
    calculate();
    QStringList filters;
    ModalAnswers answers;
    answers.then("ReportDialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("wordButton")), Qt::LeftButton);
    });
    answers.then("QFileDialog", [&](QWidget *open) {
        auto *files = qobject_cast<QFileDialog *>(open);
        QVERIFY(files);
        filters = files->nameFilters();
        if (openDocument) {
            // The engineer picks the second file type, as from the keyboard.
            auto *types = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            // Down moves from the first type to the second. The index check makes sure of it, or
            // the row would quietly test the .docx case again.
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentIndex(), 1);
        }
        // A name without its suffix, which the chosen type completes.
        typeFileName(files, folder.filePath(QStringLiteral("KL-1 计算书")));
    });
    answers.then("ReportDialog", [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(answers.allGiven());
    // The count comes first because constFirst and constLast need a list that is not empty.
    QCOMPARE(filters.size(), 2);
    QVERIFY2(filters.constFirst().contains(QStringLiteral("*.docx")), qPrintable(filters.join(';')));
    QVERIFY2(filters.constLast().contains(QStringLiteral("*.odt")), qPrintable(filters.join(';')));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{file});
    // odtMembers is used for both formats, as each is a ZIP package with named members.
    QVERIFY2(odtMembers(folder.filePath(file)).contains(part), qPrintable(odtMembers(folder.filePath(file)).join(' ')));
}

void TestReportDialog::aFailedExportSaysWhyInChinese()
{
    QTemporaryDir folder;
    // The parent folder is never created, so writing must fail. The name carries its own .odt
    // suffix, so the default docx suffix is not added and the path in the message can be compared
    // whole.
    const QString chosen = folder.filePath(QStringLiteral("不存在的文件夹/计算书.odt"));
    calculate();
    QString message;
    ModalAnswers answers;
    answers.then("ReportDialog", [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("wordButton")), Qt::LeftButton);
    });
    answers.then("QFileDialog", [&](QWidget *open) {
        auto *files = qobject_cast<QFileDialog *>(open);
        QVERIFY(files);
        QCOMPARE(files->defaultSuffix(), QStringLiteral("docx"));
        typeFileName(files, chosen);
    });
    // The message box comes between the file dialog and the sheet's closing, so its answer must be
    // queued third. The text is copied out before accept() closes the box.
    answers.then("QMessageBox", [&](QWidget *open) {
        auto *box = qobject_cast<QMessageBox *>(open);
        QVERIFY(box);
        message = box->text();
        box->accept();
    });
    answers.then("ReportDialog", [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(answers.allGiven());
    // The message shows the path as the platform writes it, with backslashes on Windows, while
    // chosen uses forward slashes.
    QVERIFY2(message.contains(QDir::toNativeSeparators(chosen)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("不存在")), qPrintable(message));
    // The export must report the missing folder and not create it.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("不存在的文件夹"))));
}

// Supplies main() with a QApplication, which widgets and the clipboard need. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestReportDialog)

#include "tst_report_dialog.moc"
