// SPDX-License-Identifier: MIT

#include "table/openings.h"

#include "table/table_error.h"

#include <algorithm>

namespace table {

const std::array<ResultColumn, calc::tabledResultCount> resultColumns = [] {
    std::array<ResultColumn, calc::tabledResultCount> columns{};
    std::size_t next = 0;
    for (const calc::ResultField *field : calc::resultsInPlaceOrder)
        if (!field->heading.empty())
            columns[next++] = {field->name, field->heading, field->text};
    return columns;
}();

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A caption or header cell without its trailing colon (full-width or not)
// and blanks.
std::string_view withoutColon(std::string_view caption)
{
    if (caption.ends_with("："))
        caption.remove_suffix(std::string_view("：").size());
    else if (caption.ends_with(":"))
        caption.remove_suffix(1);
    return trimmed(caption);
}

const calc::InputField *inputByCaption(std::string_view cell)
{
    for (const calc::InputField &field : calc::inputFields)
        if (field.itemName() == withoutColon(cell))
            return &field;
    return nullptr;
}

bool isEarlierResult(std::string_view cell)
{
    const std::string_view bare = withoutColon(cell);
    for (const ResultColumn &column : resultColumns)
        if (cell == column.name || bare == withoutColon(column.caption))
            return true;
    return cell == warningColumnName || bare == warningColumnCaption;
}

} // namespace

OpeningsHeader::OpeningsHeader(const std::vector<std::string> &cells)
{
    std::size_t byName = 0, byCaption = 0;
    bool anyNonAscii = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = trimmed(cells[i]);
        anyNonAscii = anyNonAscii || std::any_of(cell.begin(), cell.end(), [](char c) { return c & 0x80; });
        Column column{Kind::PassThrough};
        if (const calc::InputField *field = calc::inputFieldNamed(cell)) {
            column = {Kind::Input, field};
            ++byName;
        } else if (const calc::InputField *captioned = inputByCaption(cell)) {
            column = {Kind::Input, captioned};
            ++byCaption;
        } else if (!labelIndex && (cell == labelColumnCaption || cell == labelColumnName)) {
            column = {Kind::Label};
            labelIndex = i;
        } else if (!projectIndex && (cell == projectColumnCaption || cell == projectColumnName)) {
            projectIndex = i;
        } else if (isEarlierResult(cell)) {
            column = {Kind::EarlierResult};
        }
        if (column.kind == Kind::Input) {
            for (const Column &earlier : columns)
                if (earlier.field == column.field)
                    throw TableError("表头中有两列都是“" + std::string(column.field->caption) + "”(" +
                                         std::string(column.field->name) + ")",
                        "two columns of the header name the input " + std::string(column.field->name));
        }
        columns.push_back(column);
    }
    headerStyle =
        byCaption > byName || (byCaption == byName && anyNonAscii) ? HeaderStyle::Captions : HeaderStyle::ControlNames;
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

void OpeningsHeader::readInto(calc::Input &input, const std::vector<std::string> &row) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const calc::InputField *field = columns[i].field;
        if (!field)
            continue;
        input.*field->text = row[i];
        if (field->index) {
            input.*field->index = calc::indexOfTypedText(*field, row[i]);
            input.*field->picked = false;
        }
    }
}

std::string OpeningsHeader::label(const std::vector<std::string> &row) const
{
    return labelIndex && *labelIndex < row.size() ? row[*labelIndex] : std::string();
}

std::string OpeningsHeader::project(const std::vector<std::string> &row) const
{
    return projectIndex && *projectIndex < row.size() ? row[*projectIndex] : std::string();
}

} // namespace table
