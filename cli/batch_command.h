// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>

namespace cli {

// Exit statuses of batch, worst first: some row could not be read, some
// row warned, every row computed without warning.
inline constexpr int unreadableRowStatus = 3;
inline constexpr int warnedRowStatus = 1;

// beam-opening-cli batch IN [-o OUT] [options]. Throws calc::UserError.
int batchCommand(std::span<const std::string_view> arguments);

} // namespace cli
