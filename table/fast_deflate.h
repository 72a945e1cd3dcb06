// SPDX-License-Identifier: MIT

#pragma once

// Raw deflate (RFC 1951), the compression of a zip entry, at a fast level:
// igzip's level 1 (ISA-L) compresses a sheet's XML about five times as fast
// as zlib's fastest level, to about the same size. The compressed bytes go
// to a sink as they come, in pieces of up to a quarter of a mebibyte; the
// CRC-32 and the length of what went in are counted for the entry's header.
//
// A stream ended with more to follow is left on a byte boundary without a
// final block: another stream's bytes may follow it in the same entry (a
// part whose start is known only once its rest has been compressed).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

struct isal_zstream;

namespace table {

class FastDeflate {
public:
    using Sink = std::function<void(std::string_view compressed)>;
    explicit FastDeflate(Sink sink);
    ~FastDeflate();
    FastDeflate(const FastDeflate &) = delete;
    FastDeflate &operator=(const FastDeflate &) = delete;

    // Throws what the sink throws, or OutputError if the compressor refuses
    // (which no input makes it do).
    void add(std::string_view bytes);
    enum class End { Final, MoreFollows };
    void end(End how);

    std::uint32_t crc() const { return crc32; }
    std::uint64_t size() const { return length; }

private:
    // Compresses what the stream holds; hands the output out when it is
    // full, and says whether it was.
    bool run();

    Sink sink;
    std::unique_ptr<isal_zstream> stream;
    std::vector<std::uint8_t> levelBuffer;
    std::vector<std::uint8_t> out;
    std::uint32_t crc32 = 0;
    std::uint64_t length = 0;
};

// The CRC-32 of a followed by b, from their own CRCs and b's length.
std::uint32_t joinedCrc(std::uint32_t a, std::uint32_t b, std::uint64_t lengthOfB);

} // namespace table
