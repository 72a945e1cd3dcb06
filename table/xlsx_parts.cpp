// SPDX-License-Identifier: MIT

#include "table/xlsx_parts.h"

#include <charconv>
#include <cmath>

namespace table {
namespace {

// Builds, as strings, the XML of a one-sheet workbook around its rows. A caller fills a
// SheetLayout, puts sheetStart before the rows' XML and sheetEnd after it, and takes the other
// parts from workbookParts, which runs the helpers here. The parts refer to one another by path,
// relationship id and style index, so such a value has to change on both sides at once. These
// strings are constructed at start-up, so the functions must not be called from another file's
// static initialisers.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string relationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string officeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string packageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string officeType = "application/vnd.openxmlformats-officedocument.";

// to_chars gives the shortest digits that read back to the same double, with a point whatever the
// locale. That is at most 24 characters, so the buffer cannot run out and the error code is not
// looked at.
std::string number(double value)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// A width in characters as a sheet stores it: the pixels of that many
// digits of the default font (7 each for Calibri 11) and 5 of padding, in
// 256ths of a digit.
std::string storedWidth(double characters)
{
    // For 10 characters: (10 * 7 + 5) / 7 is 10.714..., times 256 is 2742.86, cut to 2742, and
    // 2742 / 256 is 10.7109375.
    constexpr double digit = 7;
    constexpr double padding = 5;
    return number(std::floor((characters * digit + padding) / digit * 256) / 256);
}

// Counts, not indices: 3 columns and 10 rows give A1:C10. There must be at least 1 column, as 0 -
// 1 wraps round to the largest size_t.
std::string cellRange(std::size_t columns, std::size_t rows)
{
    return "A1:" + columnName(columns - 1) + std::to_string(rows);
}

// A sheet's name in a reference, quoted as one that is not a plain word
// must be.
std::string quoted(const std::string &sheet)
{
    return "'" + sheet + "'!";
}

// The two defaults give a type by file extension; an Override gives one part its own. PartName
// starts at the package's root with a slash, which sheetPartName, being a zip entry's name, lacks.
std::string contentTypes()
{
    return declaration +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
           officeType +
           "spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/" +
           sheetPartName + "\" ContentType=\"" + officeType +
           "spreadsheetml.worksheet+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" ContentType=\"" +
           officeType +
           "spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/docProps/core.xml\" "
           "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
           "<Override PartName=\"/docProps/app.xml\" ContentType=\"" +
           officeType + "extended-properties+xml\"/></Types>";
}

// Where a reader enters the package. The ids are local to this part: rId1 here has nothing to do
// with rId1 in workbookRels.
std::string packageRels()
{
    return declaration + "<Relationships xmlns=\"" + packageRelationships + "\">" +
           "<Relationship Id=\"rId1\" Type=\"" + officeDocument +
           "officeDocument\" Target=\"xl/workbook.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" +
           packageRelationships +
           "/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
           "<Relationship Id=\"rId3\" Type=\"" +
           officeDocument + "extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
}

// No dates and no names: the same table gives the same bytes.
std::string coreProperties()
{
    return declaration + "<cp:coreProperties "
                         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\"/>";
}

// The sheet count of 1 and the size of the titles' vector describe the same list and have to
// change together.
std::string appProperties(const SheetLayout &layout)
{
    return declaration +
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" " +
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "<Application>beam-opening-cli</Application>"
           "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\">"
           "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant>"
           "</vt:vector></HeadingPairs>"
           "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr>" +
           layout.name + "</vt:lpstr></vt:vector></TitlesOfParts></Properties>";
}

// The header row printed at the top of every page, and the rows the
// header's filter covers (which a spreadsheet keeps as a hidden name).
std::string workbook(const SheetLayout &layout)
{
    std::string names = "<definedNames>";
    // The same extent as sheetEnd's autoFilter, in absolute form: 4 columns and 20 rows, the
    // header's included, give $A$1:$D$20. localSheetId is the sheet's position from 0, not its
    // sheetId.
    if (layout.filterColumns > 0)
        names += "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">" + quoted(layout.name) +
                 "$A$1:$" + columnName(layout.filterColumns - 1) + "$" + std::to_string(layout.filterRows) +
                 "</definedName>";
    names += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">" + quoted(layout.name) +
             "$1:$1</definedName></definedNames>";
    return declaration + "<workbook xmlns=\"" + mainNamespace + "\" xmlns:r=\"" + relationshipsNamespace + "\">" +
           "<bookViews><workbookView/></bookViews><sheets><sheet name=\"" + layout.name +
           "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>" + names + "</workbook>";
}

// Targets are relative to xl/, so worksheets/sheet1.xml has to stay the same part as
// sheetPartName. The workbook's sheet element refers to rId1.
std::string workbookRels()
{
    return declaration + "<Relationships xmlns=\"" + packageRelationships + "\">" +
           "<Relationship Id=\"rId1\" Type=\"" + officeDocument +
           "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + officeDocument +
           "styles\" Target=\"styles.xml\"/></Relationships>";
}

// Cells choose a style by its position in cellXfs, so the order there is what gives headerStyle,
// warningStyle and firstNumberStyle their meaning. With decimals {0, 2} the formats are 164 "0"
// and 165 "0.00", their cell styles 3 and 4, and the cellXfs count is 5.
std::string styles(const SheetLayout &layout)
{
    const std::string font = "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>";
    std::string numberFormats;
    std::string numberStyles;
    for (std::size_t i = 0; i < layout.decimals.size(); ++i) {
        const std::size_t decimals = layout.decimals[i];
        const std::string id = std::to_string(164 + i); // the first id free for formats of a workbook's own
        numberFormats += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" +
                         (decimals == 0 ? "0" : "0." + std::string(decimals, '0')) + "\"/>";
        numberStyles +=
            "<xf numFmtId=\"" + id + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    if (!numberFormats.empty())
        numberFormats =
            "<numFmts count=\"" + std::to_string(layout.decimals.size()) + "\">" + numberFormats + "</numFmts>";
    // Fonts and fills are chosen by position too. Spreadsheets reserve fills 0 and 1 for none and
    // gray125, so the pink has to be the third.
    return declaration + "<styleSheet xmlns=\"" + mainNamespace + "\">" + numberFormats + "<fonts count=\"3\"><font>" +
           font + "</font><font><b/>" + font + "</font><font><sz val=\"11\"/><color rgb=\"FF9C0006\"/>" +
           "<name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFC7CE\"/><bgColor indexed=\"64\"/>"
           "</patternFill></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"" +
           std::to_string(firstNumberStyle + layout.decimals.size()) +
           "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\"/>" +
           numberStyles +
           "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

} // namespace

// Base 26 without a zero digit, hence the n - 1 at each step; the last letter is found first. For
// column 27, n is 28: 27 % 26 gives B, then n is 27 / 26 = 1, which gives A and ends the loop with
// AB.
std::string columnName(std::size_t column)
{
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// Leaves sheetData open for the rows; sheetEnd closes it. The widths must be known by now, since
// cols comes before sheetData in the schema. fitToPage makes the fitting in sheetEnd's pageSetup
// take effect.
std::string sheetStart(const SheetLayout &layout)
{
    std::string xml = declaration + "<worksheet xmlns=\"" + mainNamespace + "\" xmlns:r=\"" + relationshipsNamespace +
                      "\"><sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><dimension ref=\"" +
                      (layout.rows > 0 ? cellRange(layout.columns, layout.rows) : "A1") +
                      "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                      "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                      "<selection pane=\"bottomLeft\"/></sheetView></sheetViews>"
                      "<sheetFormatPr defaultRowHeight=\"15\"/>";
    // The schema wants at least one col inside cols, so without widths the element is left out.
    // Columns count from 1 here: widths[0] is column 1, that is A.
    if (!layout.widths.empty()) {
        xml += "<cols>";
        for (std::size_t i = 0; i < layout.widths.size(); ++i) {
            const std::string column = std::to_string(i + 1);
            xml += "<col min=\"" + column + "\" max=\"" + column + "\" width=\"" + storedWidth(layout.widths[i]) +
                   "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    return xml + "<sheetData>";
}

// Printed: grid lines, A4 landscape one page wide and as many pages long as
// it takes, the sheet's name above (&A) and the page of the pages below
// (&P, &N).
std::string sheetEnd(const SheetLayout &layout)
{
    // The elements after sheetData follow the schema's fixed order, with autoFilter before the
    // print settings.
    std::string xml = "</sheetData>";
    if (layout.filterColumns > 0)
        xml += "<autoFilter ref=\"" + cellRange(layout.filterColumns, layout.filterRows) + "\"/>";
    return xml + "<printOptions gridLines=\"1\"/>"
                 "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
                 "<pageSetup paperSize=\"9\" fitToHeight=\"0\" orientation=\"landscape\"/>"
                 "<headerFooter><oddHeader>&amp;C&amp;A</oddHeader>"
                 "<oddFooter>&amp;C第 &amp;P 页  共 &amp;N 页</oddFooter></headerFooter></worksheet>";
}

// These paths are the ones the content types and relationships point at. The caller adds the sheet
// itself under sheetPartName.
std::vector<ZipEntry> workbookParts(const SheetLayout &layout)
{
    return {
        {"[Content_Types].xml", contentTypes()},
        {"_rels/.rels", packageRels()},
        {"docProps/app.xml", appProperties(layout)},
        {"docProps/core.xml", coreProperties()},
        {"xl/workbook.xml", workbook(layout)},
        {"xl/_rels/workbook.xml.rels", workbookRels()},
        {"xl/styles.xml", styles(layout)},
    };
}

} // namespace table
