// SPDX-License-Identifier: MIT

#pragma once

// A progress line on standard error for a long table: a bar (when the size
// of the input is known), the rows done, the rate and the time left. It
// shows only when standard error is a terminal, and only once a run has
// taken half a second, so a small table or a pipe sees nothing; it is
// redrawn at most ten times a second and wiped at the end.

#include <chrono>
#include <cstddef>
#include <functional>

namespace cli {

class Progress {
public:
    // totalBytes 0: the size of the input is not known (a pipe).
    Progress(bool enabled, std::size_t totalBytes, std::function<std::size_t()> bytesRead);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void update(std::size_t rows);

private:
    using Clock = std::chrono::steady_clock;
    bool enabled;
    bool shown = false;
    std::size_t totalBytes;
    std::function<std::size_t()> bytesRead;
    Clock::time_point start = Clock::now();
    Clock::time_point lastDrawn = start;
};

} // namespace cli
