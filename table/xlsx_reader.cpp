// SPDX-License-Identifier: MIT

#include "table/xlsx_reader.h"

#include "table/table_error.h"

#include <expat.h>
#include <zip.h>

#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>

namespace table {
namespace {

// Columns a sheet can have: A to XFD.
constexpr std::size_t maxColumns = 16384;
// How much is unpacked and parsed at a time. It also bounds how much XML can turn into waiting
// rows in one step of next().
constexpr std::size_t chunkBytes = 64 * 1024;

// Callers rely on this not returning: they go on to use the archive, the entry or the sheet list
// without a further check.
[[noreturn]] void notAWorkbook(const std::string &chinese, const std::string &english)
{
    throw TableError(
        "不是可读的 Excel 工作簿（.xlsx）：" + chinese, "it is no readable Excel workbook (.xlsx): " + english);
}

// The element's name without its namespace (expat gives "namespace|name").
std::string_view localName(const XML_Char *name)
{
    // The parser is created without namespace handling, so names arrive as written, prefix
    // included: "x:row" becomes "row", and a name without a colon stays whole.
    const std::string_view full(name);
    const std::size_t bar = full.rfind(':');
    return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

// The attribute with this local name, of no namespace or of some namespace.
const char *attribute(const XML_Char **attributes, std::string_view name, bool namespaced = false)
{
    // Expat passes names and values in turn, ended by a null. The colon test keeps a plain id
    // apart from a prefixed one such as r:id.
    for (std::size_t k = 0; attributes[k]; k += 2)
        if (localName(attributes[k]) == name && (std::strchr(attributes[k], ':') != nullptr) == namespaced)
            return attributes[k + 1];
    return nullptr;
}

// An expat parser handing its elements and text to the functions given.
class XmlParser {
public:
    using Start = std::function<void(std::string_view name, const XML_Char **attributes)>;
    using End = std::function<void(std::string_view name)>;
    using Text = std::function<void(std::string_view text)>;

    // Expat keeps a pointer to this object for its callbacks, which is why the class cannot be
    // copied. The captureless lambdas serve as the plain function pointers it expects and pass on
    // to the stored functions.
    XmlParser(std::string partName, Start start, End end, Text text)
        : part(std::move(partName))
        , onStart(std::move(start))
        , onEnd(std::move(end))
        , onText(std::move(text))
        , parser(XML_ParserCreate(nullptr))
    {
        if (!parser)
            throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(
            parser,
            [](void *self, const XML_Char *name, const XML_Char **attributes) {
                static_cast<XmlParser *>(self)->onStart(localName(name), attributes);
            },
            [](void *self, const XML_Char *name) { static_cast<XmlParser *>(self)->onEnd(localName(name)); });
        XML_SetCharacterDataHandler(parser, [](void *self, const XML_Char *text, int length) {
            static_cast<XmlParser *>(self)->onText(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }
    ~XmlParser() { XML_ParserFree(parser); }
    XmlParser(const XmlParser &) = delete;
    XmlParser &operator=(const XmlParser &) = delete;

    // Pieces may break anywhere, even inside a tag. The call with last set may be empty but has to
    // come, as it is what makes expat report a document cut short. size must fit an int.
    void feed(const char *bytes, std::size_t size, bool last)
    {
        if (XML_Parse(parser, bytes, static_cast<int>(size), last) == XML_STATUS_ERROR) {
            const std::string line = std::to_string(XML_GetCurrentLineNumber(parser));
            const std::string reason = XML_ErrorString(XML_GetErrorCode(parser));
            notAWorkbook(part + " 第" + line + "行的 XML 有误（" + reason + "）",
                part + " line " + line + " is no well-formed XML (" + reason + ")");
        }
    }

private:
    std::string part;
    Start onStart;
    End onEnd;
    Text onText;
    XML_Parser parser;
};

// An entry of the archive opened for reading, closed at the end.
class ZipEntry {
public:
    // Part names in a package compare without regard to case, hence ZIP_FL_NOCASE. A failed open
    // leaves file null, so exists() has to be asked before read().
    ZipEntry(zip_t *archive, const std::string &name)
        : entryName(name)
        , file(zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE))
    {
    }
    ~ZipEntry()
    {
        if (file)
            zip_fclose(file);
    }
    ZipEntry(const ZipEntry &) = delete;
    ZipEntry &operator=(const ZipEntry &) = delete;

    bool exists() const { return file != nullptr; }

    // Returns 0 at the entry's end. Damaged data, a wrong checksum included, comes back negative
    // and ends in a TableError.
    std::size_t read(char *buffer, std::size_t size)
    {
        const zip_int64_t n = zip_fread(file, buffer, size);
        if (n < 0)
            notAWorkbook(entryName + " 无法解压（" + zip_file_strerror(file) + "）",
                entryName + " cannot be unpacked (" + zip_file_strerror(file) + ")");
        return static_cast<std::size_t>(n);
    }

private:
    std::string entryName;
    zip_file_t *file;
};

// Parses a whole entry; false when the archive has none of that name.
bool parseEntry(zip_t *archive, const std::string &name, XmlParser &parser)
{
    ZipEntry entry(archive, name);
    if (!entry.exists())
        return false;
    std::string buffer(chunkBytes, '\0');
    for (;;) {
        const std::size_t n = entry.read(buffer.data(), buffer.size());
        // The read of 0 bytes is passed on as well, since it tells the parser that the document is
        // over.
        parser.feed(buffer.data(), n, n == 0);
        if (n == 0)
            return true;
    }
}

// The text of a number cell: the shortest that reads back to its double.
std::string numberText(const std::string &value)
{
    // "0.10000000000000001", as a sheet may store it, becomes "0.1". Text that is not wholly a
    // number, or is out of a double's range, is returned unchanged.
    double x = 0;
    const char *end = value.data() + value.size();
    const auto [read, error] = std::from_chars(value.data(), end, x);
    if (error != std::errc() || read != end)
        return value;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, x);
    return std::string(text, written.ptr);
}

// The column of a cell reference such as "AB12" (A is 0), or maxColumns
// when it names none a sheet can have.
std::size_t columnOf(std::string_view reference)
{
    // A is 1 while counting, so that "A" and "AA" differ. For "AB12": 1, then 1 * 26 + 2 = 28, and
    // less 1 the column is 27. "XFD" comes to 16384 and is the last accepted; stopping at a fourth
    // letter keeps the sum small.
    std::size_t column = 0;
    std::size_t letters = 0;
    for (char c : reference) {
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (++letters > 3)
            return maxColumns;
    }
    return letters == 0 || column > maxColumns ? maxColumns : column - 1;
}

} // namespace

// What lives between calls of next(): the open archive, the sheet's entry and parser, and the row
// and cell under way. The parser's callbacks gather a cell in startElement and text, store it in
// endCell, and queue the finished row in ready, from which next() takes it.
struct XlsxReader::Parts {
    zip_t *archive = nullptr;
    std::vector<std::string> sharedStrings;
    std::unique_ptr<ZipEntry> sheet;
    std::unique_ptr<XmlParser> parser;
    std::deque<CsvRecord> ready;
    bool ended = false;

    // The row being read.
    std::vector<std::string> cells;
    // The last row's number, 0 before the first, so that a row without one of its own can be
    // counted on.
    std::size_t rowNumber = 0;
    std::size_t nextColumn = 0;
    std::string rowError;
    // Set by the first row queued, after its trailing empty cells are dropped.
    std::optional<std::size_t> headerWidth;
    // The cell being read.
    bool inCell = false;
    std::size_t column = 0;
    std::string type;
    std::string value;
    std::string inlineText;
    bool inValue = false;
    bool inInlineText = false;
    int phoneticDepth = 0;

    // The entry must be closed while its archive is still open. Left to themselves the members
    // would go after this body, when the archive is already discarded.
    ~Parts()
    {
        parser.reset();
        sheet.reset();
        if (archive)
            zip_discard(archive);
    }

    void startElement(std::string_view name, const XML_Char **attributes)
    {
        if (name == "row") {
            cells.clear();
            rowError.clear();
            const char *r = attribute(attributes, "r");
            std::size_t number = 0;
            // A row's own number counts only if it moves forward: after row 5, r="9" gives 9, but
            // r="3" or no r gives 6. Line numbers thus keep rising.
            if (r && std::from_chars(r, r + std::strlen(r), number).ec == std::errc() && number > rowNumber)
                rowNumber = number;
            else
                ++rowNumber;
            nextColumn = 0;
        } else if (name == "c") {
            const char *r = attribute(attributes, "r");
            // A cell without a reference stands right after the one before it.
            column = r ? columnOf(r) : nextColumn;
            const char *t = attribute(attributes, "t");
            type = t ? t : "n";
            value.clear();
            inlineText.clear();
            inCell = true;
        } else if (inCell && name == "v") {
            inValue = true;
        } else if (inCell && name == "rPh") {
            // Phonetic runs hold reading aids, whose text must not mix with the cell's own.
            ++phoneticDepth;
        } else if (inCell && name == "t" && phoneticDepth == 0) {
            inInlineText = true;
        }
    }

    void endElement(std::string_view name)
    {
        if (name == "v") {
            inValue = false;
        } else if (name == "t") {
            inInlineText = false;
        } else if (name == "rPh") {
            --phoneticDepth;
        } else if (name == "c" && inCell) {
            inCell = false;
            endCell();
        } else if (name == "row") {
            endRow();
        }
    }

    // Expat may hand over one text in several pieces, and rich text has several t elements, so
    // both are appended. Text elsewhere, such as a formula, is dropped.
    void text(std::string_view piece)
    {
        if (inValue)
            value += piece;
        else if (inInlineText)
            inlineText += piece;
    }

    void endCell()
    {
        if (column >= maxColumns) {
            rowError = "第" + std::to_string(rowNumber) + "行：单元格的位置超出工作表，未计算";
            return;
        }
        // Moved on before the value is looked at, so a bad string index does not shift the cells
        // that follow.
        nextColumn = column + 1;
        std::string cellText;
        if (type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
            // The whole value has to be a number within the list. Otherwise the row carries an
            // error and reading goes on.
            if (error != std::errc() || end != value.data() + value.size() || index >= sharedStrings.size()) {
                rowError = "第" + std::to_string(rowNumber) + "行：单元格引用的字符串不存在，未计算";
                return;
            }
            cellText = sharedStrings[index];
        } else if (type == "inlineStr") {
            cellText = std::move(inlineText);
        } else if (type == "b") {
            cellText = value == "1" ? "TRUE" : value.empty() ? "" : "FALSE";
        } else if (type == "n") {
            cellText = value.empty() ? std::string() : numberText(value);
        } else { // str (a formula's text), e (an error), d (a date in ISO form)
            cellText = std::move(value);
        }
        // Columns the sheet skipped become empty cells: if C comes first, A and B are filled in. A
        // position given twice keeps the later text.
        if (cells.size() <= column)
            cells.resize(column + 1);
        cells[column] = std::move(cellText);
    }

    // Rows without content are skipped unless they carry an error. Shorter rows are filled up to
    // the header's width, longer ones stay: under a header of 4, a row ending at C gets a fourth,
    // empty field.
    void endRow()
    {
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        if (cells.empty() && rowError.empty())
            return;
        CsvRecord record;
        record.line = rowNumber;
        record.error = std::move(rowError);
        if (!headerWidth)
            headerWidth = cells.size();
        else if (cells.size() < *headerWidth)
            cells.resize(*headerWidth);
        record.fields = std::move(cells);
        // A row with an error but no cells, when the header's width is 0 too, still gets one
        // field.
        if (record.fields.empty())
            record.fields.emplace_back();
        ready.push_back(std::move(record));
        // The vector was moved from; clearing puts it back in a known state.
        cells.clear();
    }
};

// Reads all but the rows: the workbook's sheets, the relationships, then the shared strings, which
// must be complete before cells refer to them. The sheet is opened last and left for next(). If a
// step throws, the Parts already held close the archive.
XlsxReader::XlsxReader(const std::string &path, const std::optional<std::string> &sheetName)
    : parts(std::make_unique<Parts>())
{
    int code = 0;
    parts->archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!parts->archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        notAWorkbook("无法打开压缩包（" + reason + "）", "it cannot be opened as an archive (" + reason + ")");
    }
    zip_t *archive = parts->archive;

    // The workbook names its sheets and their relationship ids; the
    // relationships say which part holds each.
    std::vector<std::pair<std::string, std::string>> sheets; // name, relationship id
    XmlParser workbook(
        "xl/workbook.xml",
        [&](std::string_view name, const XML_Char **attributes) {
            if (name != "sheet")
                return;
            const char *sheet = attribute(attributes, "name");
            const char *id = attribute(attributes, "id", true);
            if (sheet && id)
                sheets.emplace_back(sheet, id);
        },
        [](std::string_view) {}, [](std::string_view) {});
    if (!parseEntry(archive, "xl/workbook.xml", workbook))
        notAWorkbook("其中没有 xl/workbook.xml", "it holds no xl/workbook.xml");
    std::map<std::string, std::string> targets;
    XmlParser relationships(
        "xl/_rels/workbook.xml.rels",
        [&](std::string_view name, const XML_Char **attributes) {
            const char *id = attribute(attributes, "Id");
            const char *target = attribute(attributes, "Target");
            if (name == "Relationship" && id && target)
                targets[id] = target;
        },
        [](std::string_view) {}, [](std::string_view) {});
    // A missing part is not reported here: targets stays empty and the lookup of the chosen sheet
    // fails below.
    parseEntry(archive, "xl/_rels/workbook.xml.rels", relationships);
    for (const auto &sheet : sheets)
        names.push_back(sheet.first);

    if (sheets.empty())
        notAWorkbook("其中没有工作表", "it holds no sheet");
    // The first sheet listed, unless a name is given, which has to match exactly.
    auto chosen = sheets.begin();
    if (sheetName) {
        while (chosen != sheets.end() && chosen->first != *sheetName)
            ++chosen;
        if (chosen == sheets.end()) {
            std::string list;
            for (const std::string &name : names)
                list += (list.empty() ? "“" : "”、“") + name;
            throw TableError("工作簿中没有名为“" + *sheetName + "”的工作表；有：" + list + "”",
                "the workbook has no sheet named '" + *sheetName + "'; it has: " + list + "”");
        }
    }
    const auto target = targets.find(chosen->second);
    if (target == targets.end())
        notAWorkbook(
            "找不到工作表“" + chosen->first + "”的内容", "the part of sheet '" + chosen->first + "' is missing");
    // A target with a leading slash starts at the package's root, others at xl/: both
    // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml".
    const std::string part = target->second.starts_with('/') ? target->second.substr(1) : "xl/" + target->second;

    std::string sharedString;
    bool inString = false, inText = false;
    int phonetic = 0;
    XmlParser strings(
        "xl/sharedStrings.xml",
        [&](std::string_view name, const XML_Char **) {
            if (name == "si") {
                inString = true;
                sharedString.clear();
            } else if (name == "rPh") {
                ++phonetic;
            } else if (inString && name == "t" && phonetic == 0) {
                inText = true;
            }
        },
        [&](std::string_view name) {
            if (name == "si") {
                inString = false;
                // Empty strings are kept too, because cells refer to strings by position.
                parts->sharedStrings.push_back(std::move(sharedString));
                sharedString.clear();
            } else if (name == "rPh") {
                --phonetic;
            } else if (name == "t") {
                inText = false;
            }
        },
        [&](std::string_view text) {
            if (inText)
                sharedString += text;
        });
    // The part is optional, as a workbook may hold its texts inline.
    parseEntry(archive, "xl/sharedStrings.xml", strings);

    parts->sheet = std::make_unique<ZipEntry>(archive, part);
    if (!parts->sheet->exists())
        notAWorkbook("其中没有工作表“" + chosen->first + "”的 " + part,
            "it holds no " + part + " for sheet '" + chosen->first + "'");
    // The callbacks refer to the Parts object on the heap, not to this function's locals, since
    // they run later from next().
    Parts &p = *parts;
    parts->parser = std::make_unique<XmlParser>(
        part, [&p](std::string_view name, const XML_Char **attributes) { p.startElement(name, attributes); },
        [&p](std::string_view name) { p.endElement(name); }, [&p](std::string_view text) { p.text(text); });
}

// Defined here, where Parts is a complete type that unique_ptr can delete.
XlsxReader::~XlsxReader() = default;

// Unpacks chunk by chunk until a row is complete, so the sheet is not held in memory whole; one
// chunk may queue several rows, which later calls hand out first. Broken XML further on thus
// throws after earlier rows were returned. Once the end is reached and the queue is empty, further
// calls keep returning false.
bool XlsxReader::next(CsvRecord &record)
{
    Parts &p = *parts;
    std::string buffer;
    while (p.ready.empty() && !p.ended) {
        buffer.resize(chunkBytes);
        const std::size_t n = p.sheet->read(buffer.data(), buffer.size());
        p.ended = n == 0;
        p.parser->feed(buffer.data(), n, p.ended);
    }
    if (p.ready.empty())
        return false;
    record = std::move(p.ready.front());
    p.ready.pop_front();
    return true;
}

} // namespace table
