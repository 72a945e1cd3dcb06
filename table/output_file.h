// SPDX-License-Identifier: MIT

#pragma once

// The file a table is written to. A regular file (or a name not yet taken)
// appears under its name only once it is complete: it is written as a new
// temporary file beside it, in the same folder, with the mode (and, for the
// superuser, the owner) of the file it replaces, and renamed into place by
// commit(). Destroyed without commit(), it removes the temporary file, so a
// failed write leaves nothing behind and never a part. A symbolic link is
// followed: the file it points to is replaced, the link stays.
//
// A name that is not a regular file (a device such as /dev/null or
// /dev/stdout, a FIFO) cannot be replaced without breaking what it is: the
// bytes are written into it directly.

#include <string>
#include <string_view>

namespace table {

class OutputFile {
public:
    // Throws std::system_error when the file cannot be made or opened.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Throws std::system_error on a failed write.
    void write(std::string_view bytes);

    // The name the bytes go to: the temporary file, or the special file
    // itself.
    const std::string &writtenPath() const { return written; }
    // Whether writtenPath() is a temporary file, to be removed if the
    // program is stopped before commit().
    bool isTemporary() const { return !inPlace; }
    // The open file, for a writer that also seeks in it (a zip completes
    // each entry's header once its data is written).
    int descriptor() const { return fd; }

    // Flushes, closes and puts the file in place. Throws std::system_error.
    void commit();

private:
    std::string shown;  // as the user named it, for messages
    std::string target; // where its links lead
    std::string written;
    bool inPlace = false;
    int fd = -1;
    bool committed = false;
};

} // namespace table
