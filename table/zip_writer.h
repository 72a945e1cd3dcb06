// SPDX-License-Identifier: MIT

#pragma once

// A zip written by libzip straight into an open file (an output's temporary
// file, or a device), its entries in the order given, every one dated the
// same fixed day, so that the same entries always give the same bytes.

#include "table/scratch_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// Held in memory; libzip compresses it.
struct ZipEntry {
    std::string name;
    std::string data;
};

// Compressed beforehand as raw deflate (table/fast_deflate.h): its
// compressed bytes are deflatedStart followed by all of deflatedRest.
struct DeflatedZipEntry {
    std::string name;
    std::string_view deflatedStart;
    ScratchFile *deflatedRest;
    std::uint64_t size; // uncompressed
    std::uint32_t crc;
};

// Writes the entries and then deflated into fd, from its start. False when
// anything failed, a write or a read of the scratch file: the file is then
// no zip to keep.
bool writeZip(int fd, const std::vector<ZipEntry> &entries, const DeflatedZipEntry &deflated);

} // namespace table
