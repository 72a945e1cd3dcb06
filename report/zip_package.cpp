// SPDX-License-Identifier: MIT

#include "report/zip_package.h"

#include <zip.h>

#include <memory>

namespace report {
namespace {

// 1 January 1980, 00:00, the first day a zip entry can carry, in the
// entry's own date format; being no local time, it needs no time zone.
constexpr zip_uint16_t fixedDosTime = 0;
constexpr zip_uint16_t fixedDosDate = (0 << 9) | (1 << 5) | 1;

struct SourceRelease {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceRelease>;

bool addPart(zip_t *archive, const PackagePart &part)
{
    // The data stays the caller's until the archive is closed.
    zip_source_t *data = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
    if (!data)
        return false;
    const zip_int64_t index = zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(data);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    return zip_set_file_compression(archive, entry, part.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0 &&
           zip_file_set_dostime(archive, entry, fixedDosTime, fixedDosDate, 0) == 0;
}

std::optional<std::string> contentsOf(zip_source_t *source)
{
    zip_stat_t stat;
    if (zip_source_open(source) != 0)
        return std::nullopt;
    std::string bytes;
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        bytes.resize(stat.size);
        if (zip_source_read(source, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
    }
    zip_source_close(source);
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<std::string> zipPackage(const std::vector<PackagePart> &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    const Source memory(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!memory)
        return std::nullopt;
    // Kept past the archive's close, which writes the zip into it.
    zip_source_keep(memory.get());
    zip_error_init(&error);
    zip_t *archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(memory.get()); // the reference the archive did not take
        return std::nullopt;
    }
    for (const PackagePart &part : parts) {
        if (!addPart(archive, part)) {
            zip_discard(archive);
            return std::nullopt;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return std::nullopt;
    }
    return contentsOf(memory.get());
}

} // namespace report
