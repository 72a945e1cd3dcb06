// SPDX-License-Identifier: MIT

#include "report/odt_writer.h"

#include "report/office_picture.h"
#include "report/office_text.h"
#include "report/sheet_face.h"
#include "report/sheet_pages.h"
#include "report/zip_package.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QStringList>

#include <cstdio>
#include <numeric>
#include <string_view>
#include <variant>
#include <vector>

namespace report {
namespace {

// Writes a calculation sheet as an ODT package: each XML part is built as a string, and zipPackage
// packs them. contentPart walks the title, the header table and the sections, and a block overload
// for each kind of content appends to a shared Body. Body gathers text, table styles and pictures
// separately, because the styles stand before the text in content.xml but are known only once the
// text is built. stylesPart supplies the named styles and pages that the content refers to by
// name. A drawing without a picture marks the Body as failed, and sheetOdt then returns nothing.
constexpr std::string_view xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Begins with a space and ends with the version attribute, so it goes straight after the name of a
// root element. The content, styles and meta parts share it; the manifest has its own.
constexpr std::string_view namespaces = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
                                        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                                        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                                        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                                        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
                                        " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                                        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                                        " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
                                        " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                                        " office:version=\"1.3\"";

// The default style in stylesPart spells this size out as "10.5pt"; change the two together.
constexpr double bodySize = 10.5; // 五号
// Sets the table styles and also measures the columns in table(), so that the fitted widths suit
// the text they hold.
constexpr double tableSize = 10;
constexpr double titleSize = 16;    // 三号
constexpr double heading1Size = 12; // 小四
constexpr double heading2Size = 11;
constexpr double pageSize = 9; // 小五

// Rounds to two decimals: 10.5 with "pt" gives "10.50pt". snprintf keeps within the buffer.
std::string length(double value, std::string_view unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text + std::string(unit);
}
std::string points(double value)
{
    return length(value, "pt");
}

// Size, weight and face for Western, Asian and complex text alike: word
// processors set Chinese characters by the Asian ones.
std::string textProperties(double size, bool bold)
{
    const std::string s = points(size);
    std::string xml = "<style:text-properties fo:font-size=\"" + s + "\" style:font-size-asian=\"" + s +
                      "\" style:font-size-complex=\"" + s + "\"";
    // Without bold no weight is written at all, so the weight of the parent style holds.
    if (bold)
        xml += " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"";
    return xml + "/>";
}

// Text as ODF keeps it: a run of spaces, which it would collapse, as one
// space and a count of the others; tabs and line breaks as its own marks.
std::string spans(std::string_view text)
{
    // Every branch moves on by at least one character, so the loop ends; empty text gives empty
    // XML.
    std::string xml;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ') {
            std::size_t end = text.find_first_not_of(' ', at);
            if (end == std::string_view::npos)
                end = text.size();
            std::size_t count = end - at;
            // Spaces at the very start are all counted, since a plain one there would be dropped.
            // "a   b" becomes a space and a count of 2, whereas two leading spaces become a count
            // of 2 with no plain space.
            if (at > 0) {
                xml += ' ';
                --count;
            }
            // A mark without a count stands for one space. After a single space inside the text
            // the count is 0 and nothing more is written.
            if (count == 1)
                xml += "<text:s/>";
            else if (count > 1)
                xml += "<text:s text:c=\"" + std::to_string(count) + "\"/>";
            at = end;
        } else if (c == '\t') {
            xml += "<text:tab/>";
            ++at;
        } else if (c == '\n') {
            xml += "<text:line-break/>";
            ++at;
        } else {
            // find_first_of gives npos when no space, tab or break follows, and min turns that
            // into the end of the text. The characters looked for are ASCII, so a Chinese
            // character's UTF-8 bytes are never split.
            const std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
            xml += xmlText(text.substr(at, end - at));
            at = end;
        }
    }
    return xml;
}

// The text is escaped by spans but the style name is not, so pass fixed names that are valid in
// XML.
std::string paragraph(std::string_view style, std::string_view text)
{
    return "<text:p text:style-name=\"" + std::string(style) + "\">" + spans(text) + "</text:p>";
}

