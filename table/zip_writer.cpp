// SPDX-License-Identifier: MIT

#include "table/zip_writer.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace table {
namespace {

// 1 January 1980, 00:00, the first day a zip entry can carry, in the
// entry's own date format; being no local time, it needs no time zone.
constexpr zip_uint16_t fixedDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5, the day at bit 0, so 0, 1 and 1 pack to 33.
constexpr zip_uint16_t fixedDosDate = (0 << 9) | (1 << 5) | 1;

// The archive libzip writes: the bytes go into the file as libzip hands
// them over, and it seeks back to complete an entry's header. The offsets
// are counted here, so that a device whose position stays 0 (/dev/null)
// takes the whole zip as well.
struct FileTarget {
    // Borrowed from writeZip's caller and left open. Seeks go to absolute offsets, so the zip has
    // to begin at the descriptor's offset 0.
    int fd;
    zip_uint64_t position = 0;
    // The furthest byte written, which seeks relative to the end count from. Completing an earlier
    // header moves position back but leaves this alone.
    zip_uint64_t end = 0;
    zip_error_t error{};
};

// Reads errno, so it has to run straight after the call that failed. Its -1 is what the callback
// returns to libzip, which then asks for the stored error through ZIP_SOURCE_ERROR.
zip_int64_t failed(zip_error_t &error, int code)
{
    zip_error_set(&error, code, errno);
    return -1;
}

zip_int64_t targetCommand(void *userdata, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto &target = *static_cast<FileTarget *>(userdata);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
            ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
            ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    // Before it is written the archive is empty: there is nothing to read.
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE;
        stat->size = 0;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_WRITE: {
        const char *bytes = static_cast<const char *>(data);
        zip_uint64_t left = length;
        // write() may take fewer bytes than asked, or be interrupted by a signal before it takes
        // any, so the loop goes on until the whole block is out.
        while (left > 0) {
            const ssize_t n = ::write(target.fd, bytes, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return failed(target.error, ZIP_ER_WRITE);
            bytes += n;
            left -= static_cast<zip_uint64_t>(n);
        }
        target.position += length;
        // Writing 4 bytes at position 10 of a 100-byte archive gives position 14 and leaves end at
        // 100.
        target.end = std::max(target.end, target.position);
        return static_cast<zip_int64_t>(length);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        // On an invalid request this sets target.error itself, so the branch below returns -1
        // without calling failed(), which would overwrite it with an unrelated errno.
        const zip_int64_t to = zip_source_seek_compute_offset(target.position, target.end, data, length, &target.error);
        if (to < 0)
            return -1;
        // Only a negative result counts as failure: the offset returned is not compared with the
        // one asked for, since a device may answer 0.
        if (::lseek(target.fd, to, SEEK_SET) < 0)
            return failed(target.error, ZIP_ER_SEEK);
        target.position = static_cast<zip_uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(target.position);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&target.error, data, length);
    default: // open, read, close, seek, tell, begin, commit and roll back, remove, free
        // Commit and roll back have nothing to do, as the bytes are already in the file. Free has
        // nothing to release, as the target lives on writeZip's stack.
        return 0;
    }
}

// The deflated entry, read as it is: libzip copies data whose method the
// stat gives instead of compressing it.
struct DeflatedSource {
    const DeflatedZipEntry &entry;
    // How many bytes of deflatedStart have been handed over; once it reaches their size, reads go
    // on to deflatedRest.
    std::size_t startRead = 0;
    zip_error_t error{};
};

zip_int64_t deflatedCommand(void *userdata, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto &source = *static_cast<DeflatedSource *>(userdata);
    const DeflatedZipEntry &entry = source.entry;
    try {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
        case ZIP_SOURCE_OPEN:
            // Both pieces go back to their beginning, so that each opening gives the entry from
            // its first byte.
            source.startRead = 0;
            entry.deflatedRest->rewind();
            return 0;
        case ZIP_SOURCE_READ: {
            char *buffer = static_cast<char *>(data);
            if (source.startRead < entry.deflatedStart.size()) {
                // A read stops at the seam between the pieces: with a start of 300 bytes and a
                // buffer of 8192, the first read gives 300 and the next begins the rest. A short
                // count is no end to libzip; only 0 is.
                const std::size_t n = std::min<std::size_t>(length, entry.deflatedStart.size() - source.startRead);
                std::memcpy(buffer, entry.deflatedStart.data() + source.startRead, n);
                source.startRead += n;
                return static_cast<zip_int64_t>(n);
            }
            return static_cast<zip_int64_t>(entry.deflatedRest->read(buffer, length));
        }
        case ZIP_SOURCE_STAT: {
            auto *stat = static_cast<zip_stat_t *>(data);
            zip_stat_init(stat);
            stat->valid =
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
            // The size and the CRC describe the data before compression; comp_size is the length
            // of both compressed pieces together.
            stat->size = entry.size;
            stat->comp_size = entry.deflatedStart.size() + entry.deflatedRest->size();
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->encryption_method = ZIP_EM_NONE;
            stat->crc = entry.crc;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source.error, data, length);
        default: // close, free
            return 0;
        }
    } catch (const std::system_error &error) {
        // The scratch file reports failures by exception, while libzip is C and expects a code and
        // -1, so the exception is turned into an error here.
        zip_error_set(&source.error, ZIP_ER_READ, error.code().value());
        return -1;
    }
}

// Takes the result of zip_file_add as it comes: a negative index gives false, so callers need no
// separate return for a failed addition. Without the fixed date the entry would carry the time of
// writing and the bytes would differ between runs.
bool dated(zip_t *archive, zip_int64_t index)
{
    return index >= 0 &&
           zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), fixedDosTime, fixedDosDate, 0) == 0;
}

bool addEntries(zip_t *archive, const std::vector<ZipEntry> &entries, DeflatedSource &deflated)
{
    for (const ZipEntry &entry : entries) {
        // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees
        // it, so entries must stay unchanged until zip_close has read them.
        zip_source_t *data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        if (!data)
            return false;
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        // A successful addition hands the source to the archive; only after a failed one is it
        // still ours to free.
        if (index < 0)
            zip_source_free(data);
        if (!dated(archive, index))
            return false;
    }
    zip_source_t *data = zip_source_function(archive, deflatedCommand, &deflated);
    if (!data)
        return false;
    const zip_int64_t index = zip_file_add(archive, deflated.entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0)
        zip_source_free(data);
    return dated(archive, index);
}

} // namespace

// Adding entries only registers their sources. The work happens in zip_close, which pulls data
// through deflatedCommand and pushes the archive through targetCommand, so target and source must
// outlive it.
bool writeZip(int fd, const std::vector<ZipEntry> &entries, const DeflatedZipEntry &deflated)
{
    FileTarget target{fd};
    DeflatedSource source{deflated};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *file = zip_source_function_create(targetCommand, &target, &error);
    // Truncating makes libzip start from an empty archive instead of looking for one in the
    // target.
    zip_t *archive = file ? zip_open_from_source(file, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // The archive owns the source only once it has opened; until then it is freed here, and a
        // null one is ignored.
        zip_source_free(file);
        return false;
    }
    // A successful zip_close frees the archive, but a failed one leaves it allocated, so it is
    // discarded on either failure and must not be touched after success.
    if (!addEntries(archive, entries, source) || zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace table
