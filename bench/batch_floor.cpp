// SPDX-License-Identifier: MIT

// The floor of a table run, for scripts/bench-batch: what any program must
// do to turn a CSV table into another of the same rows, with none of the
// reading rules and no calculation. It reads the input in large blocks,
// splits each line on the separator, joins the fields again, appends to each
// row as many bytes as the real run's result columns take on average, so that
// it writes exactly outputBytes in all, and writes, syncs and renames its
// file as the real output file is written.
//
//   batch_floor INPUT OUTPUT OUTPUT_BYTES

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t blockSize = 1 << 20;

[[noreturn]] void fail(const char *what)
{
    std::perror(what);
    std::exit(2);
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0)
            fail("write");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Splits and joins one line; the fields go through a vector as a reader's do.
void copyLine(std::string_view line, std::vector<std::string_view> &fields, std::string &out)
{
    fields.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: batch_floor INPUT OUTPUT OUTPUT_BYTES\n");
        return 2;
    }
    const std::string_view bytesText(argv[3]);
    std::size_t outputBytes = 0;
    std::from_chars(bytesText.data(), bytesText.data() + bytesText.size(), outputBytes);

    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0)
        fail(argv[1]);
    // First pass: the rows and the bytes the joined rows take, to spread the
    // rest of outputBytes over the rows as their result columns.
    std::size_t rows = 0;
    std::size_t inputBytes = 0;
    std::string block(blockSize, '\0');
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0)
            fail("read");
        if (n == 0)
            break;
        inputBytes += static_cast<std::size_t>(n);
        for (ssize_t i = 0; i < n; ++i)
            rows += block[static_cast<std::size_t>(i)] == '\n';
    }
    const std::size_t extra = outputBytes > inputBytes ? outputBytes - inputBytes : 0;
    const std::size_t perRow = rows > 0 ? extra / rows : 0;
    const std::string results(perRow, 'x');
    const std::size_t rest = extra - perRow * rows;

    const std::string temporary = std::string(argv[2]) + ".floor";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0)
        fail(temporary.c_str());
    if (::lseek(in, 0, SEEK_SET) != 0)
        fail("lseek");

    std::string pending;
    pending.reserve(blockSize + 4096);
    std::string carry;
    std::vector<std::string_view> fields;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0)
            fail("read");
        if (n == 0)
            break;
        carry.append(block.data(), static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = carry.find('\n', start)) != std::string::npos; start = end + 1) {
            copyLine(std::string_view(carry).substr(start, end - start), fields, pending);
            pending += results;
            pending += '\n';
            if (pending.size() >= blockSize) {
                writeAll(out, pending);
                pending.clear();
            }
        }
        carry.erase(0, start);
    }
    copyLine(carry, fields, pending);
    pending.append(rest, 'x');
    writeAll(out, pending);
    if (::fsync(out) != 0 || ::close(out) != 0)
        fail("fsync");
    if (std::rename(temporary.c_str(), argv[2]) != 0)
        fail("rename");
    ::close(in);
    return 0;
}
