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

#include <unistd.h>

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

// Writes the bytes to a temporary file and puts it in place when all of
// them are on the disk. Qt's own commit() does not notice a flush that fails
// on closing, nor a write cut short: both are checked here first.
SaveFailure saveWhole(const QString &path, const char *bytes, qint64 size)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveFailure::FileNotCreated;
    if (file.write(bytes, size) != size || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return SaveFailure::WriteFailed;
    }
    return file.commit() ? SaveFailure::None : SaveFailure::WriteFailed;
}

// A file made in memory, written whole.
SaveFailure saveBytes(const std::optional<std::string> &bytes, const QString &path)
{
    if (!bytes)
        return SaveFailure::DocumentNotMade;
    return saveWhole(path, bytes->data(), qint64(bytes->size()));
}

QString message(SaveFailure failed, const QString &path)
{
    switch (failed) {
    case SaveFailure::None:
        return {};
    case SaveFailure::DocumentNotMade:
        return failure(path, QStringLiteral("无法生成文档"));
    case SaveFailure::FileNotCreated:
        return openFailure(path);
    case SaveFailure::WriteFailed:
        return writeFailure(path);
    }
    return writeFailure(path);
}

} // namespace

SaveFailure saveSheetPdf(
    const sheet::Document &sheet, const QString &path, std::optional<std::time_t> created, int threads)
{
    const std::unique_ptr<QTextDocument> document = unlaidSheetTextDocument(sheet, DrawingForm::Vectors);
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
        if (!paintSheetPages(*document, pdf, QString::fromStdString(sheet::runningHeader(sheet)), threads))
            return SaveFailure::DocumentNotMade;
    }
    QByteArray &bytes = written.buffer();
    if (created && !setPdfCreationDate(bytes, *created))
        return SaveFailure::DocumentNotMade;
    return saveWhole(path, bytes.constData(), bytes.size());
}

SaveFailure saveSheetDocx(const sheet::Document &sheet, const QString &path)
{
    return saveBytes(sheetDocx(sheet), path);
}

SaveFailure saveSheetOdt(const sheet::Document &sheet, const QString &path)
{
    return saveBytes(sheetOdt(sheet), path);
}

QString writeSheetPdf(const sheet::Document &sheet, const QString &path, std::optional<std::time_t> created)
{
    return message(saveSheetPdf(sheet, path, created), path);
}

QString writeSheetDocx(const sheet::Document &sheet, const QString &path)
{
    return message(saveSheetDocx(sheet, path), path);
}

QString writeSheetOdt(const sheet::Document &sheet, const QString &path)
{
    return message(saveSheetOdt(sheet, path), path);
}

} // namespace report
