// SPDX-License-Identifier: MIT

// Starts a program for the start-up benchmark: prints the monotonic clock
// and becomes the program (same process, so the peak memory measured around
// it is the program's).
//   startup_clock PROGRAM [ARGUMENTS...]    prints "exec <nanoseconds>"

#include <chrono>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_clock PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("exec %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
