// SPDX-License-Identifier: MIT

#include "report/documents_apart.h"

#include <QTextDocument>
#include <QThread>

namespace report {

// Hands out document indexes under one mutex to the calling thread and to helper threads, each
// making documents until the counter reaches the end. The constructor returns once every helper
// has counted itself done. The helpers then sleep on the condition variable, still owning their
// documents, until the destructor sets the release flag and waits for them.
void DocumentsApart::makeOnThisThread(const Make &make, std::vector<std::unique_ptr<QTextDocument>> &kept)
{
    for (;;) {
        std::size_t index = 0;
        {
            const std::lock_guard lock(mutex);
            if (next == made.size())
                return;
            index = next++;
        }
        // Made outside the lock, so that layouts run in parallel; the lock guards just the counter
        // and the table of pointers.
        kept.push_back(make(index));
        const std::lock_guard lock(mutex);
        made[index] = kept.back().get();
    }
}

DocumentsApart::DocumentsApart(std::size_t count, int threadCount, const Make &make) : made(count)
{
    // Qt's own threads: a layout may start timers, which Qt allows only there.
    for (int thread = 1; thread < threadCount && std::size_t(thread) < count; ++thread) {
        threads.emplace_back(QThread::create([this, &make] {
            std::vector<std::unique_ptr<QTextDocument>> kept;
            makeOnThisThread(make, kept);
            std::unique_lock lock(mutex);
            ++threadsDone;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
            lock.unlock();
            kept.clear();
        }));
        threads.back()->start();
    }
    makeOnThisThread(make, keptHere);
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return threadsDone == threads.size(); });
}

DocumentsApart::~DocumentsApart()
{
    {
        const std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();
}

} // namespace report
