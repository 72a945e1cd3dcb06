// SPDX-License-Identifier: MIT

#include "cli/report_names.h"

#include "sheet/direction.h"

#include <cstdio>

namespace cli {

namespace {

bool directionControlAt(std::string_view bytes)
{
    const auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[k])); };
    if (bytes.size() == 2)
        return sheet::isDirectionControl(((at(0) & 0x1F) << 6) | (at(1) & 0x3F));
    if ((at(0) & 0xF0) != 0xE0)
        return false;
    return sheet::isDirectionControl(((at(0) & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F));
}

} // namespace

std::string safeFileNamePart(std::string_view label, std::size_t maxBytes)
{
    constexpr std::string_view forbidden = "/\\<>:\"|?*";
    std::string part;
    bool leading = true;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // A direction control would show the rest of the name reversed or
        // moved: it goes as a whole. Each is three bytes, but ALM's two.
        const std::size_t width = label.substr(i).starts_with("\xD8\x9C") ? 2 : 3;
        if (i + width <= label.size() && directionControlAt(label.substr(i, width))) {
            part += '_';
            leading = false;
            i += width - 1;
            continue;
        }
        const char c = label[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool bad =
            byte < 0x20 || byte == 0x7F || forbidden.find(c) != std::string_view::npos || (leading && c == '.');
        leading = leading && c == '.';
        part += bad ? '_' : c;
    }
    // Windows drops trailing dots and blanks, which would merge names.
    for (std::size_t i = part.size(); i > 0 && (part[i - 1] == '.' || part[i - 1] == ' '); --i)
        part[i - 1] = '_';
    if (part.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // Never in the middle of a character: back to the start of one.
        while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80)
            --cut;
        part.resize(cut);
    }
    return part;
}

std::string sheetFileName(std::size_t line, std::string_view label, std::string_view extension)
{
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", line);
    const std::string part = safeFileNamePart(label);
    return std::string(number) + (part.empty() ? "" : "-" + part) + "." + std::string(extension);
}

std::string summarySheetFileName(std::string_view extension)
{
    return "0000-汇总." + std::string(extension);
}

} // namespace cli
