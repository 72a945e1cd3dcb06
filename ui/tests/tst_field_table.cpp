// SPDX-License-Identifier: MIT

// The window's form and the field table say the same: every input and
// result control of the form is in the table, with the caption that stands
// beside it in the form, its start-up text and, for a list, its items in
// their order. A caption, text or item changed in one and not the other
// fails here.

#include "calc/fields.h"
#include "ui/drop_down_list.h"
#include "ui/form_zelk.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

#include <limits>

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A label's text as it shows it, rich or plain.
QString shownCaption(const QWidget *widget)
{
    QString caption;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        caption = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        caption = button->text();
    QTextDocument document;
    document.setHtml(caption);
    return document.toPlainText();
}

// The caption that stands beside a control: of the labels and buttons on
// its row (their middle within its height), the nearest one starting left
// of it.
QString captionBeside(const QWidget &window, const QWidget *control)
{
    const QRect field(control->mapTo(&window, QPoint(0, 0)), control->size());
    const QWidget *nearest = nullptr;
    int nearestGap = std::numeric_limits<int>::max();
    for (const QWidget *candidate : window.findChildren<const QWidget *>()) {
        if (!qobject_cast<const QLabel *>(candidate) && !qobject_cast<const QAbstractButton *>(candidate))
            continue;
        const QRect place(candidate->mapTo(&window, QPoint(0, 0)), candidate->size());
        // A label may reach a few pixels under its field: its start decides.
        const int gap = field.left() - place.left();
        const bool onTheRow = place.center().y() >= field.top() && place.center().y() <= field.bottom();
        if (onTheRow && gap > 0 && gap < nearestGap) {
            nearest = candidate;
            nearestGap = gap;
        }
    }
    return nearest ? shownCaption(nearest) : QString();
}

} // namespace

class TestFieldTable : public QObject {
    Q_OBJECT
private slots:
    void inputsAreAsTheFormHasThem_data();
    void inputsAreAsTheFormHasThem();
    void resultsAreAsTheFormHasThem_data();
    void resultsAreAsTheFormHasThem();
    void theFormHasNoOtherFields();

private:
    Form_zelk window;
};

void TestFieldTable::inputsAreAsTheFormHasThem_data()
{
    QTest::addColumn<int>("field");
    for (std::size_t i = 0; i < calc::inputFields.size(); ++i)
        QTest::newRow(calc::inputFields[i].name.data()) << int(i);
}

void TestFieldTable::inputsAreAsTheFormHasThem()
{
    QFETCH(int, field);
    const calc::InputField &input = calc::inputFields[std::size_t(field)];
    const QWidget *control = window.findChild<const QWidget *>(text(input.name));
    QVERIFY2(control, "the form has no control of this name");
    QCOMPARE(captionBeside(window, control), text(input.caption));
    if (const auto *list = qobject_cast<const DropDownList *>(control)) {
        QCOMPARE(list->currentText(), text(input.startUpText));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QStringList expected;
        for (std::string_view item : input.items)
            expected << text(item);
        QCOMPARE(items, expected);
    } else {
        QVERIFY(!input.isList());
        QCOMPARE(qobject_cast<const QLineEdit *>(control)->text(), text(input.startUpText));
    }
}

void TestFieldTable::resultsAreAsTheFormHasThem_data()
{
    QTest::addColumn<int>("field");
    for (std::size_t i = 0; i < calc::resultFields.size(); ++i)
        QTest::newRow(calc::resultFields[i].name.data()) << int(i);
}

void TestFieldTable::resultsAreAsTheFormHasThem()
{
    QFETCH(int, field);
    const calc::ResultField &result = calc::resultFields[std::size_t(field)];
    const auto *control = window.findChild<const QLineEdit *>(text(result.name));
    QVERIFY2(control, "the form has no result field of this name");
    QCOMPARE(captionBeside(window, control), text(result.caption));
    QVERIFY(control->text().isEmpty());
}

void TestFieldTable::theFormHasNoOtherFields()
{
    QStringList inTheTable;
    for (const calc::InputField &field : calc::inputFields)
        inTheTable << text(field.name);
    for (const calc::ResultField &field : calc::resultFields)
        inTheTable << text(field.name);
    QStringList inTheForm;
    for (const QWidget *control : window.findChildren<const QWidget *>()) {
        const bool textField =
            qobject_cast<const QLineEdit *>(control) && !qobject_cast<const DropDownList *>(control->parent());
        if (textField || qobject_cast<const DropDownList *>(control))
            inTheForm << control->objectName();
    }
    inTheTable.sort();
    inTheForm.sort();
    QCOMPARE(inTheForm, inTheTable);
}

QTEST_MAIN(TestFieldTable)
#include "tst_field_table.moc"
