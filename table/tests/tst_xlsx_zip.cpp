// SPDX-License-Identifier: MIT

// The sheet's compressed XML and the zip around it: a start compressed after
// the rest comes out of any inflater as the two texts in order, with the CRC
// of the whole, whatever their sizes; the zip holds the parts as given, and a
// file that takes no bytes is reported, never passed off as written.

#include "table/fast_deflate.h"
#include "table/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <string>

namespace table {
namespace {

std::string deflated(std::string_view text, FastDeflate::End end, std::uint32_t &crc, std::uint64_t &size)
{
    std::string out;
    FastDeflate deflate([&out](std::string_view bytes) { out += bytes; });
    // In pieces of unequal sizes, as the rows come.
    for (std::size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece * 3 + 1)
        deflate.add(text.substr(at, piece));
    deflate.end(end);
    crc = deflate.crc();
    size = deflate.size();
    return out;
}

std::string inflated(const std::string &raw)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
    std::string out(1 << 16, '\0');
    std::size_t produced = 0;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == out.size())
            out.resize(out.size() * 2);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
    }
    EXPECT_EQ(status, Z_STREAM_END) << "the stream has no final block, or a broken one";
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the final block";
    inflateEnd(&stream);
    out.resize(produced);
    return out;
}

std::string sheetLike(std::size_t bytes)
{
    std::string text;
    for (std::size_t row = 0; text.size() < bytes; ++row)
        text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                "\" t=\"inlineStr\"><is><t>无需配筋</t></is></c></row>";
    text.resize(bytes);
    return text;
}

std::string noise(std::size_t bytes)
{
    std::mt19937 random(7);
    std::string text(bytes, '\0');
    for (char &c : text)
        c = static_cast<char>(random());
    return text;
}

struct Parts {
    const char *name;
    std::string start;
    std::string rest;
};

void PrintTo(const Parts &parts, std::ostream *os)
{
    *os << parts.name;
}

class StartAfterRest : public ::testing::TestWithParam<Parts> {};

TEST_P(StartAfterRest, InflatesToBothInOrder)
{
    const Parts &parts = GetParam();
    std::uint32_t startCrc, restCrc;
    std::uint64_t startSize, restSize;
    const std::string rest = deflated(parts.rest, FastDeflate::End::Final, restCrc, restSize);
    const std::string start = deflated(parts.start, FastDeflate::End::MoreFollows, startCrc, startSize);
    const std::string whole = parts.start + parts.rest;
    EXPECT_EQ(inflated(start + rest), whole);
    EXPECT_EQ(startSize + restSize, whole.size());
    EXPECT_EQ(joinedCrc(startCrc, restCrc, restSize),
        crc32(0, reinterpret_cast<const Bytef *>(whole.data()), static_cast<uInt>(whole.size())));
}

// Past a quarter of a mebibyte the output goes out in several pieces; noise
// does not compress at all.
INSTANTIATE_TEST_SUITE_P(Sizes,
    StartAfterRest,
    ::testing::Values(Parts{"both_empty", "", ""},
        Parts{"empty_start", "", sheetLike(1000)},
        Parts{"empty_rest", sheetLike(1000), ""},
        Parts{"small", "<sheetData>", "</sheetData>"},
        Parts{"many_pieces", sheetLike(100000), sheetLike(3000000)},
        Parts{"noise", noise(300000), noise(700000)}),
    [](const auto &info) { return std::string(info.param.name); });

std::string entryOf(zip_t *archive, const char *name)
{
    zip_file_t *file = zip_fopen(archive, name, 0);
    EXPECT_NE(file, nullptr) << name;
    if (!file)
        return {};
    std::string data;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(n, 0) << name << " does not unpack";
    zip_fclose(file);
    return data;
}

struct Deflated {
    std::string start;
    ScratchFile rest{"/tmp"};
    DeflatedZipEntry entry;
};

// A sheet of the given text, compressed as the writer does.
void deflateInto(Deflated &into, const std::string &text)
{
    FastDeflate rest([&into](std::string_view bytes) { into.rest.write(bytes); });
    rest.add(text.substr(100));
    rest.end(FastDeflate::End::Final);
    FastDeflate start([&into](std::string_view bytes) { into.start += bytes; });
    start.add(text.substr(0, 100));
    start.end(FastDeflate::End::MoreFollows);
    into.entry = {"xl/worksheets/sheet1.xml", into.start, &into.rest, start.size() + rest.size(),
        joinedCrc(start.crc(), rest.crc(), rest.size())};
}

TEST(ZipWriter, HoldsTheEntriesAsGivenWithFixedDates)
{
    char name[] = "/tmp/tst_xlsx_zip-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string sheet = sheetLike(2000000);
    Deflated deflated;
    deflateInto(deflated, sheet);
    const std::vector<ZipEntry> entries{{"[Content_Types].xml", "<Types/>"}, {"xl/styles.xml", "<styleSheet/>"}};
    ASSERT_TRUE(writeZip(fd, entries, deflated.entry));
    ::close(fd);

    int error = 0;
    zip_t *archive = zip_open(name, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr) << "libzip cannot read the zip back: " << error;
    ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "[Content_Types].xml");
    EXPECT_STREQ(zip_get_name(archive, 2, 0), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(entryOf(archive, "[Content_Types].xml"), "<Types/>");
    EXPECT_EQ(entryOf(archive, "xl/styles.xml"), "<styleSheet/>");
    // zip_fread checks the CRC at the end of the entry.
    EXPECT_EQ(entryOf(archive, "xl/worksheets/sheet1.xml"), sheet);
    for (zip_uint64_t i = 0; i < 3; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &stat), 0);
        // Copied as compressed: a few megabytes in less than a tenth.
        if (i == 2) {
            EXPECT_TRUE(stat.comp_method == ZIP_CM_DEFLATE && stat.comp_size < sheet.size() / 10) << stat.comp_size;
        }
        struct tm when {};
        const time_t time = stat.mtime;
        localtime_r(&time, &when);
        EXPECT_EQ(when.tm_year + 1900, 1980) << stat.name;
    }
    zip_close(archive);
    ::unlink(name);
}

// A disk with no room (/dev/full) and a pipe, which a zip cannot seek in.
TEST(ZipWriter, ReportsAFileThatTakesNoBytes)
{
    Deflated deflated;
    deflateInto(deflated, sheetLike(500000));
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_FALSE(writeZip(full, {{"[Content_Types].xml", "<Types/>"}}, deflated.entry));
    ::close(full);
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC | O_NONBLOCK), 0);
    EXPECT_FALSE(writeZip(pipe[1], {{"[Content_Types].xml", "<Types/>"}}, deflated.entry));
    ::close(pipe[0]);
    ::close(pipe[1]);
}

} // namespace
} // namespace table
