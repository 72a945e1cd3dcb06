// SPDX-License-Identifier: MIT

#include "cli/interruption.h"

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {
namespace {

std::mutex pathsLock;
std::vector<std::string> paths;

sigset_t stoppingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

// Removes a file, or a folder with the files in it. A writer may still be
// making a file in the folder: it is emptied until it can go.
void removePath(const std::string &path)
{
    if (::unlink(path.c_str()) == 0)
        return;
    for (int attempt = 0; attempt < 100 && ::rmdir(path.c_str()) != 0; ++attempt) {
        DIR *folder = ::opendir(path.c_str());
        if (!folder)
            return;
        while (const dirent *entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                ::unlink((path + "/" + name).c_str());
        }
        ::closedir(folder);
    }
}

[[noreturn]] void removeAndStop(int signal)
{
    {
        // Held to the end: nothing is added once the removing has begun.
        pathsLock.lock();
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            removePath(*path);
    }
    // End as the signal ends a program, for the shell's sake (status 128+N).
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace

void watchForInterruption()
{
    // A limit on the size of files (ulimit -f) makes a write beyond it fail,
    // which is told as any failed write is, rather than end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const sigset_t set = stoppingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {}
        removeAndStop(signal);
    }).detach();
}

void removeWhenInterrupted(const std::string &path)
{
    const std::lock_guard lock(pathsLock);
    paths.push_back(path);
}

void forgetWhenInterrupted(const std::string &path)
{
    const std::lock_guard lock(pathsLock);
    std::erase(paths, path);
}

} // namespace cli
