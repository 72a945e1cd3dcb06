// SPDX-License-Identifier: MIT

#pragma once

#include "calc/user_error.h"

#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view programName = "beam-opening-cli";

// The usage text of --help in a language; its lists of inputs and results
// are those of the field table (calc/fields.h).
std::string helpText(calc::Language language);

} // namespace cli
