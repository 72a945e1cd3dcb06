// SPDX-License-Identifier: MIT

#include "calc/column_spellings.h"

#include "calc/fields.h"

#include <algorithm>
#include <utility>

namespace calc {
namespace {

// The code point starting at text[at] and its length in bytes; a byte that
// starts no sequence stands for itself.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    // The high bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte or any other pattern gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Covers ASCII, a byte that cannot lead and a sequence cut off by the end of the text. The
    // length returned is never 0, so a caller stepping by it always moves on.
    if (length <= 1 || at + length > text.size())
        return {lead, 1};
    // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so 0xE6 leaves 6.
    // Each continuation byte then adds six bits.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {lead, 1};
        point = (point << 6) | (byte(k) & 0x3F);
    }
    return {point, length};
}

void appendUtf8(std::string &out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// One character as it is compared, or 0 for one that is left out.
char32_t folded(char32_t c)
{
    // Must come before the switch, so that a shifted character is folded further: U+FF28 becomes H
    // and then h, U+FF3B becomes [ and then (.
    if (c >= 0xFF01 && c <= 0xFF5E) // full-width forms of ASCII
        c -= 0xFEE0;
    switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case 0xA0:   // no-break space
    case 0x3000: // ideographic space
        return 0;
    case '[':
    case 0x3010: // 【
        return '(';
    case ']':
    case 0x3011: // 】
        return ')';
    case 0x039B: // capital lambda
        return 0x03BB;
    default:
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    }
}

// The units a header may carry, as folded, and how they are compared.
std::string_view unitFolded(std::string_view unit)
{
    // The views returned refer to literals, not to the argument, so foldedHeader may erase the
    // text it took the unit from.
    if (unit == "mm" || unit == "毫米")
        return "mm";
    if (unit == "kn" || unit == "千牛")
        return "kn";
    return {};
}

bool removeColon(std::string &text)
{
    if (text.ends_with(':')) {
        text.pop_back();
        return true;
    }
    return false;
}

struct Key {
    std::string text;
    std::string_view column;
};

// Built once, on first use. The order of spelledColumns and spellingsOf is the order of search, so
// if two columns fold to the same text the earlier one wins.
const std::vector<Key> &keys()
{
    static const std::vector<Key> table = [] {
        std::vector<Key> all;
        for (std::string_view column : spelledColumns())
            for (std::string_view spelling : spellingsOf(column))
                all.push_back({foldedHeader(spelling).text, column});
        return all;
    }();
    return table;
}

} // namespace

FoldedHeader foldedHeader(std::string_view cell)
{
    FoldedHeader out;
    for (std::size_t at = 0; at < cell.size();) {
        const auto [point, length] = codePointAt(cell, at);
        // A decoded character from 0x80 up has length 2 or more, so this pair marks a broken byte.
        // It is copied raw, because appendUtf8 would encode it as a two-byte character.
        if (length == 1 && point >= 0x80) // a byte of no character stays as it is
            out.text += cell[at];
        else if (const char32_t c = folded(point))
            appendUtf8(out.text, c);
        at += length;
    }
    std::string &text = out.text;
    // A closing colon would hide the bracket behind it: 孔洞中心处剪力(kN)： loses its colon here and its
    // unit below.
    removeColon(text);
    std::string_view unit;
    std::size_t unitStart = std::string::npos;
    // Only the last bracket is tried, and it stays in the text unless it holds a known unit:
    // 宽(b)(mm) becomes 宽(b), while 跨度(m) is kept whole and so matches no spelling.
    if (text.ends_with(')')) {
        unitStart = text.rfind('(');
        if (unitStart != std::string::npos)
            unit = unitFolded(std::string_view(text).substr(unitStart + 1, text.size() - unitStart - 2));
    } else if (const std::size_t slash = text.rfind('/'); slash != std::string::npos) {
        unitStart = slash;
        unit = unitFolded(std::string_view(text).substr(slash + 1));
    }
    if (!unit.empty()) {
        out.unit = unit;
        text.erase(unitStart);
        // A colon may also stand before the unit, as in V:(kN), and ends the text only once the
        // unit is gone.
        removeColon(text);
    }
    return out;
}

std::vector<std::string_view> spelledColumns()
{
    std::vector<std::string_view> columns;
    for (const InputField &field : inputFields)
        columns.push_back(field.name);
    columns.insert(columns.end(), {memberColumn, positionColumn, spanColumn});
    return columns;
}

std::vector<std::string_view> spellingsOf(std::string_view column)
{
    std::vector<std::string_view> spellings;
    const auto add = [&](std::string_view spelling) {
        if (!spelling.empty() && std::find(spellings.begin(), spellings.end(), spelling) == spellings.end())
            spellings.push_back(spelling);
    };
    // Null for the member, position and span columns, whose spellings all come from the extra
    // table.
    if (const InputField *field = inputFieldNamed(column)) {
        add(field->name);
        add(field->itemName());
        add(field->caption);
        add(field->symbol);
    }
    for (const ColumnSpelling &extra : extraColumnSpellings)
        if (extra.column == column)
            add(extra.spelling);
    return spellings;
}

std::string_view unitOfColumn(std::string_view column)
{
    if (const InputField *field = inputFieldNamed(column))
        return field->unit;
    return column == positionColumn || column == spanColumn ? "mm" : "";
}

// The first key with the same text decides, even when its unit then rules the column out. The
// column's unit is folded the same way, so kN compares as kn. A column without a unit yields an
// empty one here and refuses any header that carries a unit.
std::string_view columnSpelled(std::string_view cell)
{
    const FoldedHeader header = foldedHeader(cell);
    for (const Key &key : keys())
        if (key.text == header.text)
            return header.unit.empty() ||
                           header.unit == foldedHeader("(" + std::string(unitOfColumn(key.column)) + ")").unit
                       ? key.column
                       : std::string_view();
    return {};
}

} // namespace calc
