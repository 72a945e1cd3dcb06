// SPDX-License-Identifier: MIT

// Cost of one calculation run, for each way a run can end. Each benchmark
// first makes sure its inputs end the run the way it claims, so a change in
// the calculation cannot silently make it measure another branch.

#include "calc/calculation.h"
#include "calc/steps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using calc::Input;
using calc::Result;

void measureRun(benchmark::State &state, const Input &input, const std::function<bool(const Result &)> &expected)
{
    calc::Calculation calculation;
    if (!expected(calculation.run(input, "."))) {
        state.SkipWithError("the inputs no longer end the run this way");
        return;
    }
    for (auto _ : state) {
        const Result &result = calculation.run(input, ".");
        benchmark::DoNotOptimize(result);
    }
}

Input startUpWith(std::string Input::*field, const char *text)
{
    Input input = Input::startUp();
    input.*field = text;
    return input;
}

void BM_Design(benchmark::State &state)
{
    measureRun(state, Input::startUp(), [](const Result &r) { return r.warning.empty() && !r.txt_c.empty(); });
}

void BM_SectionWarning(benchmark::State &state)
{
    measureRun(state, startUpWith(&Input::txt_v, "204.76"),
        [](const Result &r) { return r.warning == calc::warnings::sectionTooSmall; });
}

void BM_SmallOpening(benchmark::State &state)
{
    measureRun(state, startUpWith(&Input::txt_d0, "49"), [](const Result &r) { return r.txt_av == "无需配筋"; });
}

void BM_MediumOpening(benchmark::State &state)
{
    measureRun(state, startUpWith(&Input::txt_d0, "99"),
        [](const Result &r) { return r.txt_ad == "构造2D12" && r.txt_c.empty(); });
}

// The impossible-calculation warning: an empty width makes the section
// product zero.
void BM_FaultWarning(benchmark::State &state)
{
    measureRun(
        state, startUpWith(&Input::txt_b, ""), [](const Result &r) { return r.warning == calc::warnings::impossible; });
}

// The design run recording its steps for a sheet, next to BM_Design, which
// records nothing.
void BM_DesignRecorded(benchmark::State &state)
{
    const Input input = Input::startUp();
    calc::Calculation calculation;
    calc::Steps steps;
    if (calculation.run(input, ".", steps).txt_c.empty()) {
        state.SkipWithError("the inputs no longer end the run with a design");
        return;
    }
    for (auto _ : state) {
        const Result &result = calculation.run(input, ".", steps);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(steps);
    }
}

// On a shared machine other work only ever adds time: the fastest
// repetition is the steadiest figure, next to the median.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_Design)->ComputeStatistics("min", fastest);
BENCHMARK(BM_SectionWarning)->ComputeStatistics("min", fastest);
BENCHMARK(BM_SmallOpening)->ComputeStatistics("min", fastest);
BENCHMARK(BM_MediumOpening)->ComputeStatistics("min", fastest);
BENCHMARK(BM_FaultWarning)->ComputeStatistics("min", fastest);
BENCHMARK(BM_DesignRecorded)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
