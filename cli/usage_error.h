// SPDX-License-Identifier: MIT

#pragma once

// A command line the program cannot follow: the message, in the system's
// language, goes to standard error and the program ends with status 2, as
// for every other error the user is told (calc::UserError).

#include "calc/user_error.h"

#include <string>

namespace cli {

inline constexpr int usageExitStatus = 2;

class UsageError : public calc::UserError {
public:
    UsageError(const std::string &chinese,
        std::string english,
        calc::ErrorCode code = calc::ErrorCode::commandLine,
        std::string file = {})
        : UserError(code, chinese, std::move(english), std::move(file))
    {
    }
};

} // namespace cli
