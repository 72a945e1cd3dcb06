// SPDX-License-Identifier: MIT

#include "ui/report_dialog.h"

#include "sheet/html.h"
#include "report/sheet_document.h"
#include "report/sheet_files.h"
#include "report/sheet_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QPushButton *addButton(QHBoxLayout *row, const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in a header field presses nothing.
    button->setAutoDefault(false);
    // The button was made without a parent. The row already belongs to the dialog's layout, so
    // adding the button makes the dialog its parent and owner.
    row->addWidget(button);
    return button;
}

// A file name from the member's number, without the characters that file
// systems refuse.
QString defaultFileName(const sheet::Header &header)
{
    // " KL-1/2 " is trimmed and becomes "KL-1-2", giving "计算书-KL-1-2"; a number that is empty or
    // only spaces gives the fixed name. The caller adds the suffix.
    QString member = QString::fromStdString(header.member).trimmed();
    member.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("-"));
    return member.isEmpty() ? QStringLiteral("梁腹圆孔计算书") : QStringLiteral("计算书-") + member;
}

} // namespace

// The run is copied, but header is a reference written to on every edit, so the caller's object
// must outlive the dialog. The widgets are built before the first showSheet, which needs the view.
ReportDialog::ReportDialog(const calc::Steps &run, sheet::Header &header, QString &folder, QWidget *parent)
    : QDialog(parent)
    , run(run)
    , header(header)
    , folder(folder)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(QStringLiteral("计算书"));
    // Replaces whatever date the header kept from an earlier sheet, and must come before showSheet
    // builds the sheet from it.
    header.date = QDate::currentDate().toString(Qt::ISODate).toStdString();

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QHBoxLayout;
    layout->addLayout(fields);
    QLineEdit *first = addHeaderField(fields, QStringLiteral("工程名称"), "projectField", &sheet::Header::project);
    addHeaderField(fields, QStringLiteral("构件编号"), "memberField", &sheet::Header::member);
    addHeaderField(fields, QStringLiteral("计算人"), "designerField", &sheet::Header::designer);

    view = new QTextBrowser;
    view->setObjectName(QStringLiteral("reportView"));
    // A clicked link must not make the browser load another document in place of the sheet.
    view->setOpenLinks(false);
    layout->addWidget(view, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    connect(
        addButton(buttons, QStringLiteral("打印…"), "printButton"), &QPushButton::clicked, this, &ReportDialog::print);
    connect(addButton(buttons, QStringLiteral("导出 PDF…"), "pdfButton"), &QPushButton::clicked, this,
        &ReportDialog::exportPdf);
    QPushButton *word = addButton(buttons, QStringLiteral("导出 Word 文档…"), "wordButton");
    word->setToolTip(QStringLiteral("Word 文档（.docx），也可存为 OpenDocument 文本（.odt）"));
    connect(word, &QPushButton::clicked, this, &ReportDialog::exportWordDocument);
    connect(addButton(buttons, QStringLiteral("复制"), "copyButton"), &QPushButton::clicked, this,
        &ReportDialog::copySheet);
    buttons->addStretch(1);
    connect(
        addButton(buttons, QStringLiteral("关闭"), "closeButton"), &QPushButton::clicked, this, &ReportDialog::reject);

    status = new QLabel;
    status->setObjectName(QStringLiteral("statusLine"));
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status);

    resize(780, 860);
    showSheet();
    first->setFocus();
}

// The member pointer text selects which header string the field edits, so one function serves all
// three fields.
QLineEdit *ReportDialog::addHeaderField(
    QHBoxLayout *row, const QString &caption, const char *name, std::string sheet::Header::*text)
{
    auto *field = new QLineEdit(QString::fromStdString(header.*text));
    field->setObjectName(QString::fromLatin1(name));
    auto *label = new QLabel(caption + QStringLiteral("："));
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field, 1);
    // Connected only after the initial text is in the field, so filling it does not call showSheet
    // while the view does not yet exist.
    connect(field, &QLineEdit::textChanged, this, [this, text](const QString &typed) {
        header.*text = typed.toStdString();
        showSheet();
    });
    return field;
}

// Rebuilds the whole sheet on every change of a header field. The result stays in the member
// sheet, from which printing, the exports and the copied HTML are made, so they carry the same
// header texts as the view.
void ReportDialog::showSheet()
{
    sheet = sheet::build(run, header);
    // Read before the document is exchanged, because a new document would otherwise take the
    // reader away from the place being read. On restoring, the scroll bar limits the value to its
    // new range.
    const int scrolled = view->verticalScrollBar()->value();
    // The view gives up its own first document itself; later ones are ours.
    std::unique_ptr<QTextDocument> previous(shown);
    // The old document is freed by previous only on return, when the view has already moved on to
    // the new one. On the first call shown is null and nothing is freed.
    shown = report::sheetTextDocument(sheet, report::DrawingForm::Vectors).release();
    // The view, as parent, frees the last document when the dialog goes.
    shown->setParent(view);
    view->setDocument(shown);
    view->verticalScrollBar()->setValue(scrolled);
}

void ReportDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the print dialog opens, so that it starts from the sheet's own page layout; the
    // dialog then changes this same printer object.
    printer.setPageLayout(report::sheetPageLayout());
    printer.setDocName(QString::fromStdString(sheet.title));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印计算书"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing gets a document of its own, so the one in the view keeps its layout.
    const std::unique_ptr<QTextDocument> document =
        report::unlaidSheetTextDocument(sheet, report::DrawingForm::Vectors);
    if (!report::paintSheetPages(*document, printer, QString::fromStdString(sheet::runningHeader(sheet))))
        reportFailure(QStringLiteral("无法打印计算书：打印机“%1”不能开始打印。").arg(printer.printerName()));
}

void ReportDialog::exportPdf()
{
    const QString path =
        chooseFile(QStringLiteral("导出 PDF"), {QStringLiteral("PDF 文件 (*.pdf)")}, {QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    // The write functions return a message for the engineer, and an empty one means success.
    if (const QString failure = report::writeSheetPdf(sheet, path); !failure.isEmpty())
        reportFailure(failure);
    else
        reportSaved(path);
}

void ReportDialog::exportWordDocument()
{
    // Filters and suffixes are matched by position, so both lists must keep the same order.
    const QString path = chooseFile(QStringLiteral("导出 Word 文档"),
        {QStringLiteral("Word 文档 (*.docx)"), QStringLiteral("OpenDocument 文本 (*.odt)")},
        {QStringLiteral("docx"), QStringLiteral("odt")});
    if (path.isEmpty())
        return;
    // The final name decides the format, whatever its letter case: "sheet.ODT" is written as
    // OpenDocument, any name without that ending as DOCX. The chosen filter counts only through
    // the suffix that chooseFile gives the name.
    const bool openDocument = path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive);
    const QString failure = openDocument ? report::writeSheetOdt(sheet, path) : report::writeSheetDocx(sheet, path);
    if (!failure.isEmpty())
        reportFailure(failure);
    else
        reportSaved(path);
}

void ReportDialog::copySheet()
{
    // Offers two forms of the sheet, and the receiving program takes the one it can use. The
    // clipboard takes ownership of the object, so it is not deleted here.
    auto *copied = new QMimeData;
    copied->setHtml(QString::fromStdString(sheet::toHtml(sheet)));
    copied->setText(view->document()->toPlainText());
    QApplication::clipboard()->setMimeData(copied);
}

QString ReportDialog::chooseFile(const QString &title, const QStringList &filters, const QStringList &suffixes)
{
    // The folder of the last file saved while the program runs, else the
    // engineer's documents.
    QString start = folder;
    // The remembered folder may have been deleted or its drive removed since the last save.
    if (start.isEmpty() || !QDir(start).exists())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard location can name a folder that was never created; the home folder is the last
    // resort.
    if (!QDir(start).exists())
        start = QDir::homePath();
    QFileDialog dialog(this, title, start);
    dialog.setNameFilters(filters);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffixes.constFirst());
    dialog.selectFile(defaultFileName(header) + '.' + suffixes.constFirst());
    // Another type chosen: the name and the suffix that completes it follow.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        // A filter not found in the list gives index -1, for which value() returns the first
        // suffix.
        const QString suffix = suffixes.value(filters.indexOf(filter), suffixes.constFirst());
        dialog.setDefaultSuffix(suffix);
        const QStringList typed = dialog.selectedFiles();
        // Only the last suffix is dropped, so "KL-1.2.docx" becomes "KL-1.2.odt" and the dot
        // within the number survives.
        const QString name = typed.isEmpty() ? QString() : QFileInfo(typed.constFirst()).completeBaseName();
        dialog.selectFile((name.isEmpty() ? defaultFileName(header) : name) + '.' + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // Remembered once the choice is accepted, before anything is written, so a write that fails
    // still moves the next dialog's start here.
    folder = QFileInfo(chosen).absolutePath();
    return chosen;
}

void ReportDialog::reportSaved(const QString &path)
{
    status->setText(QStringLiteral("已保存到 %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

void ReportDialog::reportFailure(const QString &message)
{
    // An earlier "saved" line must not remain beside the news of a failure.
    status->clear();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("计算书"), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("failureBox"));
    box.exec();
}
