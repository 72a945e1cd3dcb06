// SPDX-License-Identifier: MIT

// A table of openings through the batch run, against the bare runs of the
// same openings: what reading, mapping and writing the table add to the
// calculation. The table is in memory and the output is discarded, so the
// figures leave out the disk; scripts/bench-batch times the program itself.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "table/batch.h"
#include "table/csv_reader.h"
#include "table/openings.h"

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t rows = 100000;

// The shares of the jobs on threads, as the command-line program runs them.
void runJobsOnThreads(std::size_t count, const std::function<void(std::size_t job)> &job)
{
    std::vector<std::jthread> threads;
    for (std::size_t k = 1; k < count; ++k)
        threads.emplace_back([&job, k] { job(k); });
    job(0);
}

// Designs, detailing, small openings and warnings in the mix of a real table.
std::string table()
{
    std::string text = "编号,txt_b,txt_h,Cmb_Hnt,txt_d0,cmb_kwz,txt_v,cmb_sg\n";
    const char *grades[] = {"C20", "C25", "C30"};
    const char *diameters[] = {"49", "99", "150", "180"};
    for (std::size_t i = 0; i < rows; ++i)
        text += "KL" + std::to_string(i) + "," + std::to_string(200 + 50 * (i % 3)) + ",500," + grades[i % 3] + "," +
                diameters[i % 4] + ",梁跨中1/3区域," + std::to_string(50 + i % 200) + ",I级\n";
    return text;
}

void BM_BatchCsvToCsv(benchmark::State &state)
{
    const std::string input = table();
    for (auto _ : state) {
        table::CsvReader reader(table::textSource(input));
        std::size_t written = 0;
        table::CsvRowWriter writer([&](std::string_view bytes) { written += bytes.size(); });
        table::BatchOptions options;
        options.jobs = static_cast<unsigned>(state.range(0));
        options.runJobs = runJobsOnThreads;
        benchmark::DoNotOptimize(table::runBatch(reader, writer, options));
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
}
BENCHMARK(BM_BatchCsvToCsv)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same openings as Input records made beforehand: the calculation alone.
void BM_BareRuns(benchmark::State &state)
{
    table::CsvReader reader(table::textSource(table()));
    table::CsvRecord record;
    reader.next(record);
    const table::OpeningsHeader header(record.fields);
    std::vector<calc::Input> inputs;
    calc::Input input = calc::Input::startUp();
    while (reader.next(record)) {
        header.readInto(input, record.fields);
        inputs.push_back(input);
    }
    calc::Calculation calculation;
    for (auto _ : state) {
        for (const calc::Input &in : inputs)
            benchmark::DoNotOptimize(calculation.run(in));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
}
BENCHMARK(BM_BareRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
