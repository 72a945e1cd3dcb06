// SPDX-License-Identifier: MIT

// The Asian and complex-script twins of a style's font properties, added to
// an ODT's content.xml: each property gets its twins with its own value, a
// twin already there keeps its value, and nothing else changes.

#include "report/odt_asian_text.h"

#include <QMap>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using Attributes = QMap<QString, QString>;

// Declares the office, style and fo prefixes, so the tested element may use them without declaring
// its own. The style is written with no blank between tags, which the byte search at the end of
// the twins test relies on.
QByteArray contentWith(const QByteArray &element)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">"
           "<office:automatic-styles><style:style style:name=\"c1\" style:family=\"text\">" +
           element + "</style:style></office:automatic-styles></office:document-content>";
}

// The attributes of the style's one property element, by qualified name.
Attributes propertiesOf(const QByteArray &content)
{
    // The first element whose name ends in "-properties" is taken, so text and paragraph
    // properties are read alike. XML that cannot be read ends the loop and gives an empty map,
    // which matches no row.
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name().endsWith(QLatin1String("-properties"))) {
            Attributes attributes;
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            return attributes;
        }
    }
    return {};
}

} // namespace

class OdtAsianText : public QObject {
    Q_OBJECT

private slots:
    void eachFontPropertyGetsItsTwins_data();
    void eachFontPropertyGetsItsTwins();
    void contentThatIsNotXmlIsRefused();
};

void OdtAsianText::eachFontPropertyGetsItsTwins_data()
{
    // A row's expected map lists the full set of attributes, those given as well as those added,
    // so a twin too many fails as surely as a missing one.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<Attributes>("expected");
    // Each of the two properties gains an Asian and a complex twin, so two attributes become six.
    QTest::newRow("a bold heading keeps its size and weight in Chinese")
        << QByteArray("<style:text-properties fo:font-weight=\"bold\" fo:font-size=\"16pt\"/>")
        << Attributes{{"fo:font-weight", "bold"}, {"fo:font-size", "16pt"}, {"style:font-weight-asian", "bold"},
               {"style:font-weight-complex", "bold"}, {"style:font-size-asian", "16pt"},
               {"style:font-size-complex", "16pt"}};
    QTest::newRow("an italic text stays italic in Chinese")
        << QByteArray("<style:text-properties fo:font-style=\"italic\"/>")
        << Attributes{{"fo:font-style", "italic"}, {"style:font-style-asian", "italic"},
               {"style:font-style-complex", "italic"}};
    // The family gets an Asian twin but no complex one, unlike size, weight and style.
    QTest::newRow("a face named by family is the Chinese face too")
        << QByteArray("<style:text-properties fo:font-family=\"WenQuanYi Micro Hei\"/>")
        << Attributes{{"fo:font-family", "WenQuanYi Micro Hei"}, {"style:font-family-asian", "WenQuanYi Micro Hei"}};
    QTest::newRow("a face named by declaration is the Chinese face too")
        << QByteArray("<style:text-properties style:font-name=\"Hei\"/>")
        << Attributes{{"style:font-name", "Hei"}, {"style:font-name-asian", "Hei"}};
    // The Asian size stays 15pt while the missing complex twin is made from the 16pt, so two
    // attributes become three.
    QTest::newRow("an Asian size already given is kept")
        << QByteArray("<style:text-properties fo:font-size=\"16pt\" style:font-size-asian=\"15pt\"/>")
        << Attributes{{"fo:font-size", "16pt"}, {"style:font-size-asian", "15pt"}, {"style:font-size-complex", "16pt"}};
    // Expected equals given: neither of these has a twin.
    QTest::newRow("a paragraph's margins are left alone")
        << QByteArray("<style:paragraph-properties fo:margin-top=\"9pt\" fo:text-align=\"center\"/>")
        << Attributes{{"fo:margin-top", "9pt"}, {"fo:text-align", "center"}};
}

void OdtAsianText::eachFontPropertyGetsItsTwins()
{
    QFETCH(QByteArray, element);
    // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(Attributes, expected);
    const std::optional<QByteArray> rewritten = report::contentWithAsianFontProperties(contentWith(element));
    // QVERIFY leaves the test on failure, so the dereference below is reached with a value.
    QVERIFY(rewritten);
    QCOMPARE(propertiesOf(*rewritten), expected);
    // The element stays where it was, in the style it belongs to.
    QVERIFY2(
        rewritten->contains("<style:style style:name=\"c1\" style:family=\"text\"><style:"), rewritten->constData());
}

void OdtAsianText::contentThatIsNotXmlIsRefused()
{
    // The property element is left open, so the style's end tag does not match it. The whole
    // content must be refused, not returned in part.
    QVERIFY(!report::contentWithAsianFontProperties(contentWith("<style:text-properties fo:font-size=\"16pt\">")));
}

// Nothing here needs fonts or a screen, so a core application is enough.
QTEST_GUILESS_MAIN(OdtAsianText)

#include "tst_odt_asian_text.moc"