// What the block functions gather while contentPart walks the sheet. Each appends to xml in
// reading order; the other members collect what has to go elsewhere in the package.
struct Body {
    // Has to be set before the first table is written, as the columns are fitted to it.
    double textWidth = 0; // in points
    std::string xml;
    std::string styles; // the tables' own column widths
    int tables = 0;
    // The order is the numbering: the picture at index 0 is drawing1.png in the text, the package
    // and the manifest alike.
    std::vector<std::string> pictures; // PNG data, Pictures/drawing1.png onwards
    // Set when a drawing has no picture and never cleared, so one failure spoils the whole file.
    bool failed = false;
};

// Appends a table to the text and its width styles to body.styles. A framed table has borders and
// a head; an unframed one leaves t.head out.
void table(Body &body, const sheet::Table &t, bool framed)
{
    const std::vector<double> widths = fittedColumnWidths(t, tableSize, body.textWidth);
    // The running number keeps names unique, and the one name serves the table and its style. The
    // second table's first column is then "Table2.C1".
    const std::string name = "Table" + std::to_string(++body.tables);
    // The table is as wide as its columns together, which need not be the full width of the text.
    body.styles += "<style:style style:name=\"" + name +
                   "\" style:family=\"table\"><style:table-properties style:width=\"" +
                   points(std::accumulate(widths.begin(), widths.end(), 0.0)) +
                   "\" table:align=\"left\" fo:margin-bottom=\"0.2cm\"/></style:style>";
    std::string &xml = body.xml;
    xml += "<table:table table:name=\"" + name + "\" table:style-name=\"" + name + "\">";
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::string column = name + ".C" + std::to_string(i + 1);
        body.styles += "<style:style style:name=\"" + column +
                       "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"" +
                       points(widths[i]) + "\"/></style:style>";
        xml += "<table:table-column table:style-name=\"" + column + "\"/>";
    }
    // Goes by the number of columns and not of cells: a short row is filled up with empty cells
    // and surplus cells are left out, so every row matches the declared columns.
    const auto row = [&](const std::vector<std::string> &cells, std::string_view cellStyle,
                         std::string_view paragraphStyle) {
        xml += "<table:table-row table:style-name=\"Row\">";
        for (std::size_t i = 0; i < widths.size(); ++i) {
            xml += "<table:table-cell table:style-name=\"" + std::string(cellStyle) +
                   "\" office:value-type=\"string\">" +
                   paragraph(paragraphStyle, i < cells.size() ? cells[i] : std::string()) + "</table:table-cell>";
        }
        xml += "</table:table-row>";
    };
    if (framed) {
        // Rows inside this element are repeated by the word processor at the top of each page the
        // table runs on to.
        xml += "<table:table-header-rows>";
        row(t.head, "HeadCell", "Table_20_Heading");
        xml += "</table:table-header-rows>";
    }
    for (const auto &cells : t.rows)
        row(cells, framed ? "Cell" : "PlainCell", "Table_20_Contents");
    xml += "</table:table>";
}

void drawing(Body &body, const sheet::Drawing &d)
{
    const std::optional<OfficePicture> picture = officePicture(d);
    // The block functions return nothing, so the failure is noted in the Body, and sheetOdt looks
    // at it after the walk.
    if (!picture) {
        body.failed = true;
        return;
    }
    body.pictures.push_back(picture->png);
    // Taken after the push, so the first drawing is number 1; sheetOdt names the files by i + 1 to
    // match.
    const std::string number = std::to_string(body.pictures.size());
    // Anchored as a character, the picture sits in its paragraph like a letter and cannot drift
    // from its caption. The "Drawing" style also keeps that paragraph on one page with the caption
    // that follows.
    body.xml += "<text:p text:style-name=\"Drawing\"><draw:frame draw:style-name=\"DrawingFrame\" draw:name=\"图" +
                number + "\" text:anchor-type=\"as-char\" svg:width=\"" + points(picture->widthInPoints) +
                "\" svg:height=\"" + points(picture->heightInPoints) +
                "\" draw:z-index=\"0\"><draw:image xlink:href=\"Pictures/drawing" + number +
                ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame></text:p>";
    body.xml += paragraph("Caption", d.caption);
}

