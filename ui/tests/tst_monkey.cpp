// SPDX-License-Identifier: MIT

// Thousands of random but repeatable actions of an engineer on one window:
// typing and pasting texts of every kind into every field and list, picks
// from the opened lists and with the arrow keys, Tab, Enter, editing keys,
// clicks anywhere, the wheel, and Calculate. After every action the window
// keeps its rules; after every run it shows exactly what an independent
// calculation gives for the inputs its controls held at the click, or one
// warning box.
//
// The seed is printed; MONKEY_SEED and MONKEY_ACTIONS change the run, for
// instance for a longer one by hand:
//   MONKEY_SEED=7 MONKEY_ACTIONS=100000 QT_QPA_PLATFORM=offscreen build/ui/tests/tst_monkey

#include "calc/calculation.h"
#include "ui/drop_down_list.h"
#include "ui/form_zelk.h"
#include "ui/tests/random_texts.h"
#include "ui/tests/user_actions.h"
#include "ui/tests/warning_reader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace {

constexpr quint32 defaultSeed = 20240611;
constexpr int defaultActions = 5000;
// How often the drawings are compared with their picture at start-up.
constexpr int drawingCheckInterval = 250;

const QStringList textFields{"txt_b", "txt_h", "Txt_hc", "txt_jkb", "txt_d0", "txt_v", "txt_gja"};
const QStringList lists{"Cmb_Hnt", "cmb_bhc", "cmb_kwz", "cmb_sg", "cmb_dczg", "cmb_sx"};
const QStringList inputs = textFields + lists;
const QStringList shownResults{"txt_av", "txt_ad", "txt_asv", "txt_as23", "txt_c"};
const QStringList hiddenControls{"Text1", "txt_s3", "Label20", "Label23"};
// The only controls that can take the focus.
const QStringList tabOrder{"txt_b", "txt_h", "Cmb_Hnt", "txt_jkb", "txt_d0", "txt_v", "cmb_kwz", "cmb_bhc", "Txt_hc",
    "cmb_sg", "cmb_sx", "cmd_js", "txt_av", "txt_ad", "txt_asv", "txt_c", "txt_as23", "txt_gja", "cmb_dczg"};

// A text as a failure message shows it: control characters escaped, a long
// text cut short.
QString quoted(const QString &text)
{
    QString shown;
    for (QChar c : text.left(40))
        shown += c.isPrint() ? QString(c) : QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
    if (text.size() > 40)
        shown += QString("... (%1 characters)").arg(text.size());
    return '"' + shown + '"';
}

QString quoted(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts)
        shown << quoted(text);
    return '[' + shown.join(", ") + ']';
}

QStringList textsOf(const calc::Result &result)
{
    QStringList texts;
    for (const std::string *text : {&result.txt_av, &result.txt_ad, &result.txt_asv, &result.txt_as23, &result.Text1,
             &result.txt_c, &result.txt_s3})
        texts << QString::fromStdString(*text);
    return texts;
}

// The offscreen platform notes each window feature it lacks, thousands of
// times in a run; every other message goes on to the test's log.
QtMessageHandler testLog = nullptr;

void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith("This plugin does not support"))
        testLog(type, context, message);
}

bool mentionsInfOrNan(const QString &text)
{
    return text.contains("inf", Qt::CaseInsensitive) || text.contains("nan", Qt::CaseInsensitive);
}

} // namespace

// Fails the test with the seed, the action and the actions before it; the
// message is built only when the condition fails.
#define MONKEY_VERIFY(condition, what)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            QTest::qFail(qPrintable(failure(what)), __FILE__, __LINE__);                                               \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomActionsKeepTheWindowsRules();

