// SPDX-License-Identifier: MIT

#include "table/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace table {
namespace {

// Writes under a temporary name and gives the file its real name only in commit(). Two members
// carry the state: fd is -1 once closed, and the destructor removes the temporary file unless
// committed is set. fail() reads errno, so it must be called before anything else can change it.
[[noreturn]] void fail(const std::string &what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

AtomicFile::AtomicFile(std::string path) : target(std::move(path))
{
    // mkstemp opens with O_EXCL: a name that exists, a symbolic link
    // included, is never written through.
    std::vector<char> name(target.begin(), target.end());
    // mkstemp replaces the X's in place, so it needs a writable, zero-terminated copy of the name.
    const std::string suffix = ".tmp-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    fd = ::mkstemp(name.data());
    if (fd < 0)
        fail(target);
    temporary = name.data();
    // mkstemp gives 0600; a table is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

AtomicFile::~AtomicFile()
{
    if (fd >= 0)
        ::close(fd);
    if (!committed)
        ::unlink(temporary.c_str());
}

void AtomicFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(target);
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the loop sends the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::closeForOthers()
{
    if (fd >= 0 && ::close(fd) != 0) {
        fd = -1;
        fail(target);
    }
    fd = -1;
}

void AtomicFile::commit()
{
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            fail(target);
        const int closed = ::close(fd);
        // Cleared before the check, so that the destructor does not close the descriptor again
        // when fail() throws.
        fd = -1;
        if (closed != 0)
            fail(target);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        fail(target);
    committed = true;
}

} // namespace table
