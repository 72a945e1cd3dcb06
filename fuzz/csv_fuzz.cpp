// SPDX-License-Identifier: MIT

// Arbitrary bytes as a table of openings: the first byte picks the encoding
// and separator (given or detected) and how far a quoted field may run over
// lines, the rest is the table. The batch run must not crash, must write
// valid UTF-8, and its output read back must have exactly one record per
// record of the input, the header included. A quote that never closes must
// not make the reader hold more than that limit and one line.

#include "table/batch.h"
#include "table/csv_reader.h"
#include "table/encoding.h"
#include "table/table_error.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t recordCount(const std::string &bytes, table::CsvOptions options)
{
    table::CsvReader reader(table::textSource(bytes), options);
    table::CsvRecord record;
    std::size_t count = 0;
    while (reader.next(record))
        ++count;
    return count;
}

// The longest run of bytes without the given line end.
std::size_t longestLine(std::string_view bytes, char lineEnd)
{
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t stop = std::min(bytes.find(lineEnd, start), bytes.size());
        longest = std::max(longest, stop - start);
        start = stop + 1;
    }
    return longest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    table::CsvOptions options;
    const std::uint8_t choice = data[0];
    if (choice & 1)
        options.encoding = choice & 2 ? table::Encoding::Gb18030 : table::Encoding::Utf8;
    if (choice & 4) {
        constexpr char separators[] = {',', ';', '\t', ','};
        options.separator = separators[(choice >> 3) & 3];
    }
    constexpr std::size_t continuationLimits[] = {1 << 20, 8, 64, 512};
    options.continuationLimit = continuationLimits[choice >> 6];
    const std::string input(reinterpret_cast<const char *>(data) + 1, size - 1);

    table::CsvReader reader(table::textSource(input), options);
    std::string output;
    table::CsvRowWriter writer([&](std::string_view bytes) { output += bytes; });
    table::BatchOptions batch;
    batch.jobs = 1 + (choice >> 5 & 1);
    try {
        table::runBatch(reader, writer, batch);
    } catch (const table::TableError &) {
        return 0; // no header, or a header that names an input twice
    }

    if (!output.starts_with(table::utf8Bom) || !table::isValidUtf8(output))
        std::abort();
    const std::size_t longest = std::max(longestLine(input, '\n'), longestLine(input, '\r'));
    if (reader.mostBytesReadAhead() > options.continuationLimit + longest)
        std::abort();
    const std::size_t in = recordCount(input, options);
    const std::size_t out = recordCount(output, {table::Encoding::Utf8, reader.separator()});
    if (in != out)
        std::abort();
    return 0;
}