// One overload for each kind of block, chosen by std::visit in contentPart. A new kind in
// sheet::Block does not compile until it has an overload here.
void block(Body &body, const sheet::Paragraph &p)
{
    body.xml += paragraph("Text_20_body", p.text);
}
void block(Body &body, const sheet::Table &t)
{
    table(body, t, true);
}
void block(Body &body, const sheet::Formula &f)
{
    body.xml += paragraph("Sheet_20_Formula", sheet::formulaLine(f));
}
// The flag decides the look alone; the wording comes from the sheet. Both span styles are defined
// among the automatic styles in contentPart.
void block(Body &body, const sheet::Verdict &v)
{
    body.xml += "<text:p text:style-name=\"Text_20_body\"><text:span text:style-name=\"" +
                std::string(v.satisfied ? "Satisfied" : "Fails") + "\">" + spans(v.text) + "</text:span></text:p>";
}
void block(Body &body, const sheet::Drawing &d)
{
    drawing(body, d);
}

// Declares every family of the sheet's font. Styles name a face by its declaration, so the content
// and styles parts both carry this list.
std::string faceDeclarations()
{
    std::string xml = "<office:font-face-decls>";
    for (const QString &family : sheetFont().families()) {
        const std::string name = xmlText(family.toStdString());
        // The family name stands in single quotes inside the attribute, as names with spaces need.
        xml += "<style:font-face style:name=\"" + name + "\" svg:font-family=\"&apos;" + name +
               "&apos;\" style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/>";
    }
    return xml + "</office:font-face-decls>";
}

// Fills the Body first and puts the document together afterwards, because body.styles is complete
// only when the last table has been written.
std::string contentPart(const sheet::Document &sheet, Body &body)
{
    // The first paragraph starts the first page, which has no running head.
    body.xml += paragraph("FirstTitle", sheet.title);
    body.xml += paragraph("Centered", sheet.program);
    // The project's particulars, set as a table without borders or head.
    table(body, headerBlockTable(sheet), false);
    for (const sheet::Section &section : sheet.sections) {
        body.xml +=
            "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">" + spans(section.title) + "</text:h>";
        for (const sheet::Block &b : section.blocks)
            std::visit([&](const auto &content) { block(body, content); }, b);
    }
    std::string xml(xmlHead);
    xml += "<office:document-content" + std::string(namespaces) + ">" + faceDeclarations();
    // Styles used by this part alone. "FirstTitle" is an ordinary title that also names a master
    // page, and that is what puts the sheet's first page on "First_20_Page". "Row" keeps a table
    // row from breaking across two pages.
    xml += "<office:automatic-styles>"
           "<style:style style:name=\"FirstTitle\" style:family=\"paragraph\" style:parent-style-name=\"Title\" "
           "style:master-page-name=\"First_20_Page\"/>"
           "<style:style style:name=\"Centered\" style:family=\"paragraph\" "
           "style:parent-style-name=\"Text_20_body\"><style:paragraph-properties fo:text-align=\"center\"/>"
           "</style:style>"
           "<style:style style:name=\"Drawing\" style:family=\"paragraph\" style:parent-style-name=\"Text_20_body\">"
           "<style:paragraph-properties fo:text-align=\"center\" fo:keep-with-next=\"always\"/></style:style>"
           "<style:style style:name=\"Satisfied\" style:family=\"text\">" +
           textProperties(bodySize, true) +
           "</style:style>"
           "<style:style style:name=\"Fails\" style:family=\"text\"><style:text-properties fo:color=\"#b00000\" "
           "fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"/>"
           "</style:style>"
           "<style:style style:name=\"Row\" style:family=\"table-row\">"
           "<style:table-row-properties fo:keep-together=\"always\"/></style:style>"
           "<style:style style:name=\"HeadCell\" style:family=\"table-cell\"><style:table-cell-properties "
           "fo:background-color=\"#eeeeee\" fo:padding=\"0.1cm\" fo:border=\"0.5pt solid #000000\"/></style:style>"
           "<style:style style:name=\"Cell\" style:family=\"table-cell\"><style:table-cell-properties "
           "fo:padding=\"0.1cm\" fo:border=\"0.5pt solid #000000\"/></style:style>"
           "<style:style style:name=\"PlainCell\" style:family=\"table-cell\"><style:table-cell-properties "
           "fo:padding=\"0.05cm\" fo:border=\"none\"/></style:style>"
           "<style:style style:name=\"DrawingFrame\" style:family=\"graphic\"><style:graphic-properties "
           "style:wrap=\"none\" style:vertical-pos=\"top\" style:vertical-rel=\"baseline\" fo:border=\"none\"/>"
           "</style:style>" +
           body.styles + "</office:automatic-styles>";
    xml += "<office:body><office:text>" + body.xml + "</office:text></office:body></office:document-content>";
    return xml;
}

