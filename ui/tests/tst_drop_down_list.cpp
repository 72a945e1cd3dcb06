// SPDX-License-Identifier: MIT

#include "ui/drop_down_list.h"
#include "ui/tests/user_actions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The concrete grade list as the window has it: seven grades, "C20" shown
// at start-up with no grade selected.
class TestDropDownList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, and for a data-driven one
    // around each row, so no pick or typed text carries over from one case to the next.
    void init();
    void cleanup();

    void startUpTextIsShownWithNoItemSelected();
    void aTextChangeSelectsTheItemItEquals_data();
    void aTextChangeSelectsTheItemItEquals();
    void aPickFromTheOpenedListSelectsTheItem();
    void arrowKeysPickTheNeighbouringItem_data();
    void arrowKeysPickTheNeighbouringItem();
    void typingIntoAPickedItemKeepsTextAndCursor();
    void enterInsertsNothing();
    void theWheelChangesNothing();

private:
    // Owns list and next as their Qt parent. The two raw pointers are good only from init to
    // cleanup and must not be deleted on their own.
    std::unique_ptr<QWidget> window;
    DropDownList *list = nullptr;
    QLineEdit *next = nullptr; // where the focus goes when the list is left
};

void TestDropDownList::init()
{
    window = std::make_unique<QWidget>();
    list = new DropDownList(window.get());
    list->setGeometry(0, 0, 48, 20);
    list->addItems({"C10", "C15", "C20", "C25", "C30", "C35", "C40"});
    list->setStartUpText("C20");
    next = new QLineEdit(window.get());
    next->setGeometry(0, 30, 48, 18);
    window->show();
    // Most tests send keys to QApplication::focusWidget(), which is null while no window of the
    // program is active. A failure here makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestDropDownList::cleanup()
{
    window.reset();
}

void TestDropDownList::startUpTextIsShownWithNoItemSelected()
{
    // "C20" is also the text of item 2, so the -1 shows that the start-up text is set without
    // selecting the item it equals.
    QCOMPARE(list->currentText(), "C20");
    QCOMPARE(list->listIndex(), -1);
    QVERIFY(!list->itemPicked());
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->itemText(0), "C10");
    QCOMPARE(list->itemText(6), "C40");

    // Going through the list, even opening and closing it, selects nothing.
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    list->showPopup();
    // The popup may open and close with a delay, so both states are polled for instead of being
    // checked once.
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentText(), "C20");
    QCOMPARE(list->listIndex(), -1);
}

void TestDropDownList::aTextChangeSelectsTheItemItEquals_data()
{
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // The index counts from 0: C10 is 0, C15 1, C20 2, C25 3 and C30 4.
    QTest::newRow("typing an item's text selects it") << false << "C30" << 4;
    QTest::newRow("typing the start-up text selects its item") << false << "C20" << 2;
    QTest::newRow("typing a text that is no item selects none") << false << "C32" << -1;
    QTest::newRow("an item's text in another case is no item") << false << "c30" << -1;
    // "C3" begins both C30 and C35. A completer would add to the typed text, and the comparison of
    // currentText() would fail.
    QTest::newRow("the start of an item is not completed") << false << "C3" << -1;
    QTest::newRow("typing past an item leaves it") << false << "C301" << -1;
    QTest::newRow("pasting an item's text selects it") << true << "C25" << 3;
    QTest::newRow("pasting an item's text with a blank selects none") << true << "C25 " << -1;
}

void TestDropDownList::aTextChangeSelectsTheItemItEquals()
{
    QFETCH(bool, paste);
    QFETCH(QString, text);
    QFETCH(int, index);

    if (paste)
        user::pasteText(list, text);
    else
        user::replaceText(list, text);
    QCOMPARE(list->currentText(), text);
    QCOMPARE(list->listIndex(), index);
    // Equality of text sets listIndex() but does not count as a pick, so itemPicked() stays false
    // even in the rows that expect an item.
    QVERIFY(!list->itemPicked());

    // Leaving the list confirms nothing and changes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(list->currentText(), text);
    QCOMPARE(list->listIndex(), index);
    QCOMPARE(list->count(), 7);
}

void TestDropDownList::aPickFromTheOpenedListSelectsTheItem()
{
    QVERIFY(user::pick(list, "C35"));
    QCOMPARE(list->currentText(), "C35");
    QCOMPARE(list->listIndex(), 5);
    QVERIFY(list->itemPicked());

    // The second pick starts from a selected item and goes to the start-up text, which now has
    // index 2 where it had -1 at first.
    QVERIFY(user::pick(list, "C20"));
    QCOMPARE(list->currentText(), "C20");
    QCOMPARE(list->listIndex(), 2);
}

void TestDropDownList::arrowKeysPickTheNeighbouringItem_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // Plain ints make QList{down} a QList<int>, the type of the "keys" column. With Qt::Key values
    // the deduced list type would not match the column.
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    QTest::newRow("down from no item picks the first") << QList{down} << "C10" << 0;
    QTest::newRow("down twice picks the second") << QList{down, down} << "C15" << 1;
    QTest::newRow("up from no item picks nothing") << QList{up} << "C20" << -1;
    // The index runs from -1 to 0, to 1 and back to 0.
    QTest::newRow("up after down picks the first again") << QList{down, down, up} << "C10" << 0;
}

void TestDropDownList::arrowKeysPickTheNeighbouringItem()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(int, index);

    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(list->currentText(), text);
    QCOMPARE(list->listIndex(), index);
    // An arrow key that reaches an item counts as a pick, unlike typing the same text.
    QCOMPARE(list->itemPicked(), index != -1);
}

void TestDropDownList::typingIntoAPickedItemKeepsTextAndCursor()
{
    QVERIFY(user::pick(list, "C30"));
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    // Home and Right put the cursor at 1, behind the "C", so "x" gives "Cx30" and moves the cursor
    // to 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(list->currentText(), "Cx30");
    QCOMPARE(list->listIndex(), -1);
    QCOMPARE(list->lineEdit()->cursorPosition(), 2);

    // Removing the "x" makes the text equal item 4 again. Were the item's text written back into
    // the line edit at that moment, the cursor would jump to the end instead of staying at 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(list->currentText(), "C30");
    QCOMPARE(list->listIndex(), 4);
    QVERIFY(!list->itemPicked()); // typed back, not picked
    QCOMPARE(list->lineEdit()->cursorPosition(), 1);
}

void TestDropDownList::enterInsertsNothing()
{
    // An editable QComboBox by default adds a typed text to its items on Enter, which would make
    // the count 8. "C99" is no item, so such an insertion would show.
    user::replaceText(list, "C99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->currentText(), "C99");
    QCOMPARE(list->listIndex(), -1);
}

void TestDropDownList::theWheelChangesNothing()
{
    const QPointF centre = QRectF(list->rect()).center();
    // One notch each way, as 120 is the usual angle delta of a notch. sendEvent delivers at once,
    // so the checks below already see any effect.
    for (int turn : {-120, 120}) {
        QWheelEvent wheel(centre, list->mapToGlobal(centre), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    }
    QCOMPARE(list->currentText(), "C20");
    QCOMPARE(list->listIndex(), -1);
}

QTEST_MAIN(TestDropDownList)
#include "tst_drop_down_list.moc"
