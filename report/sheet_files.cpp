// SPDX-License-Identifier: MIT

#include "report/sheet_files.h"

#include "report/docx_writer.h"
#include "report/odt_writer.h"
#include "report/pdf_creation_date.h"
#include "report/sheet_document.h"
#include "report/sheet_pages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace report {
namespace {

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("无法保存文件“%1”：%2。").arg(QDir::toNativeSeparators(path), reason);
}

// Why the file could not be opened for writing, as far as the folder tells.
QString openFailure(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (file.isDir())
        return failure(path, QStringLiteral("同名的文件夹已存在"));
    if (!folder.exists())
        return failure(path, QStringLiteral("文件夹“%1”不存在").arg(folderName));
    if (!folder.isDir())
        return failure(path, QStringLiteral("“%1”不是文件夹").arg(folderName));
    if (!folder.isWritable())
        return failure(path, QStringLiteral("没有在文件夹“%1”中写入的权限").arg(folderName));
    return failure(path, QStringLiteral("无法在文件夹“%1”中创建文件").arg(folderName));
}

QString writeFailure(const QString &path)
{
    return failure(path, QStringLiteral("写入时出错，磁盘可能已满；原有文件未改动"));
}

// Opens the file, lets write fill it and puts it in place when all went well.
template <typename Write>
QString saveAtomically(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return openFailure(path);
    if (!write(file)) {
        file.cancelWriting();
        return writeFailure(path);
    }
    if (!file.commit())
        return writeFailure(path);
    return {};
}

// A file made in memory, written whole.
QString saveBytes(const std::optional<std::string> &bytes, const QString &path)
{
    if (!bytes)
        return failure(path, QStringLiteral("无法生成文档"));
    return saveAtomically(path,
        [&](QSaveFile &file) { return file.write(bytes->data(), qint64(bytes->size())) == qint64(bytes->size()); });
}

} // namespace

QString writeSheetPdf(const sheet::Document &sheet, const QString &path, std::optional<std::time_t> created)
{
    const std::unique_ptr<QTextDocument> document = sheetTextDocument(sheet, DrawingForm::Vectors);
    // Made in memory, where its creation date can be set, then saved whole.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&written);
        QPageLayout layout = sheetPageLayout();
        if (sheet.orientation == sheet::Orientation::landscape)
            layout.setOrientation(QPageLayout::Landscape);
        pdf.setPageLayout(layout);
        pdf.setTitle(QString::fromStdString(sheet.title));
        pdf.setCreator(QString::fromStdString(sheet.program));
        if (!paintSheetPages(*document, pdf))
            return failure(path, QStringLiteral("无法生成文档"));
    }
    QByteArray &bytes = written.buffer();
    if (created && !setPdfCreationDate(bytes, *created))
        return failure(path, QStringLiteral("无法生成文档"));
    return saveAtomically(path, [&](QSaveFile &file) { return file.write(bytes) == bytes.size(); });
}

QString writeSheetDocx(const sheet::Document &sheet, const QString &path)
{
    return saveBytes(sheetDocx(sheet), path);
}

QString writeSheetOdt(const sheet::Document &sheet, const QString &path)
{
    return saveBytes(sheetOdt(sheet), path);
}

} // namespace report
