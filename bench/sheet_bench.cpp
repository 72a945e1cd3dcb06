// SPDX-License-Identifier: MIT

// Cost of the calculation sheet of a design run: building the document from
// the recorded steps, and rendering it as HTML.

#include "sheet/html.h"
#include "sheet/sheet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Both benchmarks start from one recorded start-up run and share this header. The run, and for the
// HTML benchmark the document too, is made before the timed loop, so each loop times a single
// stage.
const sheet::Header header{"教学楼", "KL-3", "李工", "2026-12-18"};

calc::Steps designSteps()
{
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(calc::Input::startUp(), ".", steps);
    return steps;
}

void BM_BuildSheet(benchmark::State &state)
{
    const calc::Steps steps = designSteps();
    // The kind is recorded before the reinforcement is worked out, so a large opening alone does
    // not prove a finished design: a later arithmetic fault still sets the warning.
    if (steps.kind != calc::OpeningKind::large || !steps.result.warning.empty()) {
        state.SkipWithError("the start-up inputs no longer end the run with a design");
        return;
    }
    for (auto _ : state) {
        sheet::Document doc = sheet::build(steps, header);
        benchmark::DoNotOptimize(doc);
    }
}

void BM_SheetHtml(benchmark::State &state)
{
    const sheet::Document doc = sheet::build(designSteps(), header);
    for (auto _ : state) {
        std::string html = sheet::toHtml(doc);
        benchmark::DoNotOptimize(html);
    }
}

// Needs at least one time, since the end iterator of an empty vector cannot be dereferenced.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

// The library computes statistics across repetitions, so "min" appears only when at least two are
// requested.
BENCHMARK(BM_BuildSheet)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SheetHtml)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