private:
    // What every input and result control holds: its text and, for a list,
    // its index.
    using Shown = QMap<QString, QString>;

    template <class T>
    T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString textOf(const QString &name) const;
    calc::Input inputShown() const;
    QStringList resultsShown() const;
    Shown shown() const;
    QString nameOf(const QWidget *w) const;
    QWidget *randomVisibleControl();
    QPoint randomPointOn(const QWidget *w);
    void click(QPoint at);
    DropDownList *openedList() const;
    int below(int n) { return int(random.bounded(n)); }

    void act();
    void typeText();
    void pasteText();
    void pressEditingKey();
    void pickWithTheMouse();
    void openAListAndChoose();
    void finishWithOpenedList(DropDownList *list);
    void pressArrowKeysInAList();
    void pressTab();
    void pressEnter();
    void clickAnywhere();
    void turnTheWheel();
    void clickCalculate();
    void pressCalculateFromTheKeyboard();
    void typeEveryStartUpValueBack();
    void typeInto(const QString &name, const QString &text, bool paste);
    void calculate(const std::function<void()> &press);

    void checkOnlyExpectedChanges(const Shown &before, qsizetype boxesBefore);
    void checkWindowRules();
    void checkDrawings();
    QString failure(const QString &what) const;

    quint32 seed = defaultSeed;
    int actions = defaultActions;
    QRandomGenerator random;
    RandomTexts texts{random};
    std::unique_ptr<Form_zelk> window;
    std::unique_ptr<WarningReader> reader;
    QImage drawingsAtStart;
    QMap<QString, QString> startUpTexts;
    QMap<QString, QStringList> itemsAtStart;

    // The action under way: what it is, which controls it may change, and
    // whether it pressed cmd_js.
    int step = 0;
    QString current;
    QStringList mayChange;
    bool ran = false;
    QStringList recent;

    struct Outcomes {
        int runs = 0;
        int designs = 0;
        int fixedTexts = 0; // small and medium openings
        int checkWarnings = 0;
        int faultWarnings = 0;
    } outcomes;
};

void TestMonkey::initTestCase()
{
    bool ok = false;
    if (const quint32 s = qEnvironmentVariable("MONKEY_SEED").toUInt(&ok); ok)
        seed = s;
    if (const int n = qEnvironmentVariable("MONKEY_ACTIONS").toInt(&ok); ok && n > 0)
        actions = n;
    qInfo("monkey seed %u, %d actions (MONKEY_SEED and MONKEY_ACTIONS change them)", seed, actions);
    testLog = qInstallMessageHandler(withoutPlatformNotes);
    random.seed(seed);

    // An opened list ignores a click that comes within the double-click
    // interval of its opening; the monkey's hand is quicker than a person's.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(5);

    window = std::make_unique<Form_zelk>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    reader = std::make_unique<WarningReader>(window.get());
    drawingsAtStart = control<QWidget>("Frame3")->grab().toImage();
    for (const QString &name : inputs + shownResults)
        startUpTexts[name] = textOf(name);
    for (const QString &name : lists) {
        auto *list = control<DropDownList>(name);
        for (int row = 0; row < list->count(); ++row)
            itemsAtStart[name] << list->itemText(row);
    }
}

void TestMonkey::cleanupTestCase()
{
    qInstallMessageHandler(testLog);
    reader.reset();
    window.reset();
}

void TestMonkey::randomActionsKeepTheWindowsRules()
{
    for (step = 1; step <= actions; ++step) {
        const Shown before = shown();
        const qsizetype boxesBefore = reader->seen().size();
        act();
        if (QTest::currentTestFailed())
            return;
        // The offscreen platform has no window manager: it activates an opened
        // list when the activation event comes through, and nothing when a
        // list or a box closes. Hand the activation back, as one does.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            MONKEY_VERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }),
                "the window does not become active again");
        }
        checkOnlyExpectedChanges(before, boxesBefore);
        checkWindowRules();
        if (step % drawingCheckInterval == 0 || step == actions)
            checkDrawings();
        if (QTest::currentTestFailed())
            return;
        recent << current;
        if (recent.size() > 8)
            recent.removeFirst();
    }
    qInfo("%d actions, %d runs: %d designs, %d small or medium openings, %d check warnings, %d fault warnings", actions,
        outcomes.runs, outcomes.designs, outcomes.fixedTexts, outcomes.checkWarnings, outcomes.faultWarnings);
    // Rules checked on runs that never come prove nothing.
    QVERIFY2(
        outcomes.designs > 0 && outcomes.fixedTexts > 0 && outcomes.checkWarnings > 0 && outcomes.faultWarnings > 0,
        "the actions did not reach every way a run can end; more actions or another seed will");
}

