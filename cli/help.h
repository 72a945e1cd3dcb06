// SPDX-License-Identifier: MIT

#pragma once

#include "cli/language.h"

namespace cli {

inline constexpr std::string_view programName = "beam-opening-cli";

extern const Bilingual helpText;

} // namespace cli
