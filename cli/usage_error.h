// SPDX-License-Identifier: MIT

#pragma once

// A command line the program cannot follow, or a file it cannot read or
// write: the message, in the system's language, goes to standard error and
// the program ends with status 2.

#include "cli/language.h"

#include <stdexcept>
#include <string>

namespace cli {

inline constexpr int usageExitStatus = 2;

class UsageError : public std::runtime_error {
public:
    UsageError(const std::string &chinese, const std::string &english)
        : std::runtime_error(systemLanguageIsChinese() ? chinese : english)
    {
    }
};

} // namespace cli
