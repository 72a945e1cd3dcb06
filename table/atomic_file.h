// SPDX-License-Identifier: MIT

#pragma once

// A file that appears under its name only once it is complete: it is written
// as a new temporary file beside the target, in the same folder, and renamed
// into place by commit(). Destroyed without commit(), it removes the
// temporary file, so a failed write leaves nothing behind and never a part.

#include <string>
#include <string_view>

namespace table {

class AtomicFile {
public:
    // Throws std::system_error when the temporary file cannot be made.
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Throws std::system_error on a failed write.
    void write(std::string_view bytes);

    // The temporary file's name, for a writer that opens files by name; it
    // must have been closed here first (closeForOthers()).
    const std::string &temporaryPath() const { return temporary; }
    void closeForOthers();

    // Flushes, closes and renames into place. Throws std::system_error.
    void commit();

private:
    std::string target;
    std::string temporary;
    int fd = -1;
    bool committed = false;
};

} // namespace table
