// SPDX-License-Identifier: MIT

#include "report/office_text.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace report {
namespace {

// The code point starting at text[at], and where the next one starts. A
// broken sequence counts as one character.
char32_t codePointAt(std::string_view text, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = continuation == 0 ? lead : lead & (0x3F >> continuation);
    for (int i = 0; i < continuation && at < text.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return point;
}

// Characters set on a full square: Chinese, Japanese and Korean characters
// and the full-width punctuation of Chinese text（，：）.
bool isFullWidth(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// Capitals and the broad small letters take more than half a square.
bool isWideLatin(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == 'm' || c == 'w';
}

// The width of the longest line of text, in squares of the font.
double widthInSquares(std::string_view text)
{
    double widest = 0;
    double line = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = codePointAt(text, at);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else {
            line += isFullWidth(c) ? 1.0 : isWideLatin(c) ? 0.8 : 0.6;
        }
    }
    return std::max(widest, line);
}

// Room for the cell's padding and rules on either side, in points.
constexpr double cellAllowance = 11;

} // namespace

std::string xmlText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n')
                escaped += ch;
        }
    }
    return escaped;
}

std::vector<double> fittedColumnWidths(const sheet::Table &table, double fontSize, double available)
{
    std::vector<double> widths(table.head.size(), 0.0);
    const auto widen = [&](const std::vector<std::string> &row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], widthInSquares(row[i]) * fontSize + cellAllowance);
    };
    widen(table.head);
    for (const auto &row : table.rows)
        widen(row);
    if (std::accumulate(widths.begin(), widths.end(), 0.0) <= available)
        return widths;

    // Columns no wider than a fair share of what is left keep their width;
    // the others divide the rest by their natural widths.
    std::vector<bool> kept(widths.size(), false);
    double left = available;
    for (bool changed = true; changed;) {
        changed = false;
        const auto open = static_cast<double>(std::count(kept.begin(), kept.end(), false));
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (!kept[i] && widths[i] <= left / open) {
                kept[i] = true;
                left -= widths[i];
                changed = true;
                break;
            }
        }
    }
    double wide = 0;
    for (std::size_t i = 0; i < widths.size(); ++i)
        wide += kept[i] ? 0.0 : widths[i];
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (!kept[i])
            widths[i] = widths[i] / wide * left;
    }
    return widths;
}

sheet::Table headerBlockTable(const sheet::Document &document)
{
    sheet::Table table;
    table.head = {"", ""};
    for (const sheet::HeaderLine &line : document.header)
        table.rows.push_back({line.label + "：", line.value.empty() ? std::string(lineToSign) : line.value});
    return table;
}

std::string runningHeader(const sheet::Document &document)
{
    return document.runningHeader;
}

std::string designer(const sheet::Document &document)
{
    for (const sheet::SignOff &line : document.signOff) {
        if (line.role == "设计")
            return line.name;
    }
    return {};
}

std::string headerValue(const sheet::Document &document, std::string_view label)
{
    for (const sheet::HeaderLine &line : document.header) {
        if (line.label == label)
            return line.value;
    }
    return {};
}

} // namespace report
