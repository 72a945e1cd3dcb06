// SPDX-License-Identifier: MIT

#include "cli/progress.h"

#include "cli/language.h"

#include <cstdio>
#include <string>

namespace cli {
namespace {
// Redraws one line on standard error in place: a carriage return goes back to its start, the new
// text covers the old and an escape sequence erases the rest. The destructor wipes the line only
// if update() drew one.
constexpr int barWidth = 30;
}

Progress::Progress(bool show, std::size_t total, std::function<std::size_t()> read)
    : enabled(show)
    , totalBytes(total)
    , bytesRead(std::move(read))
{
}

Progress::~Progress()
{
    if (shown)
        std::fputs("\r\033[K", stderr);
}

void Progress::update(std::size_t rows)
{
    if (!enabled)
        return;
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    // This also keeps seconds at 0.5 or more for the division below.
    if (seconds < 0.5 || now - lastDrawn < std::chrono::milliseconds(100))
        return;
    lastDrawn = now;
    shown = true;

    const bool chinese = systemLanguageIsChinese();
    const double rate = rows / seconds;
    std::string line = "\r";
    if (totalBytes > 0) {
        // Capped at 1: a larger share would make the count of dots negative, which converts to a
        // huge string length.
        const double done = std::min(1.0, static_cast<double>(bytesRead()) / static_cast<double>(totalBytes));
        const int filled = static_cast<int>(done * barWidth);
        line += '[' + std::string(filled, '#') + std::string(barWidth - filled, '.') + "] ";
        // A quarter read after 10 s leaves 10 * 0.75 / 0.25 = 30 s; with nothing read yet, 0
        // avoids dividing by zero.
        const double left = done > 0 ? seconds * (1 - done) / done : 0;
        char text[160];
        std::snprintf(text, sizeof text,
            chinese ? "%zu 行  %.0f 行/秒  剩余 %.0f 秒" : "%zu rows  %.0f rows/s  %.0f s left", rows, rate, left);
        line += text;
    } else {
        char text[120];
        std::snprintf(text, sizeof text, chinese ? "%zu 行  %.0f 行/秒" : "%zu rows  %.0f rows/s", rows, rate);
        line += text;
    }
    line += "\033[K";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace cli