// One random action, as often as an engineer might do it.
void TestMonkey::act()
{
    current.clear();
    mayChange.clear();
    ran = false;
    struct Choice {
        int weight;
        void (TestMonkey::*action)();
    };
    static const Choice choices[] = {
        {26, &TestMonkey::typeText},
        {6, &TestMonkey::pasteText},
        {10, &TestMonkey::pressEditingKey},
        {6, &TestMonkey::pickWithTheMouse},
        {5, &TestMonkey::openAListAndChoose},
        {6, &TestMonkey::pressArrowKeysInAList},
        {8, &TestMonkey::pressTab},
        {3, &TestMonkey::pressEnter},
        {12, &TestMonkey::clickAnywhere},
        {3, &TestMonkey::turnTheWheel},
        {11, &TestMonkey::clickCalculate},
        {2, &TestMonkey::pressCalculateFromTheKeyboard},
        {2, &TestMonkey::typeEveryStartUpValueBack},
    };
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    int roll = below(total);
    for (const Choice &c : choices) {
        if (roll < c.weight) {
            (this->*c.action)();
            return;
        }
        roll -= c.weight;
    }
}

void TestMonkey::typeText()
{
    const QString name =
        below(5) ? inputs.at(below(int(inputs.size()))) : shownResults.at(below(int(shownResults.size())));
    const QString text = texts.next(startUpTexts.value(name), itemsAtStart.value(name));
    // Keys and the input method deliver printable text; the rest comes from
    // the clipboard.
    const bool printable = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    typeInto(name, text, !printable || text.size() > 40);
}

void TestMonkey::pasteText()
{
    const QString name = inputs.at(below(int(inputs.size())));
    typeInto(name, texts.next(startUpTexts.value(name), itemsAtStart.value(name)), true);
}

void TestMonkey::typeInto(const QString &name, const QString &text, bool paste)
{
    current = QString(paste ? "pastes %1 into %2" : "types %1 into %2").arg(quoted(text), name);
    mayChange << name;
    QWidget *field = control<QWidget>(name);
    if (paste)
        user::pasteText(field, text);
    else
        user::replaceText(field, text);
    // Any text, of any length, in any field.
    MONKEY_VERIFY(textOf(name) == text, name + " shows " + quoted(textOf(name)));
}

void TestMonkey::pressEditingKey()
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const Key keys[] = {
        {Qt::Key_Backspace, {}, "Backspace"},
        {Qt::Key_Delete, {}, "Delete"},
        {Qt::Key_Left, {}, "Left"},
        {Qt::Key_Right, {}, "Right"},
        {Qt::Key_Home, {}, "Home"},
        {Qt::Key_End, {}, "End"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Space, {}, "Space"},
        {Qt::Key_Escape, {}, "Escape"},
        {Qt::Key_Insert, {}, "Insert"},
        {Qt::Key_5, {}, "5"},
        {Qt::Key_Period, {}, "."},
        {Qt::Key_E, {}, "e"},
        {Qt::Key_Minus, {}, "-"},
    };
    const Key &key = keys[below(int(std::size(keys)))];
    QWidget *focus = QApplication::focusWidget();
    current = QString("presses %1 in %2").arg(key.name, nameOf(focus));
    auto press = [&] { QTest::keyClick(focus, key.key, key.modifiers); };
    if (focus == control<QWidget>("cmd_js") && key.key == Qt::Key_Space) {
        calculate(press);
        return;
    }
    mayChange << focus->objectName();
    press();
}

