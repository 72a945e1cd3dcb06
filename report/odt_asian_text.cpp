// SPDX-License-Identifier: MIT

#include "report/odt_asian_text.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtGui/private/qzipreader_p.h>
#include <QtGui/private/qzipwriter_p.h>

#include <array>
#include <initializer_list>

namespace report {
namespace {

// Copies an ODT package and adds Asian and complex-script font properties beside the Western ones
// in its content.xml. odtWithAsianFontProperties goes through the members in order and sends that
// one member through contentWithAsianFontProperties, which streams the XML token by token. Every
// start element there has its attributes extended by withTwins, guided by the table twinsOf.
// Attributes are matched by namespace and not by prefix, so the prefixes a document chooses do not
// matter. A failure that is detected gives an empty result, not a partial package.
const QString foNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString styleNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

// A Western property and the names of the properties that are to repeat its value.
struct Twins {
    QString westernNamespace;
    QString western;
    std::initializer_list<const char *> twins; // all in the style namespace
};

// A face is given to Chinese text only: one for Chinese is rarely one for
// Arabic or Hebrew, which keep the word processor's choice.
const std::array<Twins, 5> twinsOf{{
    {foNamespace, QStringLiteral("font-size"), {"font-size-asian", "font-size-complex"}},
    {foNamespace, QStringLiteral("font-weight"), {"font-weight-asian", "font-weight-complex"}},
    {foNamespace, QStringLiteral("font-style"), {"font-style-asian", "font-style-complex"}},
    {foNamespace, QStringLiteral("font-family"), {"font-family-asian"}},
    {styleNamespace, QStringLiteral("font-name"), {"font-name-asian"}},
}};

// An element with fo:font-size "16pt" gains both twins at "16pt"; if it already has an Asian size
// of "14pt", that one stays and just the complex one is added. Writing a twin twice would make the
// XML malformed.
QXmlStreamAttributes withTwins(QXmlStreamAttributes attributes)
{
    const QXmlStreamAttributes given = attributes;
    for (const Twins &property : twinsOf) {
        if (!given.hasAttribute(property.westernNamespace, property.western))
            continue;
        const QString value = given.value(property.westernNamespace, property.western).toString();
        for (const char *twin : property.twins) {
            const QString name = QLatin1String(twin);
            if (!given.hasAttribute(styleNamespace, name))
                attributes.append(styleNamespace, name, value);
        }
    }
    return attributes;
}

} // namespace

std::optional<QByteArray> contentWithAsianFontProperties(const QByteArray &content)
{
    QByteArray rewritten;
    QXmlStreamReader reader(content);
    QXmlStreamWriter writer(&rewritten);
    while (!reader.atEnd()) {
        // Everything but start elements is copied as it is. On an error the reader yields an
        // invalid token, which must not be written; atEnd then ends the loop.
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            if (!reader.hasError())
                writer.writeCurrentToken(reader);
            continue;
        }
        // Declared first, so that the element itself takes its prefix from them.
        for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
            writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        // Written by hand, because writeCurrentToken would write the attributes without their
        // twins. The matching end element comes through the branch above.
        writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        writer.writeAttributes(withTwins(reader.attributes()));
    }
    // Malformed or cut-off input shows up here, and what has been written so far is dropped.
    if (reader.hasError())
        return std::nullopt;
    return rewritten;
}

std::optional<QByteArray> odtWithAsianFontProperties(const QByteArray &odt)
{
    QBuffer original;
    original.setData(odt);
    if (!original.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QZipReader reader(&original);
    if (reader.status() != QZipReader::NoError || !reader.isReadable())
        return std::nullopt;

    QBuffer rewritten;
    if (!rewritten.open(QIODevice::WriteOnly))
        return std::nullopt;
    QZipWriter writer(&rewritten);
    // Keeping the order of the list keeps "mimetype" at the front, where it stood in the original.
    for (const QZipReader::FileInfo &member : reader.fileInfoList()) {
        if (member.isDir) {
            writer.addDirectory(member.filePath);
            continue;
        }
        QByteArray data = reader.fileData(member.filePath);
        if (member.filePath == QLatin1String("content.xml")) {
            const std::optional<QByteArray> content = contentWithAsianFontProperties(data);
            if (!content)
                return std::nullopt;
            data = *content;
        }
        // A reader tells an ODF package by the name of its type stored
        // uncompressed at a fixed place at the start of the file.
        writer.setCompressionPolicy(
            member.filePath == QLatin1String("mimetype") ? QZipWriter::NeverCompress : QZipWriter::AutoCompress);
        writer.addFile(member.filePath, data);
    }
    // Closing writes the zip's directory, so it has to come before the status check and before the
    // bytes are taken.
    writer.close();
    if (reader.status() != QZipReader::NoError || writer.status() != QZipWriter::NoError)
        return std::nullopt;
    return rewritten.data();
}

} // namespace report
