// SPDX-License-Identifier: MIT

#pragma once

#include "cli/language.h"

#include <string>

namespace cli {

inline constexpr std::string_view programName = "beam-opening-cli";

// The usage, in the system's language, ending with the accepted spellings
// of every column.
std::string helpText();

} // namespace cli
