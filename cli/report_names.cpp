// SPDX-License-Identifier: MIT

#include "cli/report_names.h"

#include <cstdio>

namespace cli {

std::string safeFileNamePart(std::string_view label, std::size_t maxBytes)
{
    constexpr std::string_view forbidden = "/\\<>:\"|?*";
    std::string part;
    bool leading = true;
    for (char c : label) {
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
