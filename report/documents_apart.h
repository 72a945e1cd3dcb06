// SPDX-License-Identifier: MIT

#pragma once

// Documents made and laid out side by side on threads of their own, then
// read and painted on the thread that asked for them. Each document stays
// with the thread that made it until all are done with: Qt keeps the faces
// and glyphs that a layout uses in the thread that laid it out, and frees
// them when that thread ends, so the threads wait, idle, and delete their
// documents themselves at the end.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QTextDocument;
class QThread;

namespace report {

class DocumentsApart {
public:
    using Make = std::function<std::unique_ptr<QTextDocument>(std::size_t index)>;

    // Makes `count` documents, each by make(index), on up to `threads`
    // threads, this one among them; returns when all are made.
    DocumentsApart(std::size_t count, int threads, const Make &make);
    ~DocumentsApart();
    DocumentsApart(const DocumentsApart &) = delete;
    DocumentsApart &operator=(const DocumentsApart &) = delete;

    const std::vector<const QTextDocument *> &documents() const { return made; }

private:
    void makeOnThisThread(const Make &make, std::vector<std::unique_ptr<QTextDocument>> &kept);

    std::vector<const QTextDocument *> made;
    std::size_t next = 0;
    std::vector<std::unique_ptr<QTextDocument>> keptHere;
    std::vector<std::unique_ptr<QThread>> threads;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t threadsDone = 0;
    bool released = false;
};

} // namespace report
