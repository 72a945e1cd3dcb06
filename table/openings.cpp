// SPDX-License-Identifier: MIT

#include "table/openings.h"

#include "calc/column_spellings.h"
#include "table/placement.h"
#include "table/table_error.h"

#include <algorithm>

namespace table {

// Sorts the header cells into kinds once, then uses that for each row: which cells go into the
// calculation, which are copied to the output, and which are left out as results of an earlier
// run. The constructor keeps one entry per header cell, so entry i describes cell i of a row.
// readInto writes the row's texts first and settles the zone afterwards, because it compares the
// zone with what the row typed or sets it itself. Output header and rows share the filter in
// forKeptCells, which keeps them aligned.
const std::array<ResultColumn, calc::tabledResultCount> resultColumns = [] {
    std::array<ResultColumn, calc::tabledResultCount> columns{};
    std::size_t next = 0;
    for (const calc::ResultField *field : calc::resultsInPlaceOrder)
        if (!field->heading.empty())
            columns[next++] = {field->name, field->heading, field->text};
    return columns;
}();

namespace {

// The result points into the caller's text, which has to outlive it; a cell of blanks alone gives
// an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Cell, names and captions are all folded before they are compared, so a table written in either
// header style is recognised when it is run again. The constructor asks this last, so a cell
// already taken as an input, label, position or span never counts as a result.
bool isEarlierResult(std::string_view cell)
{
    const std::string folded = calc::foldedHeader(cell).text;
    for (const ResultColumn &column : resultColumns)
        if (folded == calc::foldedHeader(column.name).text || folded == calc::foldedHeader(column.caption).text)
            return true;
    return folded == calc::foldedHeader(warningColumnName).text ||
           folded == calc::foldedHeader(warningColumnCaption).text;
}

bool isAscii(std::string_view text)
{
    // In UTF-8 every byte of a character outside ASCII has its high bit set, so testing single
    // bytes is enough.
    return std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
}

[[noreturn]] void refuseTwice(std::string_view chineseName, std::string_view name)
{
    throw TableError("表头中有两列都是“" + std::string(chineseName) + "”(" + std::string(name) + ")",
        "two columns of the header name the input " + std::string(name));
}

} // namespace

std::string acceptedColumnSpellings()
{
    std::string text;
    for (std::string_view column : calc::spelledColumns()) {
        const std::vector<std::string_view> spellings = calc::spellingsOf(column);
        text += "  ";
        for (std::size_t k = 0; k < spellings.size(); ++k)
            (text += k ? "、" : "") += spellings[k];
        text += '\n';
    }
    return text;
}

OpeningsHeader::OpeningsHeader(const std::vector<std::string> &cells)
{
    std::size_t byName = 0, byCaption = 0;
    bool anyNonAscii = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = trimmed(cells[i]);
        anyNonAscii = anyNonAscii || !isAscii(cell);
        const std::string_view spelled = calc::columnSpelled(cell);
        Column column{Kind::PassThrough};
        if (const calc::InputField *field = calc::inputFieldNamed(spelled)) {
            // Two spellings of one input lead to the same field object. Without this refusal the
            // later column would silently overwrite the earlier one in readInto.
            for (const Column &earlier : columns)
                if (earlier.field == field)
                    refuseTwice(field->caption, field->name);
            column = {Kind::Input, field};
            // Results follow the header's style: control names keep to
            // names, captions and symbols are for people.
            ++(cell == field->name ? byName : byCaption);
        } else if (spelled == calc::memberColumn && !labelIndex) {
            // Only the first member column becomes the label. A later one is not refused: it goes
            // on to the tests below and passes through if none fits.
            column = {Kind::Label};
            labelIndex = i;
        } else if (spelled == calc::positionColumn || spelled == calc::spanColumn) {
            // The reference selects which index this branch checks and sets, so a second position
            // or a second span column is refused, while one of each is fine.
            std::optional<std::size_t> &index = spelled == calc::positionColumn ? positionIndex : spanIndex;
            if (index)
                refuseTwice(spelled == calc::positionColumn ? "孔中心位置" : "跨度", spelled);
            column = {spelled == calc::positionColumn ? Kind::Position : Kind::Span};
            index = i;
        } else if (!projectIndex && (cell == projectColumnCaption || cell == projectColumnName)) {
            // The kind stays PassThrough, so the project is still copied to the output; only this
            // index sets it apart.
            projectIndex = i;
        } else if (isEarlierResult(cell)) {
            column = {Kind::EarlierResult};
        }
        columns.push_back(column);
    }
    if (byName + byCaption == 0)
        throw TableError(
            "表头中没有可识别的输入列，不能计算（否则每个数都是初始值）。可用的列名：\n" + acceptedColumnSpellings(),
            "the header names no input column, so nothing can be computed (every figure would be a start-up "
            "value). Accepted column names:\n" +
                acceptedColumnSpellings());
    // The majority of the input columns decides, and a tie goes to captions if any cell, input or
    // not, has a non-ASCII character. One control name and one symbol tie at 1 to 1: with a 编号
    // column beside them the style is Captions, with plain ASCII cells only it is ControlNames.
    headerStyle =
        byCaption > byName || (byCaption == byName && anyNonAscii) ? HeaderStyle::Captions : HeaderStyle::ControlNames;
}

