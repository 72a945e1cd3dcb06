// SPDX-License-Identifier: MIT

#include "report/docx_writer.h"

#include "report/office_picture.h"
#include "report/office_text.h"
#include "report/sheet_face.h"
#include "report/sheet_pages.h"
#include "report/zip_package.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QStringList>

#include <cmath>
#include <numeric>
#include <string_view>
#include <variant>
#include <vector>

namespace report {
namespace {

// Turns a sheet into the bytes of a Word file, a zip package of XML parts put together as strings.
// sheetDocx runs documentPart first, which appends each block to a shared Body and collects the
// pictures on the way; the relationships need the final count of pictures and so come after it.
// Part names and relationship ids are spelled out separately in the document, the relationships,
// the content types and the package list, so a change to one has to be made in the others. A
// picture that can't be made sets a flag in the Body, and the caller then gets no file at all.
constexpr std::string_view xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view mainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view relationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Word measures in twentieths of a point, pictures in English metric units.
long twips(double points)
{
    // Rounded to the nearest whole unit, as the attributes take integers: 10.5 points become 210.
    return std::lround(points * 20);
}
long twipsOfMillimetres(double millimetres)
{
    // An inch is 25.4 mm or 1440 twentieths of a point, so 20 mm gives 1133.86, rounded to 1134.
    return std::lround(millimetres / 25.4 * 1440);
}
long emus(double points)
{
    // A point is 12700 units, so 72 points give 914400, one inch.
    return std::lround(points * 12700);
}

// Sizes of the named styles, in half points.
constexpr int bodySize = 21;  // 五号, 10.5 pt
// In half points like its neighbours, so table() halves it before it measures columns in points.
constexpr int tableSize = 20; // 10 pt
constexpr int title = 32;     // 三号, 16 pt
constexpr int heading1 = 24;  // 小四, 12 pt
constexpr int heading2 = 22;  // 11 pt
constexpr int pageSize = 18;  // 小五, 9 pt

// Runs of text: tabs and line breaks become Word's own marks.
std::string runs(std::string_view text, std::string_view properties = {})
{
    // Cuts the text at each tab and line break. "a", a tab and "b" become three runs: the text a,
    // a tab mark, the text b. Empty text gives no run at all, which leaves a paragraph valid but
    // blank.
    std::string xml;
    const auto run = [&](std::string_view inner) {
        xml.append("<w:r>");
        // Formatting belongs to a single run and does not carry over to the next, so the
        // properties are repeated in each piece.
        if (!properties.empty())
            xml.append("<w:rPr>").append(properties).append("</w:rPr>");
        xml.append(inner).append("</w:r>");
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further tab or break the search gives npos, which min turns into the end of
        // the text. This also holds when the text ends in a tab and start equals its size: nothing
        // more is written and the loop ends.
        const std::size_t end = std::min(text.find_first_of("\t\n", start), text.size());
        if (end > start)
            run("<w:t xml:space=\"preserve\">" + xmlText(text.substr(start, end - start)) + "</w:t>");
        if (end == text.size())
            break;
        run(text[end] == '\t' ? "<w:tab/>" : "<w:br/>");
        start = end + 1;
    }
    return xml;
}

std::string paragraph(
    std::string_view style, std::string_view text, std::string_view extra = {}, std::string_view runProperties = {})
{
    // Only the text is escaped, by runs(); style, extra and runProperties go in as they are and
    // must be well-formed markup. The style reference has to come first among the paragraph
    // properties, so extra follows it. With an empty style the paragraph takes the default one,
    // Normal.
    std::string xml = "<w:p><w:pPr>";
    if (!style.empty())
        xml.append("<w:pStyle w:val=\"").append(style).append("\"/>");
    xml.append(extra).append("</w:pPr>").append(runs(text, runProperties)).append("</w:p>");
    return xml;
}

// State shared by the block writers while the document part is built. textWidth must be set before
// the first table is written, and the order of pictures fixes their numbers: the entry at index 0
// is image1.png.
struct Body {
    double textWidth = 0; // in points
    std::string xml;
    std::vector<std::string> pictures; // PNG data, media/image1.png onwards
    bool failed = false;
};

// framed decides two things: whether lines are drawn around the cells, and whether the head row is
// written. An unframed table shows its rows only.
void table(Body &body, const sheet::Table &t, bool framed)
{
    const std::vector<double> widths = fittedColumnWidths(t, tableSize / 2.0, body.textWidth);
    std::string &xml = body.xml;
    // The sum is rounded once while each column below is rounded by itself, so the two can differ
    // by a few units: three columns of 33.34 points are 667 each, 2001 together, but the total is
    // written as 2000.
    xml.append("<w:tbl><w:tblPr><w:tblW w:w=\"")
        .append(std::to_string(twips(std::accumulate(widths.begin(), widths.end(), 0.0))))
        .append("\" w:type=\"dxa\"/>");
    if (framed) {
        xml.append("<w:tblBorders>");
        // Line widths are in eighths of a point, so 4 draws a line of half a point.
        for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            xml.append("<w:").append(side).append(" w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>");
        xml.append("</w:tblBorders>");
    }
    // The fixed layout makes Word keep the given column widths instead of fitting them to the
    // contents. The cell margins of 30 and 80 are 1.5 and 4 points.
    xml.append("<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"30\" w:type=\"dxa\"/><w:left w:w=\"80\" "
               "w:type=\"dxa\"/>"
               "<w:bottom w:w=\"30\" w:type=\"dxa\"/><w:right w:w=\"80\" "
               "w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>");
    for (const double width : widths)
        xml.append("<w:gridCol w:w=\"").append(std::to_string(twips(width))).append("\"/>");
    xml.append("</w:tblGrid>");
    const auto row = [&](const std::vector<std::string> &cells, bool head) {
        // No row is split over two pages; the head repeats on each page and
        // stays with the first row.
        xml.append(
            head ? "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>" : "<w:tr><w:trPr><w:cantSplit/></w:trPr>");
        // Goes by the columns, not the cells: a short row is filled up with empty cells, and cells
        // beyond the last column are not written. Each row thus matches the grid above.
        for (std::size_t i = 0; i < widths.size(); ++i) {
            xml.append("<w:tc><w:tcPr><w:tcW w:w=\"")
                .append(std::to_string(twips(widths[i])))
                .append("\" w:type=\"dxa\"/>");
            if (head)
                xml.append("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"EEEEEE\"/>");
            xml.append("</w:tcPr>");
            // An empty cell still gets its paragraph, since Word treats a cell without one as a
            // damaged file.
            xml.append(paragraph("SheetTable", i < cells.size() ? cells[i] : std::string(), head ? "<w:keepNext/>" : "",
                head ? "<w:b/><w:bCs/>" : ""));
            xml.append("</w:tc>");
        }
        xml.append("</w:tr>");
    };
    if (framed)
        row(t.head, true);
    for (const auto &cells : t.rows)
        row(cells, false);
    xml.append("</w:tbl>");
    // Word needs a paragraph between two tables; it also gives the table room below.
    xml.append(paragraph("SheetTable", "", "<w:spacing w:after=\"0\"/>"));
}

void drawing(Body &body, const sheet::Drawing &d)
{
    const std::optional<OfficePicture> picture = officePicture(d);
    if (!picture) {
        // Only the flag is set here; the other blocks are still written, and sheetDocx drops the
        // result at the end.
        body.failed = true;
        return;
    }
    // Added before the number is taken, so that numbers start at 1. The first picture gets
    // rIdImage1 and image1.png, the names documentRelationships and sheetDocx build from the same
    // count.
    body.pictures.push_back(picture->png);
    const std::string number = std::to_string(body.pictures.size());
    const std::string cx = std::to_string(emus(picture->widthInPoints));
    const std::string cy = std::to_string(emus(picture->heightInPoints));
    // Escaped here because it goes straight into an attribute. The visible caption below is passed
    // unescaped, as runs() escapes it; escaping it twice would show the entities as text.
    const std::string caption = xmlText(d.caption);
    // keepNext holds the picture on the same page as its caption. The size stands in the markup
    // twice, as the room in the line and as the extent of the shape, and both must agree or the
    // picture is stretched.
    body.xml.append("<w:p><w:pPr><w:keepNext/><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>"
                    "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" +
                    cx + "\" cy=\"" + cy + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" +
                    number + "\" name=\"图 " + number + "\" descr=\"" + caption +
                    "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
                    "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
                    "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
                    number + "\" name=\"image" + number +
                    ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" + number +
                    "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" "
                    "y=\"0\"/><a:ext cx=\"" +
                    cx + "\" cy=\"" + cy +
                    "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
                    "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>");
    body.xml.append(paragraph("", d.caption, "<w:jc w:val=\"center\"/>"));
}

// One overload of block for each kind of content; std::visit in documentPart picks among them, so
// a new kind of block needs its own overload here.
void block(Body &body, const sheet::Paragraph &p)
{
    body.xml.append(paragraph("", p.text));
}
void block(Body &body, const sheet::Table &t)
{
    table(body, t, true);
}
void block(Body &body, const sheet::Formula &f)
{
    // The formula is set as one line of plain text in its own indented style, not as a Word
    // equation.
    body.xml.append(paragraph("SheetFormula", sheet::formulaLine(f)));
}
void block(Body &body, const sheet::Verdict &v)
{
    // Bold either way; a verdict that is not satisfied is dark red as well.
    body.xml.append(
        paragraph("", v.text, "", v.satisfied ? "<w:b/><w:bCs/>" : "<w:b/><w:bCs/><w:color w:val=\"B00000\"/>"));
}
void block(Body &body, const sheet::Drawing &d)
{
    drawing(body, d);
}

std::string documentPart(const sheet::Document &sheet, Body &body)
{
    // These margins also place the running head and the foot, each at half its margin: a top
    // margin of 20 mm puts the head 10 mm, or 567 units, below the paper's edge.
    const QMarginsF margins = sheetPageLayout().margins(QPageLayout::Millimeter);
    body.xml.append(paragraph("Title", sheet.title));
    body.xml.append(paragraph("", sheet.program, "<w:jc w:val=\"center\"/>"));
    // Unframed, so the header block appears without lines and without a head row.
    table(body, headerBlockTable(sheet), false);
    for (const sheet::Section &section : sheet.sections) {
        body.xml.append(paragraph("Heading1", section.title));
        for (const sheet::Block &b : section.blocks)
            std::visit([&](const auto &content) { block(body, content); }, b);
    }
    // The blocks were gathered in body.xml first and are wrapped only now. The root element must
    // declare each prefix used in them, including wp, a and pic from drawing(). The section
    // properties have to be the last child of the body; their page of 11906 by 16838 units is A4
    // upright.
    std::string xml(xmlHead);
    xml.append("<w:document xmlns:w=\"")
        .append(mainNamespace)
        .append("\" xmlns:r=\"")
        .append(relationshipNamespace)
        .append("\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>")
        .append(body.xml);
    // The first page carries the title block, so its head is left empty.
    xml.append("<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
               "<w:headerReference w:type=\"first\" r:id=\"rIdFirstHeader\"/>"
               "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"
               "<w:footerReference w:type=\"first\" r:id=\"rIdFooter\"/>"
               "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"" +
               std::to_string(twipsOfMillimetres(margins.top())) + "\" w:right=\"" +
               std::to_string(twipsOfMillimetres(margins.right())) + "\" w:bottom=\"" +
               std::to_string(twipsOfMillimetres(margins.bottom())) + "\" w:left=\"" +
               std::to_string(twipsOfMillimetres(margins.left())) + "\" w:header=\"" +
               std::to_string(twipsOfMillimetres(margins.top() / 2)) + "\" w:footer=\"" +
               std::to_string(twipsOfMillimetres(margins.bottom() / 2)) +
               "\" w:gutter=\"0\"/><w:titlePg/></w:sectPr></w:body></w:document>");
    return xml;
}

// The second element sets the size for complex scripts, which Word keeps apart from the first;
// both are written so that the size holds for either.
std::string sizes(int halfPoints)
{
    const std::string size = std::to_string(halfPoints);
    return "<w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size + "\"/>";
}

std::string stylesPart()
{
    // Only the first family is named in the styles, so the font must have at least one; the others
    // appear in the font table.
    const std::string face = xmlText(sheetFont().families().constFirst().toStdString());
    std::string xml(xmlHead);
    xml.append("<w:styles xmlns:w=\"").append(mainNamespace).append("\">");
    // Chinese text takes the East Asian face; the autospace between Chinese
    // and Latin text or figures is off, so that "计算168" reads as written.
    xml.append("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + face + "\" w:eastAsia=\"" + face +
               "\" w:hAnsi=\"" + face + "\" w:cs=\"" + face + "\"/>" + sizes(bodySize) +
               "<w:lang w:val=\"zh-CN\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
               "<w:pPrDefault><w:pPr><w:autoSpaceDE w:val=\"0\"/><w:autoSpaceDN w:val=\"0\"/>"
               "<w:spacing w:after=\"60\" w:line=\"288\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>");
    // The id is what paragraphs refer to, so it must match the strings passed to paragraph() and
    // the one written in footerPart. The name is what Word shows. custom marks a style that is not
    // built into Word.
    const auto style = [&](std::string_view id, std::string_view name, bool custom,
                           std::string_view paragraphProperties, std::string_view runProperties) {
        xml.append("<w:style w:type=\"paragraph\"");
        // Marks the style that paragraphs without a style reference take, such as the sheet's
        // plain text and captions.
        if (id == "Normal")
            xml.append(" w:default=\"1\"");
        if (custom)
            xml.append(" w:customStyle=\"1\"");
        xml.append(" w:styleId=\"").append(id).append("\"><w:name w:val=\"").append(name).append("\"/>");
        // The others inherit from Normal and state only what differs. Normal itself is left out,
        // as a style can't be based on itself.
        if (id != "Normal")
            xml.append("<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/>");
        xml.append("<w:qFormat/><w:pPr>").append(paragraphProperties).append("</w:pPr><w:rPr>");
        xml.append(runProperties).append("</w:rPr></w:style>");
    };
    // Word shows its own styles by their names in the reader's language
    // (heading 1 as 标题 1).
    style("Normal", "Normal", false, "<w:autoSpaceDE w:val=\"0\"/><w:autoSpaceDN w:val=\"0\"/>", "");
    style("Title", "Title", false, "<w:keepNext/><w:spacing w:before=\"120\" w:after=\"120\"/><w:jc w:val=\"center\"/>",
        "<w:b/><w:bCs/>" + sizes(title));
    // keepNext stops a heading from standing alone at the foot of a page, and outline level 0 is
    // the top level in Word's navigation.
    style("Heading1", "heading 1", false,
        "<w:keepNext/><w:keepLines/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"0\"/>",
        "<w:b/><w:bCs/>" + sizes(heading1));
    style("Heading2", "heading 2", false,
        "<w:keepNext/><w:keepLines/><w:spacing w:before=\"180\" w:after=\"60\"/><w:outlineLvl w:val=\"1\"/>",
        "<w:b/><w:bCs/>" + sizes(heading2));
    // Single line spacing (240) with no gap after, in place of the default 1.2 lines (288) and 3
    // points (60), keeps table rows tight.
    style("SheetTable", "表格文字", true, "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>",
        sizes(tableSize));
    style("SheetFormula", "计算式", true, "<w:ind w:left=\"320\"/>", "");
    style("Header", "header", false, "<w:jc w:val=\"center\"/>", sizes(pageSize));
    style("Footer", "footer", false, "<w:jc w:val=\"center\"/>", sizes(pageSize));
    xml.append("</w:styles>");
    return xml;
}

// The sheet's face, described so that a word processor without it takes
// another face for simplified Chinese (character set 86) in its place.
std::string fontTablePart()
{
    std::string xml(xmlHead);
    xml.append("<w:fonts xmlns:w=\"").append(mainNamespace).append("\">");
    // Lists each family of the font, while the styles name just the first.
    for (const QString &family : sheetFont().families()) {
        xml.append("<w:font w:name=\"")
            .append(xmlText(family.toStdString()))
            .append("\"><w:charset w:val=\"86\"/><w:family w:val=\"swiss\"/><w:pitch w:val=\"variable\"/></w:font>");
    }
    xml.append("</w:fonts>");
    return xml;
}

std::string settingsPart()
{
    std::string xml(xmlHead);
    xml.append("<w:settings xmlns:w=\"").append(mainNamespace).append("\">");
    // Mode 15 makes current Word versions open the file with their own layout rules instead of in
    // compatibility mode.
    xml.append("<w:defaultTabStop w:val=\"420\"/><w:characterSpacingControl w:val=\"compressPunctuation\"/>"
               "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
               "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>");
    return xml;
}

std::string headerPart(std::string_view text)
{
    std::string xml(xmlHead);
    xml.append("<w:hdr xmlns:w=\"").append(mainNamespace).append("\">");
    // Empty text still gives one paragraph, which a header part needs, but without the line
    // beneath it. This is the form used for the first page.
    xml.append(text.empty()
                   ? paragraph("Header", "")
                   : paragraph("Header", text,
                         "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"000000\"/></w:pBdr>"));
    xml.append("</w:hdr>");
    return xml;
}

std::string field(std::string_view instruction)
{
    // A field is a sequence of runs: begin, the instruction, separate, the stored result, end. The
    // 1 is the stored result, shown until the word processor works out the real number.
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> " +
           std::string(instruction) +
           " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

std::string footerPart()
{
    std::string xml(xmlHead);
    // Written by hand rather than with paragraph(), which would escape the field markup as text.
    xml.append("<w:ftr xmlns:w=\"").append(mainNamespace).append("\"><w:p><w:pPr><w:pStyle w:val=\"Footer\"/></w:pPr>");
    xml.append(runs("第 "))
        .append(field("PAGE"))
        .append(runs(" 页  共 "))
        .append(field("NUMPAGES"))
        .append(runs(" 页"));
    xml.append("</w:p></w:ftr>");
    return xml;
}

std::string relationship(std::string_view id, std::string_view type, std::string_view target)
{
    // Nothing is escaped here, so the arguments must not hold characters special to XML.
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(type) + "\" Target=\"" +
           std::string(target) + "\"/>";
}

// Targets are relative to the folder of the document part, so styles.xml means word/styles.xml.
// The ids must be those used in the section properties and in drawing().
std::string documentRelationships(std::size_t pictures)
{
    const std::string base(relationshipNamespace);
    std::string xml(xmlHead);
    xml.append("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    xml.append(relationship("rIdStyles", base + "/styles", "styles.xml"));
    xml.append(relationship("rIdSettings", base + "/settings", "settings.xml"));
    xml.append(relationship("rIdFonts", base + "/fontTable", "fontTable.xml"));
    xml.append(relationship("rIdHeader", base + "/header", "header1.xml"));
    xml.append(relationship("rIdFirstHeader", base + "/header", "header2.xml"));
    xml.append(relationship("rIdFooter", base + "/footer", "footer1.xml"));
    // Counts from 1 up to and including pictures, in step with the numbers given out in drawing().
    for (std::size_t i = 1; i <= pictures; ++i) {
        const std::string n = std::to_string(i);
        xml.append(relationship("rIdImage" + n, base + "/image", "media/image" + n + ".png"));
    }
    xml.append("</Relationships>");
    return xml;
}

std::string packageRelationships()
{
    // Targets here are relative to the root of the package, hence the word/ and docProps/
    // prefixes.
    std::string xml(xmlHead);
    xml.append("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    xml.append(relationship("rId1", std::string(relationshipNamespace) + "/officeDocument", "word/document.xml"));
    // The type of the core properties lies in the package namespace, not in that of the other two,
    // so it is written out in full.
    xml.append(relationship("rId2",
        "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml"));
    xml.append(relationship("rId3", std::string(relationshipNamespace) + "/extended-properties", "docProps/app.xml"));
    xml.append("</Relationships>");
    return xml;
}

std::string contentTypes()
{
    constexpr std::string_view word = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    std::string xml(xmlHead);
    // Defaults go by file extension and cover the relationship parts and all pictures, so a
    // further picture needs no entry. Each other part needs an override, or it would count as
    // plain XML and Word could not place it.
    xml.append("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Default Extension=\"png\" ContentType=\"image/png\"/>");
    const auto part = [&](std::string_view name, std::string_view type) {
        xml.append("<Override PartName=\"").append(name).append("\" ContentType=\"").append(type).append("\"/>");
    };
    part("/word/document.xml", std::string(word) + "document.main+xml");
    part("/word/styles.xml", std::string(word) + "styles+xml");
    part("/word/settings.xml", std::string(word) + "settings+xml");
    part("/word/fontTable.xml", std::string(word) + "fontTable+xml");
    part("/word/header1.xml", std::string(word) + "header+xml");
    part("/word/header2.xml", std::string(word) + "header+xml");
    part("/word/footer1.xml", std::string(word) + "footer+xml");
    part("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    part("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    xml.append("</Types>");
    return xml;
}

// A date of the header as the file's creation date, when it is one.
bool isIsoDate(std::string_view date)
{
    // The length is tested first, which keeps the indexes below in range. A date with a one-digit
    // month fails here.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    // All places but 4 and 7, which hold the hyphens.
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9')
            return false;
    }
    return true;
}

std::string corePart(const sheet::Document &sheet)
{
    std::string xml(xmlHead);
    xml.append("<cp:coreProperties "
               "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    xml.append("<dc:title>").append(xmlText(sheet.title)).append("</dc:title>");
    // Subject, author and date are left out altogether when the sheet has no usable value, instead
    // of being written empty.
    if (const std::string project = headerValue(sheet, "工程名称"); !project.empty())
        xml.append("<dc:subject>").append(xmlText(project)).append("</dc:subject>");
    if (const std::string author = designer(sheet); !author.empty())
        xml.append("<dc:creator>").append(xmlText(author)).append("</dc:creator>");
    // The declared type calls for a date in W3C form; the header has only a day, so midnight UTC
    // is added.
    if (const std::string date = headerValue(sheet, "日期"); isIsoDate(date))
        xml.append("<dcterms:created xsi:type=\"dcterms:W3CDTF\">").append(date).append("T00:00:00Z</dcterms:created>");
    xml.append("</cp:coreProperties>");
    return xml;
}

std::string appPart(const sheet::Document &sheet)
{
    std::string xml(xmlHead);
    xml.append("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
               "<Application>")
        .append(xmlText(sheet.program))
        .append("</Application></Properties>");
    return xml;
}

} // namespace

std::optional<std::string> sheetDocx(const sheet::Document &sheet)
{
    const QMarginsF margins = sheetPageLayout().margins(QPageLayout::Millimeter);
    Body body;
    // The width of A4 less both side margins, in points: with 25 mm on each side, 160 mm gives
    // about 453.5. It must be set before documentPart, whose tables are fitted to it.
    body.textWidth = (210 - margins.left() - margins.right()) / 25.4 * 72;
    std::string document = documentPart(sheet, body);
    // Checked before the other parts are built: the document would lack a picture, so the caller
    // gets nullopt rather than an incomplete file.
    if (body.failed)
        return std::nullopt;
    std::vector<PackagePart> parts{
        {"[Content_Types].xml", contentTypes()},
        {"_rels/.rels", packageRelationships()},
        {"docProps/core.xml", corePart(sheet)},
        {"docProps/app.xml", appPart(sheet)},
        {"word/document.xml", std::move(document)},
        {"word/_rels/document.xml.rels", documentRelationships(body.pictures.size())},
        {"word/styles.xml", stylesPart()},
        {"word/settings.xml", settingsPart()},
        {"word/fontTable.xml", fontTablePart()},
        {"word/header1.xml", headerPart(runningHeader(sheet))},
        {"word/header2.xml", headerPart("")},
        {"word/footer1.xml", footerPart()},
    };
    // The names must match the targets in documentRelationships, so index 0 becomes image1.png.
    // The data is moved out, which is possible only because the count was read above and the
    // pictures are not needed again.
    for (std::size_t i = 0; i < body.pictures.size(); ++i)
        parts.push_back({"word/media/image" + std::to_string(i + 1) + ".png", std::move(body.pictures[i]), false});
    return zipPackage(parts);
}

} // namespace report
