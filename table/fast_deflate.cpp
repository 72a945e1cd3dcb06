// SPDX-License-Identifier: MIT

#include "table/fast_deflate.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include "table/table_error.h"

namespace table {
namespace {

constexpr std::size_t outputPiece = 256 * 1024;
// igzip takes at most 4 GiB less one byte a call.
constexpr std::size_t largestCall = std::size_t{1} << 30;

} // namespace

FastDeflate::FastDeflate(Sink bytesOut)
    : sink(std::move(bytesOut))
    , stream(std::make_unique<isal_zstream>())
    , levelBuffer(ISAL_DEF_LVL1_DEFAULT)
    , out(outputPiece)
{
    isal_deflate_init(stream.get());
    stream->level = 1;
    stream->level_buf = levelBuffer.data();
    stream->level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
    stream->gzip_flag = IGZIP_DEFLATE;
    stream->next_out = out.data();
    stream->avail_out = static_cast<std::uint32_t>(out.size());
}

FastDeflate::~FastDeflate() = default;

bool FastDeflate::run()
{
    if (isal_deflate(stream.get()) != COMP_OK)
        throw OutputError("压缩失败", "the compression failed");
    if (stream->avail_out > 0)
        return false;
    sink(std::string_view(reinterpret_cast<const char *>(out.data()), out.size()));
    stream->next_out = out.data();
    stream->avail_out = static_cast<std::uint32_t>(out.size());
    return true;
}

void FastDeflate::add(std::string_view bytes)
{
    crc32 = crc32_gzip_refl(crc32, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    length += bytes.size();
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), largestCall);
        // igzip reads the input but does not write it.
        stream->next_in = reinterpret_cast<std::uint8_t *>(const_cast<char *>(bytes.data()));
        stream->avail_in = static_cast<std::uint32_t>(piece);
        while (stream->avail_in > 0)
            run();
        bytes.remove_prefix(piece);
    }
}

void FastDeflate::end(End how)
{
    stream->avail_in = 0;
    if (how == End::Final) {
        stream->end_of_stream = 1;
        do
            run();
        while (stream->internal_state.state != ZSTATE_END);
    } else {
        // An empty stored block ends the output on a byte boundary once all
        // the input is out: the first call that leaves room in the output
        // has written it.
        stream->flush = SYNC_FLUSH;
        while (run()) {}
    }
    const std::size_t held = out.size() - stream->avail_out;
    if (held > 0)
        sink(std::string_view(reinterpret_cast<const char *>(out.data()), held));
    stream->next_out = out.data();
    stream->avail_out = static_cast<std::uint32_t>(out.size());
}

std::uint32_t joinedCrc(std::uint32_t a, std::uint32_t b, std::uint64_t lengthOfB)
{
    return static_cast<std::uint32_t>(crc32_combine64(a, b, static_cast<z_off64_t>(lengthOfB)));
}

} // namespace table
