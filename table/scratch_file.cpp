// SPDX-License-Identifier: MIT

#include "table/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace table {
namespace {

// Bytes pass through an unnamed temporary file with one shared offset: write() moves it on,
// rewind() puts it back to the start, and read() goes on from there until it gives 0. Without the
// rewind, reading would begin where writing stopped. fail() takes its code from errno, so it must
// run before another call can change it.
[[noreturn]] void fail(const char *what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

ScratchFile::ScratchFile(const std::string &folder)
{
    const std::string pattern = folder + "/.beam-opening-cli-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkostemp() fills in the X's in place, so it needs a writable, terminated copy.
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), folder);
    // Open, it keeps its bytes; unnamed, it goes when it is closed.
    ::unlink(name.data());
}

ScratchFile::~ScratchFile()
{
    if (fd >= 0)
        ::close(fd);
}

void ScratchFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write");
        }
        // Of 10 bytes with 4 taken, 6 stay for the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written += static_cast<std::uint64_t>(n);
    }
}

void ScratchFile::rewind()
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        fail("lseek");
}

std::size_t ScratchFile::read(char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, capacity);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            fail("read");
    }
}

} // namespace table
