// SPDX-License-Identifier: MIT

#include "report/tests/file_reading.h"

#include <QProcess>
#include <QRegularExpression>

QByteArray outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QString withoutBreaks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

QString pdfTextWithoutBreaks(const QString &path)
{
    return withoutBreaks(QString::fromUtf8(outputOf(
        QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})));
}

QList<PdfFont> pdfFonts(const QString &path)
{
    // name type encoding emb sub uni object ID, after two heading lines; the
    // type may have a blank in it ("CID TrueType"), so the columns are
    // counted from the right.
    QList<PdfFont> fonts;
    const QStringList lines = QString::fromUtf8(outputOf(QStringLiteral("pdffonts"), {path})).split('\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        if (columns.size() < 7)
            continue;
        fonts.append({columns.first(), columns.at(columns.size() - 5) == QLatin1String("yes")});
    }
    return fonts;
}

int pdfPictureCount(const QString &path)
{
    // Two heading lines, then one line per picture.
    const QStringList lines = QString::fromUtf8(outputOf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}))
                                  .split('\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}

QByteArray odtPart(const QString &path, const QString &member)
{
    return outputOf(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
}

QStringList odtMembers(const QString &path)
{
    return QString::fromUtf8(outputOf(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path}))
        .split('\n', Qt::SkipEmptyParts);
}
