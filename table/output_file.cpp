// SPDX-License-Identifier: MIT

#include "table/output_file.h"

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

[[noreturn]] void fail(const std::string &what, int cause = errno)
{
    throw std::system_error(cause, std::generic_category(), what);
}

// The file a name stands for: the name itself, or where its chain of
// symbolic links ends (a name that does not exist yet included).
std::string followLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> link(static_cast<std::size_t>(info.st_size) + 256);
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return path;
        std::string pointed(link.data(), static_cast<std::size_t>(length));
        if (!pointed.starts_with('/')) {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos)
                pointed = path.substr(0, slash + 1) + pointed;
        }
        path = std::move(pointed);
    }
    return path; // a loop: the name itself, replaced as it is
}

} // namespace

OutputFile::OutputFile(std::string path) : shown(std::move(path)), target(followLinks(shown))
{
    const std::string &file = target;
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        fail(shown, EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            fail(shown);
        written = file;
        inPlace = true;
        return;
    }
    // mkstemp opens with O_EXCL: a name that exists, a symbolic link
    // included, is never written through.
    std::vector<char> name(file.begin(), file.end());
    const std::string suffix = ".tmp-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    fd = ::mkstemp(name.data());
    if (fd < 0)
        fail(shown);
    written = name.data();
    if (exists) {
        // The replaced file's mode and owner; an owner can be given only by
        // the superuser, for anyone else the file stays theirs.
        ::fchmod(fd, existing.st_mode & 07777);
        if (::geteuid() == 0 && ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            ::fchmod(fd, existing.st_mode & 0777);
    } else {
        // mkstemp gives 0600; a table is an ordinary file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

OutputFile::~OutputFile()
{
    if (fd >= 0)
        ::close(fd);
    if (!committed && !inPlace)
        ::unlink(written.c_str());
}

void OutputFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(shown);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void OutputFile::commit()
{
    if (fd >= 0) {
        // A device or a FIFO has nothing to flush to a disk.
        if (!inPlace && ::fsync(fd) != 0)
            fail(shown);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            fail(shown);
    }
    if (!inPlace && std::rename(written.c_str(), target.c_str()) != 0)
        fail(shown);
    committed = true;
}

} // namespace table
