// SPDX-License-Identifier: MIT

#pragma once

// The encodings a table of openings comes in: UTF-8, with or without the
// byte order mark that spreadsheets put in front, and GB18030, which a
// spreadsheet on a Chinese desktop saves by default. Every text inside the
// program is UTF-8.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace table {

enum class Encoding { Utf8, Gb18030 };

inline constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view bytes);

// The encoding of a text judged from a part of it, which may end inside a
// character: UTF-8 when the part is valid UTF-8 (plain ASCII included) or
// nearly so, otherwise GB18030.
Encoding guessEncoding(std::string_view sample);

// Text with every byte sequence that is not UTF-8 replaced by U+FFFD, so that
// a row that cannot be read still shows what it holds.
std::string replaceInvalidUtf8(std::string_view bytes);

// GB18030 to UTF-8 through the C library's iconv, the characters beyond the
// Basic Multilingual Plane by their arithmetic.
class Gb18030Decoder {
public:
    Gb18030Decoder();
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder &) = delete;
    Gb18030Decoder &operator=(const Gb18030Decoder &) = delete;

    // The UTF-8 text, or nullopt when bytes hold a sequence that is not GB18030.
    std::optional<std::string> decode(std::string_view bytes);

    // Every undecodable byte replaced by U+FFFD.
    std::string decodeReplacing(std::string_view bytes);

private:
    // Appends the UTF-8 of bytes as iconv converts them; false when they
    // hold a sequence that is not GB18030.
    bool convert(std::string_view bytes, std::string &text);

    void *converter;
};

} // namespace table
