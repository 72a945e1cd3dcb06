// SPDX-License-Identifier: MIT

#include "table/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace table {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence that starts at bytes[i], 0 when none does;
// cut is set when the text ends inside an otherwise valid sequence.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i, bool &cut)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) {
            cut = true;
            return 0;
        }
        const unsigned char next = byte(i + k);
        if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
            return 0;
    }
    return length;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII, most of a table, eight bytes at a time.
        if (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Most Chinese characters: three bytes led by E1 to EC, EE or EF,
        // whose second byte, like the third, may be any of 80 to BF.
        const bool unrestrictedLead = (lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF;
        if (unrestrictedLead && i + 2 < bytes.size() && (byte(i + 1) & 0xC0) == 0x80 && (byte(i + 2) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        bool cut = false;
        const std::size_t length = utf8SequenceAt(bytes, i, cut);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

Encoding guessEncoding(std::string_view sample)
{
    // Chinese in GB18030 forms a valid UTF-8 sequence only now and then (a
    // pair such as D6 D0, 中); UTF-8 with a stray bad byte forms mostly valid
    // ones. A text counts as UTF-8 while its valid sequences beyond ASCII
    // outnumber its bad bytes twice over.
    std::size_t valid = 0, invalid = 0;
    for (std::size_t i = 0; i < sample.size();) {
        bool cut = false;
        const std::size_t length = utf8SequenceAt(sample, i, cut);
        if (cut)
            break;
        if (length == 0) {
            ++invalid;
            ++i;
        } else {
            valid += length > 1;
            i += length;
        }
    }
    return invalid == 0 || valid >= 2 * invalid ? Encoding::Utf8 : Encoding::Gb18030;
}

std::string replaceInvalidUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        bool cut = false;
        const std::size_t length = utf8SequenceAt(bytes, i, cut);
        if (length == 0) {
            text += replacementCharacter;
            ++i;
        } else {
            text += bytes.substr(i, length);
            i += length;
        }
    }
    return text;
}

Gb18030Decoder::Gb18030Decoder() : converter(iconv_open("UTF-8", "GB18030"))
{
    if (converter == reinterpret_cast<void *>(-1))
        throw std::runtime_error("iconv cannot convert GB18030 to UTF-8");
}

Gb18030Decoder::~Gb18030Decoder()
{
    iconv_close(static_cast<iconv_t>(converter));
}

namespace {

// A four-byte GB18030 sequence from 90 30 81 30 on counts the characters
// beyond the Basic Multilingual Plane in order, from U+10000: the code point
// is plain arithmetic, which is done here because not every C library's iconv
// does it right (musl's, in the WebAssembly build, does not). Returns 0 when
// the bytes at i are no such sequence.
char32_t supplementaryAt(std::string_view bytes, std::size_t i)
{
    if (i + 4 > bytes.size())
        return 0;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    if (b(0) < 0x90 || b(0) > 0xE3 || b(1) < 0x30 || b(1) > 0x39 || b(2) < 0x81 || b(2) > 0xFE || b(3) < 0x30 ||
        b(3) > 0x39)
        return 0;
    const char32_t index =
        ((static_cast<char32_t>(b(0) - 0x90) * 10 + (b(1) - 0x30)) * 126 + (b(2) - 0x81)) * 10 + (b(3) - 0x30);
    return 0x10000 + index;
}

// The length of the GB18030 character that starts at i, by its first bytes
// alone, so that a scan keeps to the characters' boundaries.
std::size_t characterLengthAt(std::string_view bytes, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead > 0xFE || i + 1 >= bytes.size())
        return 1;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

void appendUtf8(std::string &text, char32_t c)
{
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

bool Gb18030Decoder::convert(std::string_view bytes, std::string &text)
{
    // Each GB18030 character becomes at most four bytes of UTF-8.
    const std::size_t start = text.size();
    text.resize(start + bytes.size() * 2 + 4);
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *out = text.data() + start;
    std::size_t outLeft = text.size() - start;
    iconv(static_cast<iconv_t>(converter), nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(static_cast<iconv_t>(converter), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno != E2BIG)
            return false; // EILSEQ or EINVAL: no GB18030 character there
        const std::size_t used = static_cast<std::size_t>(out - text.data());
        text.resize(text.size() * 2);
        out = text.data() + used;
        outLeft = text.size() - used;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return true;
}

std::optional<std::string> Gb18030Decoder::decode(std::string_view bytes)
{
    std::string text;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t supplementary = supplementaryAt(bytes, i);
        if (supplementary == 0) {
            i += characterLengthAt(bytes, i);
            continue;
        }
        if (supplementary > 0x10FFFF || !convert(bytes.substr(runStart, i - runStart), text))
            return std::nullopt;
        appendUtf8(text, supplementary);
        i += 4;
        runStart = i;
    }
    if (!convert(bytes.substr(runStart), text))
        return std::nullopt;
    return text;
}

std::string Gb18030Decoder::decodeReplacing(std::string_view bytes)
{
    if (auto text = decode(bytes))
        return *text;
    // Character by character: one byte that starts nothing readable becomes
    // U+FFFD and decoding goes on after it.
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        bool decoded = false;
        for (std::size_t length = 1; length <= 4 && i + length <= bytes.size(); ++length) {
            if (auto character = decode(bytes.substr(i, length))) {
                text += *character;
                i += length;
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            text += replacementCharacter;
            ++i;
        }
    }
    return text;
}

} // namespace table
