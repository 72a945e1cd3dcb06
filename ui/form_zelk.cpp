// SPDX-License-Identifier: MIT

#include "ui/form_zelk.h"

#include "calc/fields.h"
#include "ui/drawing/drawings.h"
#include "ui/drop_down_list.h"
#include "ui/form_font.h"
#include "ui/form_style.h"
#include "ui_form_zelk.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <limits>

Form_zelk::Form_zelk(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::Form_zelk>())
{
    setFont(windowFont());
    ui->setupUi(this);
    // No field limits what is typed or pasted into it, the text parts of the
    // lists included; a line edit would cut a text at 32767 characters.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    ui->Image1->setElements(drawing::oneOpening());
    ui->Image1->setPicture(QImage(QStringLiteral(":/drawings/one-opening.png")));
    ui->Image2->setElements(drawing::twoOpenings());
    ui->Image2->setPicture(QImage(QStringLiteral(":/drawings/two-openings.png")));

    // Created after the controls, so that it outlives them.
    auto *style = new FormStyle;
    style->setParent(this);
    for (QGroupBox *frame : findChildren<QGroupBox *>())
        frame->setStyle(style);
    ui->Command1->setStyle(style);
    // The "1" turns the drawing's "As2" at the top bar into "As1".
    ui->Label14->setForegroundRole(QPalette::HighlightedText);

    connect(ui->cmd_js, &QPushButton::clicked, this, &Form_zelk::cmd_js_Click);

    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
    ui->txt_b->setFocus();
}

Form_zelk::~Form_zelk() = default;

void Form_zelk::cmd_js_Click()
{
    const calc::Result &result =
        m_calculation.run(readInput(), QLocale::system().decimalPoint().toStdString());
    showResult(result);
    if (!result.warning.empty())
        showWarning(QString::fromStdString(result.warning));
}

// The calculation's texts are UTF-8, as QString's std::string conversions are.
calc::Input Form_zelk::readInput() const
{
    calc::Input in;
    for (const calc::InputField &field : calc::inputFields) {
        const QString name = QString::fromUtf8(field.name);
        if (const auto *list = findChild<const DropDownList *>(name)) {
            in.*field.text = list->currentText().toStdString();
            if (field.index) {
                in.*field.index = list->listIndex();
                in.*field.picked = list->itemPicked();
            }
        } else {
            in.*field.text = findChild<const QLineEdit *>(name)->text().toStdString();
        }
    }
    return in;
}

void Form_zelk::showResult(const calc::Result &result)
{
    for (const calc::ResultField &field : calc::resultFields)
        findChild<QLineEdit *>(QString::fromUtf8(field.name))->setText(QString::fromStdString(result.*field.text));
}

void Form_zelk::showWarning(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Morvane"), text, QMessageBox::Ok, this);
    box.setFont(font());
    box.exec();
}