void TestMonkey::pickWithTheMouse()
{
    const QString name = lists.at(below(int(lists.size())));
    auto *list = control<DropDownList>(name);
    const int row = below(list->count());
    current = QString("picks %1 from %2 with the mouse").arg(quoted(list->itemText(row)), name);
    mayChange << name;
    MONKEY_VERIFY(user::openList(list) && user::clickItem(list, row), name + " did not open and close");
    MONKEY_VERIFY(list->listIndex() == row && list->currentText() == list->itemText(row),
        QString("%1 shows %2 with index %3").arg(name, quoted(list->currentText())).arg(list->listIndex()));
}

void TestMonkey::openAListAndChoose()
{
    const QString name = lists.at(below(int(lists.size())));
    auto *list = control<DropDownList>(name);
    switch (below(3)) {
    case 0:
        current = "opens " + name + " with its arrow button";
        MONKEY_VERIFY(user::openList(list), name + " did not open");
        break;
    default:
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        const bool f4 = below(2);
        current = "opens " + name + (f4 ? " with F4" : " with Alt+Down");
        QTest::keyClick(
            QApplication::focusWidget(), f4 ? Qt::Key_F4 : Qt::Key_Down, f4 ? Qt::NoModifier : Qt::AltModifier);
        MONKEY_VERIFY(QTest::qWaitFor([list] { return list->view()->isVisible(); }), name + " did not open");
        break;
    }
    finishWithOpenedList(list);
}

// Clicks an item of the opened list, walks to one with the arrow keys and
// takes it with Enter, or leaves with Escape.
void TestMonkey::finishWithOpenedList(DropDownList *list)
{
    const QString name = list->objectName();
    QAbstractItemView *view = list->view();
    switch (below(3)) {
    case 0: {
        const int row = below(list->count());
        current += ", clicks " + quoted(list->itemText(row));
        mayChange << name;
        MONKEY_VERIFY(user::clickItem(list, row), name + " did not close");
        MONKEY_VERIFY(list->listIndex() == row && list->currentText() == list->itemText(row),
            QString("%1 shows %2 with index %3").arg(name, quoted(list->currentText())).arg(list->listIndex()));
        return;
    }
    case 1: {
        const int presses = 1 + below(4);
        const bool down = below(2);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
        const int row = view->currentIndex().row();
        current += QString(", presses %1 %2 times and Enter").arg(down ? "Down" : "Up").arg(presses);
        mayChange << name;
        QTest::keyClick(view, Qt::Key_Return);
        MONKEY_VERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }), name + " did not close");
        if (row >= 0)
            MONKEY_VERIFY(list->listIndex() == row && list->currentText() == list->itemText(row),
                QString("%1 shows %2 with index %3 after Enter on row %4")
                    .arg(name, quoted(list->currentText()))
                    .arg(list->listIndex())
                    .arg(row));
        return;
    }
    default:
        current += ", leaves it with Escape";
        QTest::keyClick(view, Qt::Key_Escape);
        MONKEY_VERIFY(QTest::qWaitFor([view] { return !view->isVisible(); }), name + " did not close");
        return;
    }
}

void TestMonkey::pressArrowKeysInAList()
{
    const QString name = lists.at(below(int(lists.size())));
    static const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"}, {Qt::Key_PageDown, "PageDown"}, {Qt::Key_PageUp, "PageUp"}};
    const auto &[key, keyName] = keys[below(int(std::size(keys)))];
    const int presses = 1 + below(3);
    current = QString("clicks into %1 and presses %2 %3 times").arg(name, keyName).arg(presses);
    mayChange << name;
    QTest::mouseClick(control<DropDownList>(name)->lineEdit(), Qt::LeftButton);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(QApplication::focusWidget(), key);
}