// Builds one paragraph style, leaving out whatever is given as empty. extraAttributes must begin
// with a space, since it is appended straight to the tag, and text must be a complete element. In
// a name "_20_" stands for a space, and displayName is what the user sees.
std::string namedStyle(std::string_view name,
    std::string_view displayName,
    std::string_view parent,
    std::string_view extraAttributes,
    std::string_view paragraphProperties,
    std::string_view text)
{
    std::string xml = "<style:style style:name=\"" + std::string(name) + "\"";
    if (!displayName.empty())
        xml += " style:display-name=\"" + std::string(displayName) + "\"";
    xml += " style:family=\"paragraph\"";
    if (!parent.empty())
        xml += " style:parent-style-name=\"" + std::string(parent) + "\"";
    xml += std::string(extraAttributes) + ">";
    if (!paragraphProperties.empty())
        xml += "<style:paragraph-properties " + std::string(paragraphProperties) + "/>";
    return xml + std::string(text) + "</style:style>";
}

// With a top margin of 20 mm and a header, the page keeps 10 mm, the header takes at least 20 / 2
// - 3 = 7 mm and the gap 3 mm, so the text still begins at 20 mm. The foot works alike: 10 + 8 +
// 2. The top margin must exceed 6 mm and the bottom one 4 mm for these heights to stay positive.
std::string pageLayout(std::string_view name, const QMarginsF &margins, bool withHeader)
{
    const auto mm = [](double value) { return length(value, "mm"); };
    // The head and foot stand in the page's margin, as they do on the PDF's pages.
    const double top = withHeader ? margins.top() / 2 : margins.top();
    std::string xml = "<style:page-layout style:name=\"" + std::string(name) +
                      "\"><style:page-layout-properties fo:page-width=\"210mm\" fo:page-height=\"297mm\" "
                      "style:print-orientation=\"portrait\" fo:margin-top=\"" +
                      mm(top) + "\" fo:margin-bottom=\"" + mm(margins.bottom() / 2) + "\" fo:margin-left=\"" +
                      mm(margins.left()) + "\" fo:margin-right=\"" + mm(margins.right()) + "\"/>";
    if (withHeader)
        xml += "<style:header-style><style:header-footer-properties fo:min-height=\"" + mm(margins.top() / 2 - 3) +
               "\" fo:margin-bottom=\"3mm\"/></style:header-style>";
    xml += "<style:footer-style><style:header-footer-properties fo:min-height=\"" + mm(margins.bottom() / 2 - 2) +
           "\" fo:margin-top=\"2mm\"/></style:footer-style></style:page-layout>";
    return xml;
}

