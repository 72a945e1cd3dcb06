// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cli {

// beam-opening-cli calc [name=value ...]: one run with the inputs named,
// the start-up texts for the others. Prints the seven result fields as
// "name=text" lines, then "warning=text" when the run warns; gives 0 for
// results and 1 for a warning. Throws calc::UserError.
int calcCommand(std::span<const std::string_view> arguments, std::ostream &out);

} // namespace cli