void TestMonkey::pressTab()
{
    const bool back = below(3) == 0;
    const int presses = 1 + below(4);
    current = QString("presses %1 %2 times in %3")
                  .arg(back ? "Shift+Tab" : "Tab")
                  .arg(presses)
                  .arg(nameOf(QApplication::focusWidget()));
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
            back ? Qt::ShiftModifier : Qt::NoModifier);
}

void TestMonkey::pressEnter()
{
    const bool keypad = below(2);
    current = QString("presses %1 in %2").arg(keypad ? "Enter" : "Return", nameOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), keypad ? Qt::Key_Enter : Qt::Key_Return,
        keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

// A click anywhere on a control lands on whatever lies on top at that point.
void TestMonkey::clickAnywhere()
{
    QWidget *target = randomVisibleControl();
    const QPoint at = randomPointOn(target);
    QWidget *receiver = window->childAt(at);
    current = QString("clicks %1 at %2,%3, on %4").arg(nameOf(target)).arg(at.x()).arg(at.y()).arg(nameOf(receiver));
    if (receiver == control<QWidget>("cmd_js")) {
        calculate([&] { click(at); });
        return;
    }
    click(at);
    if (DropDownList *list = openedList()) {
        current += ", which opens it";
        finishWithOpenedList(list);
    }
}

void TestMonkey::turnTheWheel()
{
    QWidget *target = randomVisibleControl();
    const QPoint at = randomPointOn(target);
    const QPoint angle(0, below(2) ? 120 : -120);
    QWidget *receiver = window->childAt(at) ? window->childAt(at) : window.get();
    current = QString("turns the wheel %1 over %2").arg(angle.y() > 0 ? "up" : "down", nameOf(receiver));
    // Up the parents until one takes it, as a wheel event from the system goes.
    for (QWidget *w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QPoint local = w->mapFrom(window.get(), at);
        QWheelEvent wheel(
            local, w->mapToGlobal(local), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        if (wheel.isAccepted())
            break;
    }
}

void TestMonkey::clickCalculate()
{
    auto *cmdJs = control<QWidget>("cmd_js");
    const QPoint at = randomPointOn(cmdJs);
    current = QString("clicks cmd_js at %1,%2").arg(at.x()).arg(at.y());
    calculate([&] { click(at); });
}

void TestMonkey::pressCalculateFromTheKeyboard()
{
    current = "tabs to cmd_js and presses Space";
    auto *cmdJs = control<QWidget>("cmd_js");
    for (int i = 0; i < tabOrder.size() && QApplication::focusWidget() != cmdJs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    MONKEY_VERIFY(QApplication::focusWidget() == cmdJs, "Tab never reached cmd_js");
    calculate([cmdJs] { QTest::keyClick(cmdJs, Qt::Key_Space); });
}

void TestMonkey::typeEveryStartUpValueBack()
{
    for (const QString &name : inputs) {
        typeInto(name, startUpTexts.value(name), false);
        if (QTest::currentTestFailed())
            return;
    }
    current = "types every start-up value back";
    mayChange = inputs;
}

// One press of cmd_js: the window shows what an independent calculation
// gives for the inputs its controls hold at the press, and nothing else.
void TestMonkey::calculate(const std::function<void()> &press)
{
    ran = true;
    mayChange << resultFields;
    const calc::Input input = inputShown();
    const qsizetype boxesBefore = reader->seen().size();
    press();

    calc::Calculation independent;
    const calc::Result &expected = independent.run(input, QLocale::system().decimalPoint().toStdString());
    const QStringList expectedTexts = textsOf(expected);
    const QList<Warning> boxes = reader->seen().mid(boxesBefore);
    const QString warning = QString::fromStdString(expected.warning);
    const bool checkWarning = !expected.warning.empty() && expected.warning != calc::warnings::impossible;
    ++outcomes.runs;

    if (warning.isEmpty()) {
        MONKEY_VERIFY(boxes.isEmpty(), "a run that ends with results showed the box " + quoted(boxes.value(0).text));
        (expected.txt_c.empty() ? outcomes.fixedTexts : outcomes.designs)++;
    } else {
        MONKEY_VERIFY(
            boxes.size() == 1, QString("%1 boxes instead of one with %2").arg(boxes.size()).arg(quoted(warning)));
        const Warning &box = boxes.first();
        MONKEY_VERIFY(box.text == warning, "the box says " + quoted(box.text) + " instead of " + quoted(warning));
        MONKEY_VERIFY(box.title == "Morvane" && box.icon == QMessageBox::NoIcon && box.buttons == QMessageBox::Ok &&
                          box.buttonCount == 1,
            QString("the box is titled %1 with icon %2 and %3 buttons")
                .arg(quoted(box.title))
                .arg(int(box.icon))
                .arg(box.buttonCount));
        MONKEY_VERIFY(box.ownedByTheWindow && box.modal, "the box is not modal over the window");
        MONKEY_VERIFY(box.resultsWhileShown == expectedTexts, "while the box was open the results showed " +
                                                                  quoted(box.resultsWhileShown) + " instead of " +
                                                                  quoted(expectedTexts));
        if (checkWarning)
            MONKEY_VERIFY(box.resultsWhileShown == QStringList(resultFields.size(), QString()),
                "a check warning over results " + quoted(box.resultsWhileShown));
        (checkWarning ? outcomes.checkWarnings : outcomes.faultWarnings)++;
    }
    const QStringList results = resultsShown();
    MONKEY_VERIFY(results == expectedTexts, "the results show " + quoted(results) + " instead of " +
                                                quoted(expectedTexts) +
                                                (warning.isEmpty() ? "" : " after " + quoted(warning)));
    // The detailing text of Av copies the stirrup grade as shown, whatever
    // letters it holds; every other character of a result is the run's.
    QStringList written = results;
    written[0].replace("构造2D8@50(" + QString::fromStdString(input.cmb_sg) + ")", "构造2D8@50()");
    for (const QString &text : written)
        MONKEY_VERIFY(!mentionsInfOrNan(text), "a result shows " + quoted(text));
}

// Nothing but a press of cmd_js shows a box, and an action changes no
// control but those it works on: moving the focus, Enter, the wheel and
// clicks change nothing, and a run leaves the inputs as they were.
void TestMonkey::checkOnlyExpectedChanges(const Shown &before, qsizetype boxesBefore)
{
    if (!ran)
        MONKEY_VERIFY(reader->seen().size() == boxesBefore,
            "a box " + quoted(reader->seen().constLast().text) + " without a press of cmd_js");
    const Shown after = shown();
    for (auto it = before.begin(); it != before.end(); ++it)
        MONKEY_VERIFY(mayChange.contains(it.key()) || after.value(it.key()) == it.value(),
            it.key() + " changed from " + quoted(it.value()) + " to " + quoted(after.value(it.key())));
}

void TestMonkey::checkWindowRules()
{
    MONKEY_VERIFY(window->isVisible(), "the window closed");
    MONKEY_VERIFY(!QApplication::activeModalWidget(), "a modal window stays open");
    MONKEY_VERIFY(!QApplication::activePopupWidget(), "a popup stays open");
    for (const QWidget *w : QApplication::topLevelWidgets())
        MONKEY_VERIFY(w == window.get() || !w->isVisible(),
            "another window shows: " + nameOf(w) + " " + quoted(w->windowTitle()));
    for (const QString &name : hiddenControls)
        MONKEY_VERIFY(!control<QWidget>(name)->isVisible(), name + " shows");
    QWidget *focus = QApplication::focusWidget();
    MONKEY_VERIFY(focus && tabOrder.contains(focus->objectName()), "the focus is on " + nameOf(focus));
    for (const QString &name : lists) {
        auto *list = control<DropDownList>(name);
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->itemText(row);
        MONKEY_VERIFY(items == itemsAtStart.value(name), name + " holds the items " + quoted(items));
        const int index = list->listIndex();
        MONKEY_VERIFY(index >= -1 && index < list->count(), QString("%1 has index %2").arg(name).arg(index));
        MONKEY_VERIFY(index == -1 || list->currentText() == list->itemText(index),
            QString("%1 shows %2 with item %3 selected").arg(name, quoted(list->currentText())).arg(index));
    }
}

void TestMonkey::checkDrawings()
{
    MONKEY_VERIFY(control<QWidget>("Frame3")->grab().toImage() == drawingsAtStart, "the drawings changed");
}

QString TestMonkey::failure(const QString &what) const
{
    QString message = QString("seed %1, action %2 of %3 (%4): %5\n   repeat it with MONKEY_SEED=%1 MONKEY_ACTIONS=%2")
                          .arg(seed)
                          .arg(step)
                          .arg(actions)
                          .arg(current, what);
    message += "\n   the actions before it:";
    for (const QString &action : recent)
        message += "\n     " + action;
    return message;
}

QString TestMonkey::textOf(const QString &name) const
{
    if (auto *list = control<DropDownList>(name))
        return list->currentText();
    return control<QLineEdit>(name)->text();
}

// The Input record as the controls show it, read through their public
// state alone, apart from the window's own reading.
calc::Input TestMonkey::inputShown() const
{
    auto text = [this](const char *name) { return textOf(name).toStdString(); };
    auto index = [this](const char *name) { return control<DropDownList>(name)->listIndex(); };
    calc::Input in;
    in.txt_h = text("txt_h");
    in.txt_b = text("txt_b");
    in.cmb_bhc = text("cmb_bhc");
    in.txt_d0 = text("txt_d0");
    in.txt_v = text("txt_v");
    in.Txt_hc = text("Txt_hc");
    in.txt_jkb = text("txt_jkb");
    in.cmb_dczg = text("cmb_dczg");
    in.txt_gja = text("txt_gja");
    in.cmb_sg = text("cmb_sg");
    in.Cmb_Hnt_index = index("Cmb_Hnt");
    in.cmb_kwz_index = index("cmb_kwz");
    in.cmb_sg_index = index("cmb_sg");
    in.cmb_sx_index = index("cmb_sx");
    return in;
}

QStringList TestMonkey::resultsShown() const
{
    QStringList texts;
    for (const QString &name : resultFields)
        texts << textOf(name);
    return texts;
}

TestMonkey::Shown TestMonkey::shown() const
{
    Shown all;
    for (const QString &name : inputs + resultFields)
        all[name] = textOf(name);
    for (const QString &name : lists)
        all[name] += QString(" (index %1)").arg(control<DropDownList>(name)->listIndex());
    return all;
}

QString TestMonkey::nameOf(const QWidget *w) const
{
    if (!w)
        return "nothing";
    if (w == window.get())
        return "the window";
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
        return "a part of " + nameOf(w->parentWidget());
    return w->objectName();
}

// Any control of the window, the window itself and the parts of the lists
// included, with the same chance for each.
QWidget *TestMonkey::randomVisibleControl()
{
    QList<QWidget *> candidates{window.get()};
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && w->window() == window.get())
            candidates << w;
    return candidates.at(below(int(candidates.size())));
}

// A point of w that the window shows: inside w and inside every container
// that clips it. In the window's coordinates.
QPoint TestMonkey::randomPointOn(const QWidget *w)
{
    QRect visible(w->mapTo(window.get(), QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window.get(); p = p->parentWidget())
        visible &= QRect(p->mapTo(window.get(), QPoint()), p->size());
    visible &= window->rect();
    return {visible.x() + below(visible.width()), visible.y() + below(visible.height())};
}

// A click as the window system delivers it: to whatever lies on top there,
// or to an open popup.
void TestMonkey::click(QPoint at)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

DropDownList *TestMonkey::openedList() const
{
    for (const QString &name : lists)
        if (auto *list = control<DropDownList>(name); list->view()->isVisible())
            return list;
    return nullptr;
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
