// SPDX-License-Identifier: MIT

#pragma once

// The command-line program's threads for the shares of a table: the first
// job on the calling thread, every other on a thread of its own.

#include <cstddef>
#include <functional>

void runJobsOnThreads(std::size_t count, const std::function<void(std::size_t job)> &job);
