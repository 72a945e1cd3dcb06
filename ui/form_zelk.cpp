// SPDX-License-Identifier: MIT

#include "ui/form_zelk.h"

#include "ui/drawing/drawings.h"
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
    in.txt_h = ui->txt_h->text().toStdString();
    in.txt_b = ui->txt_b->text().toStdString();
    in.cmb_bhc = ui->cmb_bhc->currentText().toStdString();
    in.txt_d0 = ui->txt_d0->text().toStdString();
    in.txt_v = ui->txt_v->text().toStdString();
    in.Txt_hc = ui->Txt_hc->text().toStdString();
    in.txt_jkb = ui->txt_jkb->text().toStdString();
    in.cmb_dczg = ui->cmb_dczg->currentText().toStdString();
    in.txt_gja = ui->txt_gja->text().toStdString();
    in.cmb_sg = ui->cmb_sg->currentText().toStdString();
    in.Cmb_Hnt_index = ui->Cmb_Hnt->listIndex();
    in.cmb_kwz_index = ui->cmb_kwz->listIndex();
    in.cmb_sg_index = ui->cmb_sg->listIndex();
    in.cmb_sx_index = ui->cmb_sx->listIndex();
    return in;
}

void Form_zelk::showResult(const calc::Result &result)
{
    ui->txt_av->setText(QString::fromStdString(result.txt_av));
    ui->txt_ad->setText(QString::fromStdString(result.txt_ad));
    ui->txt_asv->setText(QString::fromStdString(result.txt_asv));
    ui->txt_as23->setText(QString::fromStdString(result.txt_as23));
    ui->Text1->setText(QString::fromStdString(result.Text1));
    ui->txt_c->setText(QString::fromStdString(result.txt_c));
    ui->txt_s3->setText(QString::fromStdString(result.txt_s3));
}

void Form_zelk::showWarning(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Morvane"), text, QMessageBox::Ok, this);
    box.setFont(font());
    box.exec();
}