std::string stylesPart(const sheet::Document &sheet)
{
    const QMarginsF margins = sheetPageLayout().margins(QPageLayout::Millimeter);
    // The first family is the face of the default style; the font must therefore name at least
    // one.
    const std::string face = xmlText(sheetFont().families().constFirst().toStdString());
    std::string xml(xmlHead);
    xml += "<office:document-styles" + std::string(namespaces) + ">" + faceDeclarations() + "<office:styles>";
    // The autospace between Chinese and Latin text or figures is off, so
    // that "计算168" reads as written.
    xml += "<style:default-style style:family=\"paragraph\"><style:paragraph-properties "
           "style:text-autospace=\"none\" style:punctuation-wrap=\"hanging\" style:line-break=\"strict\"/>"
           "<style:text-properties style:font-name=\"" +
           face + "\" style:font-name-asian=\"" + face + "\" style:font-name-complex=\"" + face +
           "\" fo:font-size=\"10.5pt\" style:font-size-asian=\"10.5pt\" style:font-size-complex=\"10.5pt\" "
           "fo:language=\"zh\" fo:country=\"CN\" style:language-asian=\"zh\" style:country-asian=\"CN\"/>"
           "</style:default-style>";
    // The root of the named styles: the others reach it through their parents and take from it,
    // and from the default style, what they do not set.
    xml += namedStyle("Standard", "", "", " style:class=\"text\"", "", "");
    xml += namedStyle("Text_20_body", "Text body", "Standard", " style:class=\"text\"",
        "fo:margin-top=\"0mm\" fo:margin-bottom=\"1mm\" fo:line-height=\"125%\"", textProperties(bodySize, false));
    xml += namedStyle("Title", "", "Standard", " style:next-style-name=\"Text_20_body\" style:class=\"chapter\"",
        "fo:text-align=\"center\" fo:margin-bottom=\"2mm\" fo:keep-with-next=\"always\"",
        textProperties(titleSize, true));
    xml += namedStyle("Heading_20_1", "Heading 1", "Standard",
        " style:next-style-name=\"Text_20_body\" style:default-outline-level=\"1\" style:class=\"text\"",
        "fo:margin-top=\"4mm\" fo:margin-bottom=\"2mm\" fo:keep-with-next=\"always\"",
        textProperties(heading1Size, true));
    xml += namedStyle("Heading_20_2", "Heading 2", "Standard",
        " style:next-style-name=\"Text_20_body\" style:default-outline-level=\"2\" style:class=\"text\"",
        "fo:margin-top=\"3mm\" fo:margin-bottom=\"1mm\" fo:keep-with-next=\"always\"",
        textProperties(heading2Size, true));
    xml += namedStyle("Table_20_Contents", "Table Contents", "Standard", " style:class=\"extra\"", "",
        textProperties(tableSize, false));
    xml += namedStyle("Table_20_Heading", "Table Heading", "Table_20_Contents", " style:class=\"extra\"",
        "fo:keep-with-next=\"always\"", textProperties(tableSize, true));
    // Takes size and spacing from the body text and adds just an indent.
    xml +=
        namedStyle("Sheet_20_Formula", "计算式", "Text_20_body", " style:class=\"text\"", "fo:margin-left=\"4mm\"", "");
    xml += namedStyle("Caption", "", "Text_20_body", " style:class=\"extra\"", "fo:text-align=\"center\"", "");
    xml += namedStyle("Header", "", "Standard", " style:class=\"extra\"", "fo:text-align=\"center\"",
        textProperties(pageSize, false));
    xml += namedStyle("Footer", "", "Standard", " style:class=\"extra\"", "fo:text-align=\"center\"",
        textProperties(pageSize, false));
    xml += "</office:styles><office:automatic-styles>";
    // The master pages below refer to these two layouts by name. The first has no header, so its
    // text starts directly at the full top margin.
    xml += pageLayout("FirstPage", margins, false) + pageLayout("Page", margins, true);
    // Defined in this part, because the header that uses it is here too and the automatic styles
    // of content.xml do not reach it.
    xml += namedStyle(
        "RunningHeader", "", "Header", "", "fo:border-bottom=\"0.5pt solid #000000\" fo:padding-bottom=\"0.5mm\"", "");
    xml += "</office:automatic-styles><office:master-styles>";
    // The figures 1 are placeholders; the word processor replaces them with the current page and
    // the page count when it lays out the document.
    const std::string footer = "<style:footer><text:p text:style-name=\"Footer\">第 <text:page-number "
                               "text:select-page=\"current\">1</text:page-number> 页 <text:s/>共 "
                               "<text:page-count>1</text:page-count> 页</text:p></style:footer>";
    xml += "<style:master-page style:name=\"Standard\" style:page-layout-name=\"Page\"><style:header>" +
           paragraph("RunningHeader", runningHeader(sheet)) + "</style:header>" + footer + "</style:master-page>";
    // The next style hands over to "Standard", so the running head begins on the second page. Both
    // master pages have the footer, so the first page is numbered as well.
    xml += "<style:master-page style:name=\"First_20_Page\" style:display-name=\"First Page\" "
           "style:page-layout-name=\"FirstPage\" style:next-style-name=\"Standard\">" +
           footer + "</style:master-page>";
    xml += "</office:master-styles></office:document-styles>";
    return xml;
}

