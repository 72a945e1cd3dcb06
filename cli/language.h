// SPDX-License-Identifier: MIT

#pragma once

// The program speaks Chinese to a user whose system language is Chinese
// and English to everyone else: LC_ALL, else LC_MESSAGES, else LANG decides,
// the first of them that is set and not empty, as the C library takes them.

#include <string_view>

namespace cli {

bool systemLanguageIsChinese();

// A text in both languages; the one for the system's language.
struct Bilingual {
    std::string_view chinese;
    std::string_view english;

    std::string_view forSystem() const { return systemLanguageIsChinese() ? chinese : english; }
};

} // namespace cli
