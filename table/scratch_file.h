// SPDX-License-Identifier: MIT

#pragma once

// A file for bytes that wait until the end of a run, too many to hold in
// memory: made in a given folder (an output's, so that a full disk shows
// while the bytes are written, not later) and given no name there from the
// moment it is open, so that nothing of it is left however the program
// ends. Written from the start, then read back from the start.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace table {

class ScratchFile {
public:
    // Throws std::system_error when the file cannot be made.
    explicit ScratchFile(const std::string &folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // Throws std::system_error on a failed or short write.
    void write(std::string_view bytes);
    std::uint64_t size() const { return written; }

    // To the start, for read(). Throws std::system_error.
    void rewind();
    // Up to capacity bytes into buffer; 0 at the end. Throws std::system_error.
    std::size_t read(char *buffer, std::size_t capacity);

private:
    int fd = -1;
    std::uint64_t written = 0;
};

} // namespace table
