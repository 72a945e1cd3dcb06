// SPDX-License-Identifier: MIT

// The calculation alone on every opening of a table, for scripts/bench-batch:
// the work a table run adds to its floor however well it reads and writes.
// The rows are read a thousand at a time into input records, as a run fills
// them, and only the runs on the records are timed; it prints their seconds.
//
//   bare_runs TABLE

#include "calc/calculation.h"
#include "table/csv_reader.h"
#include "table/openings.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_runs TABLE\n");
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        std::perror(argv[1]);
        return 2;
    }
    table::CsvReader reader(table::fileSource(in));
    table::CsvRecord record;
    if (!reader.next(record)) {
        std::fprintf(stderr, "bare_runs: %s has no header\n", argv[1]);
        return 2;
    }
    const table::OpeningsHeader header(record.fields);

    constexpr std::size_t chunk = 1024;
    std::vector<calc::Input> inputs(chunk, calc::Input::startUp());
    calc::Input input = calc::Input::startUp();
    calc::Calculation calculation;
    std::chrono::steady_clock::duration running{};
    std::size_t runs = 0;
    std::size_t warned = 0; // read from each run, so that none is left out
    for (bool more = true; more;) {
        std::size_t filled = 0;
        while (filled < chunk && (more = reader.next(record))) {
            if (!record.error.empty() || record.fields.size() != header.columnCount())
                continue;
            header.readInto(input, record.fields);
            inputs[filled++] = input;
        }
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k < filled; ++k)
            warned += !calculation.run(inputs[k]).warning.empty();
        running += std::chrono::steady_clock::now() - start;
        runs += filled;
    }
    std::printf("%.3f\n", std::chrono::duration<double>(running).count());
    std::fprintf(stderr, "bare_runs: %zu runs, %zu warned\n", runs, warned);
    return 0;
}
