// SPDX-License-Identifier: MIT

#pragma once

// What the engineer's tools find in a written sheet: the text and fonts of a
// PDF as poppler's pdftotext and pdffonts report them, the pictures of a
// PDF (pdfimages), and the parts of an ODT file (unzip).

#include <QByteArray>
#include <QString>
#include <QStringList>

// Output of a program run to its end; empty when it failed.
QByteArray outputOf(const QString &program, const QStringList &arguments);

// The PDF's text with every blank and line break taken out, so that a text
// wrapped onto two lines or set in a table cell is still found whole.
QString pdfTextWithoutBreaks(const QString &path);

// One line per font of the PDF: its name and whether it is embedded.
struct PdfFont {
    QString name;
    bool embedded = false;
};
QList<PdfFont> pdfFonts(const QString &path);

// How many pictures the PDF holds.
int pdfPictureCount(const QString &path);

// One member of an ODT (a zip), for example "content.xml".
QByteArray odtPart(const QString &path, const QString &member);
QStringList odtMembers(const QString &path);

// Text with its blanks and line breaks taken out.
QString withoutBreaks(QString text);
