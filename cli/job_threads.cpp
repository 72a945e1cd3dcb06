// SPDX-License-Identifier: MIT

#include "cli/job_threads.h"

#include <thread>
#include <vector>

void runJobsOnThreads(std::size_t count, const std::function<void(std::size_t job)> &job)
{
    if (count == 0)
        return;
    std::vector<std::jthread> threads;
    threads.reserve(count - 1);
    for (std::size_t k = 1; k < count; ++k)
        threads.emplace_back([&job, k] { job(k); });
    job(0);
    // The threads join as they go out of scope.
}
