// SPDX-License-Identifier: MIT

#pragma once

// The program speaks Chinese to a user whose system language is Chinese
// and English to everyone else: LC_ALL, else LC_MESSAGES, else LANG decides,
// the first of them that is set and not empty, as the C library takes them.

#include "calc/user_error.h"

#include <string_view>

namespace cli {

bool systemLanguageIsChinese();
inline calc::Language systemLanguage()
{
    return systemLanguageIsChinese() ? calc::Language::chinese : calc::Language::english;
}

} // namespace cli