// Fields are compared by address, so the argument has to be the field object itself, not a copy of
// it.
bool OpeningsHeader::hasInput(const calc::InputField &field) const
{
    return std::any_of(columns.begin(), columns.end(), [&](const Column &column) { return column.field == &field; });
}

std::vector<std::string> OpeningsHeader::unrecognised(const std::vector<std::string> &cells) const
{
    std::vector<std::string> kept;
    // An empty projectIndex is unequal to every i, so without a project column no passed-through
    // cell is held back.
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
        if (columns[i].kind == Kind::PassThrough && i != projectIndex)
            kept.push_back(cells[i]);
    return kept;
}

std::vector<std::string> OpeningsHeader::outputHeader(const std::vector<std::string> &cells) const
{
    std::vector<std::string> header;
    forKeptCells(cells, [&](std::string_view cell) { header.emplace_back(cell); });
    for (const ResultColumn &column : resultColumns)
        header.emplace_back(headerStyle == HeaderStyle::Captions ? column.caption : column.name);
    header.emplace_back(headerStyle == HeaderStyle::Captions ? warningColumnCaption : warningColumnName);
    return header;
}

bool OpeningsHeader::keepsEveryColumn() const
{
    return std::none_of(
        columns.begin(), columns.end(), [](const Column &column) { return column.kind == Kind::EarlierResult; });
}

// A zone column in the table takes precedence: the position then only checks the zone and does not
// set it.
bool OpeningsHeader::zoneFromPosition() const
{
    return positionIndex && spanIndex && !hasInput(*calc::inputFieldNamed("cmb_kwz"));
}

// The row needs at least columnCount() cells, since input, position and span cells are read
// without a bounds check. Problems with position or span are reported in the returned warning, not
// thrown.
RowPlacement OpeningsHeader::readInto(calc::Input &input, const std::vector<std::string> &row) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const calc::InputField *field = columns[i].field;
        if (!field)
            continue;
        input.*field->text = row[i];
        // A list also carries an index, which has to follow the new text; otherwise the item of
        // the previous row would stay selected.
        if (field->index) {
            input.*field->index = calc::indexOfTypedText(*field, row[i]);
            input.*field->picked = false;
        }
    }
    RowPlacement placement;
    // A position alone, with neither member nor span, places nothing.
    if (!positionIndex || (!labelIndex && !spanIndex))
        return placement;
    const std::string &positionText = row[*positionIndex];
    placement.position = numberIn(positionText);
    // Text that is not a number always gets a warning, a blank cell only when there is a span
    // column. With a span the function goes on, because the message about the zone used may still
    // have to be added.
    if (!placement.position) {
        if (!trimmed(positionText).empty())
            placement.warning = "孔中心位置“" + positionText + "”不是数，未检查孔距";
        else if (spanIndex)
            placement.warning = "没有孔中心位置，未检查孔距";
        if (!spanIndex)
            return placement;
    }
    if (!spanIndex)
        return placement;
    const calc::InputField &zone = *calc::inputFieldNamed("cmb_kwz");
    const std::string &spanText = row[*spanIndex];
    const std::optional<double> span = numberIn(spanText);
    // Empty for three reasons: no usable position, no usable span, or a position outside the span.
    // The branches below tell them apart.
    const std::optional<std::string_view> zoneThere =
        placement.position && span ? zoneAt(*placement.position, *span) : std::nullopt;
    const std::string where = placement.position && span
                                  ? "孔中心位置 x = " + positionText + "mm，跨度 L = " + spanText + "mm"
                                  : std::string();
    if (!zoneThere) {
        if (placement.position && span)
            (placement.warning += placement.warning.empty() ? "" : "；") +=
                where + "：孔中心不在跨度之内，孔洞位置无法确定";
        else if (placement.position)
            placement.warning = "跨度“" + spanText + "”不是数，孔洞位置无法确定";
        // The warning is never empty here, as each of the three reasons has set one, so the
        // leading comma always joins two parts.
        if (zoneFromPosition())
            placement.warning += "，按“" + std::string(calc::itemComputedWith(zone, input.*zone.index)) + "”计算";
        return placement;
    }
    if (zoneFromPosition()) {
        // This changes input itself, so the row has to be computed after readInto for the derived
        // zone to count.
        calc::typeInto(input, zone, std::string(*zoneThere));
        placement.note =
            "孔洞位置由" + where + " 确定：" + std::string(*zoneThere) + "（两端各 1/3 为梁端部，中间 1/3 为梁跨中）";
    } else if (calc::itemComputedWith(zone, input.*zone.index) != *zoneThere) {
        // The typed zone is kept and the mismatch only reported. Plain assignment loses nothing: a
        // zone was found, so position and span were both numbers and no warning has been set.
        placement.warning =
            "孔洞位置“" + input.*zone.text + "”与" + where + " 不符：孔中心在" + std::string(*zoneThere);
    }
    return placement;
}

// Unlike readInto, this and project() accept a row shorter than the header and give an empty
// string for the absent cell.
std::string OpeningsHeader::label(const std::vector<std::string> &row) const
{
    return labelIndex && *labelIndex < row.size() ? row[*labelIndex] : std::string();
}

std::string OpeningsHeader::project(const std::vector<std::string> &row) const
{
    return projectIndex && *projectIndex < row.size() ? row[*projectIndex] : std::string();
}

} // namespace table
