// SPDX-License-Identifier: MIT

#include "cli/language.h"

#include <cstdlib>

namespace cli {

// Judges the locale name by its first two letters: LC_ALL=C with LANG=zh_CN.UTF-8 gives false, as
// LC_ALL decides.
bool systemLanguageIsChinese()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return std::string_view(value).starts_with("zh");
    }
    return false;
}

} // namespace cli
