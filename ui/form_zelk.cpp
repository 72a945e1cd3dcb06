// SPDX-License-Identifier: MIT

#include "ui/form_zelk.h"

#include "calc/fields.h"
#include "drawing/drawings.h"
#include "ui/drawing_view.h"
#include "ui/drop_down_list.h"
#include "drawing/form_font.h"
#include "ui/form_style.h"
#include "ui/sheet_dialog_loader.h"
#include "ui_form_zelk.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <limits>

namespace {

// The caption's icon, read by Qt's own PNG reader alone: asked to find a
// reader for an image, even one named PNG, Qt loads every image format
// plugin first to ask whether it reads the image.
QIcon captionIcon()
{
    QImageReader reader(QStringLiteral(":/icons/beam-opening.png"), "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

Form_zelk::Form_zelk(QWidget *parent)
    : QWidget(parent,
          Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::Form_zelk>())
{
    setFont(windowFont());
    ui->setupUi(this);
    setWindowIcon(captionIcon());
    // No field limits what is typed or pasted into it, the text parts of the
    // lists included; a line edit would cut a text at 32767 characters.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    ui->Image1->setElements(drawing::oneOpening());
    ui->Image1->setPicture(
        DrawingView::unpackedPicture(QStringLiteral(":/drawings/one-opening.rgb32"), drawing::oneOpeningPanel));
    ui->Image2->setElements(drawing::twoOpenings());
    ui->Image2->setPicture(
        DrawingView::unpackedPicture(QStringLiteral(":/drawings/two-openings.rgb32"), drawing::twoOpeningsPanel));

    // Created after the controls, so that it outlives them.
    auto *style = new FormStyle;
    style->setParent(this);
    for (QGroupBox *frame : findChildren<QGroupBox *>())
        frame->setStyle(style);
    ui->Command1->setStyle(style);
    // The "1" turns the drawing's "As2" at the top bar into "As1".
    ui->Label14->setForegroundRole(QPalette::HighlightedText);

    connect(ui->cmd_js, &QPushButton::clicked, this, &Form_zelk::cmd_js_Click);

    // The calculation sheet and the results as text, for the last run: a
    // context menu anywhere but in a text field, which keeps its own edit
    // menu, and a shortcut. Both stay disabled until the first run.
    act_report = new QAction(QStringLiteral("计算书…"), this);
    act_report->setObjectName(QStringLiteral("act_report"));
    act_report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    act_copy_results = new QAction(QStringLiteral("复制计算结果"), this);
    act_copy_results->setObjectName(QStringLiteral("act_copy_results"));
    for (QAction *action : {act_report, act_copy_results}) {
        action->setEnabled(false);
        addAction(action);
    }
    connect(act_report, &QAction::triggered, this, &Form_zelk::openReport);
    connect(act_copy_results, &QAction::triggered, this, &Form_zelk::copyResults);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->cmd_js->setToolTip(QStringLiteral("计算；右键或 Ctrl+P 查看计算书"));

    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    ui->txt_b->setFocus();
}

Form_zelk::~Form_zelk() = default;

void Form_zelk::cmd_js_Click()
{
    const calc::Result &result =
        m_calculation.run(readInput(), QLocale::system().decimalPoint().toStdString(), m_lastRun);
    act_report->setEnabled(true);
    act_copy_results->setEnabled(true);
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

void Form_zelk::openReport()
{
    QString failure;
    const QString module = sheetModulePath();
    if (ShowSheetDialog *showSheet = loadSheetDialog(module, failure)) {
        showSheet(m_lastRun, m_sheetHeader, m_sheetFolder, this);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("计算书"),
        QStringLiteral("计算书模块无法载入，计算书打不开。请重新安装本程序。\n%1\n%2").arg(module, failure),
        QMessageBox::Ok, this);
    box.setFont(font());
    box.exec();
}

void Form_zelk::copyResults()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(sheet::resultsAsText(m_lastRun.result)));
}
