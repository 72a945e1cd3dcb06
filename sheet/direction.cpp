// SPDX-License-Identifier: MIT

#include "sheet/direction.h"

namespace sheet {
namespace {

constexpr std::string_view firstStrongIsolate = "\xE2\x81\xA8";    // U+2068
constexpr std::string_view popDirectionalIsolate = "\xE2\x81\xA9"; // U+2069

// The code point at i, moving i past it; a byte that starts no valid
// sequence counts as itself.
char32_t next(std::string_view text, std::size_t &i)
{
    // Reads 0 past the end, so a sequence cut short by the end of the text never reads outside it.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(k < text.size() ? text[k] : 0); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
        ++i;
        return lead;
    }
    // The mask keeps the lead's payload bits. For D7 90 it is 0x1F: 0x17 shifted by 6, with 0x10
    // added, gives U+05D0, a Hebrew letter.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (byte(i + k) & 0x3F);
    // May step past the end after a cut sequence; the caller's loop tests i < size, so it simply
    // stops.
    i += length;
    return code;
}

// Whole ranges, not letters alone: U+FEFF counts too. A needless match costs only an isolate.
bool isRightToLeft(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

} // namespace

bool isDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool affectsDirection(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next(utf8, i);
        if (isRightToLeft(c) || isDirectionControl(c))
            return true;
    }
    return false;
}

// Not to be applied twice: the added isolates are direction controls themselves, so a second call
// would wrap the text again.
std::string isolated(std::string_view utf8)
{
    if (!affectsDirection(utf8))
        return std::string(utf8);
    std::string out(firstStrongIsolate);
    out += utf8;
    out += popDirectionalIsolate;
    return out;
}

} // namespace sheet