// The file's properties. No date is written, which keeps this part the same for the same sheet.
std::string metaPart(const sheet::Document &sheet)
{
    std::string xml(xmlHead);
    xml += "<office:document-meta" + std::string(namespaces) + "><office:meta>";
    xml += "<meta:generator>" + xmlText(sheet.program) + "</meta:generator>";
    xml += "<dc:title>" + xmlText(sheet.title) + "</dc:title>";
    // The label must match the one in the sheet's header exactly. An empty project or author
    // leaves its element out instead of writing an empty one.
    if (const std::string project = headerValue(sheet, "工程名称"); !project.empty())
        xml += "<dc:subject>" + xmlText(project) + "</dc:subject>";
    if (const std::string author = designer(sheet); !author.empty())
        xml += "<meta:initial-creator>" + xmlText(author) + "</meta:initial-creator><dc:creator>" + xmlText(author) +
               "</dc:creator>";
    return xml + "</office:meta></office:document-meta>";
}

// Lists the package's parts for the reader. The pictures are numbered from 1, as in drawing(), and
// a part added in sheetOdt needs its entry here too.
std::string manifestPart(std::size_t pictures)
{
    std::string xml(xmlHead);
    xml += "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
           "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
           "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>";
    for (const char *part : {"content.xml", "styles.xml", "meta.xml"})
        xml +=
            "<manifest:file-entry manifest:full-path=\"" + std::string(part) + "\" manifest:media-type=\"text/xml\"/>";
    for (std::size_t i = 1; i <= pictures; ++i)
        xml += "<manifest:file-entry manifest:full-path=\"Pictures/drawing" + std::to_string(i) +
               ".png\" manifest:media-type=\"image/png\"/>";
    return xml + "</manifest:manifest>";
}

} // namespace

std::optional<std::string> sheetOdt(const sheet::Document &sheet)
{
    const QMarginsF margins = sheetPageLayout().margins(QPageLayout::Millimeter);
    Body body;
    // The page width less the side margins, from millimetres to points: margins of 20 mm each
    // leave 170 / 25.4 * 72, about 481.9 points.
    body.textWidth = (210 - margins.left() - margins.right()) / 25.4 * 72;
    // Has to run before the parts are listed: it fills body with the pictures and sets the failure
    // flag.
    std::string content = contentPart(sheet, body);
    if (body.failed)
        return std::nullopt;
    // A reader tells an ODF package by the name of its type, stored first
    // and uncompressed where it looks for it.
    std::vector<PackagePart> parts{
        {"mimetype", "application/vnd.oasis.opendocument.text", false},
        {"content.xml", std::move(content)},
        {"styles.xml", stylesPart(sheet)},
        {"meta.xml", metaPart(sheet)},
    };
    // PNG data is already compressed, so it is stored as it is. Moving the strings out leaves the
    // vector's length unchanged, and the manifest can still count the pictures from it.
    for (std::size_t i = 0; i < body.pictures.size(); ++i)
        parts.push_back({"Pictures/drawing" + std::to_string(i + 1) + ".png", std::move(body.pictures[i]), false});
    parts.push_back({"META-INF/manifest.xml", manifestPart(body.pictures.size())});
    return zipPackage(parts);
}

} // namespace report
