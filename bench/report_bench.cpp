// SPDX-License-Identifier: MIT

// Writing the calculation sheet of one run: the whole path from the recorded
// steps to the file, as 导出 PDF…, 导出 Word 文档… and the command-line program take it.

#include "calc/calculation.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "sheet/summary.h"
#include "report/sheet_files.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <thread>

namespace {

sheet::Document startUpSheet()
{
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(calc::Input::startUp(), ".", steps);
    return sheet::build(steps, {"某办公楼", "KL-3", "李工", "2026-12-18"});
}

void BM_WritePdf(benchmark::State &state)
{
    const sheet::Document sheet = startUpSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        if (!report::writeSheetPdf(sheet, path).isEmpty())
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

void BM_WriteDocx(benchmark::State &state)
{
    const sheet::Document sheet = startUpSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.docx"));
    for (auto _ : state) {
        if (!report::writeSheetDocx(sheet, path).isEmpty())
            state.SkipWithError("the DOCX was not written");
    }
}
BENCHMARK(BM_WriteDocx)->Unit(benchmark::kMillisecond);

void BM_WriteOdt(benchmark::State &state)
{
    const sheet::Document sheet = startUpSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.odt"));
    for (auto _ : state) {
        if (!report::writeSheetOdt(sheet, path).isEmpty())
            state.SkipWithError("the ODT was not written");
    }
}
BENCHMARK(BM_WriteOdt)->Unit(benchmark::kMillisecond);

// The summary of a table of 1,000 openings of every kind (designs,
// detailing, small openings, warnings): a table of about 13,000 cells over
// some 120 landscape pages, the longest sheet that batch --report writes.
sheet::Document thousandOpeningsSummary()
{
    const char *widths[] = {"200", "250", "300"};
    const char *heights[] = {"500", "600", "800"};
    const char *grades[] = {"C20", "C25", "C30"};
    const char *chords[] = {"200", "250"};
    const char *diameters[] = {"49", "99", "150", "180"};
    calc::Calculation calculation;
    std::vector<sheet::SummaryRow> rows;
    for (std::size_t i = 0; i < 1000; ++i) {
        calc::Input input = calc::Input::startUp();
        input.txt_b = widths[i % 3];
        input.txt_h = heights[i / 3 % 3];
        input.Cmb_Hnt = grades[i / 9 % 3];
        input.Txt_hc = chords[i / 27 % 2];
        input.txt_d0 = diameters[i / 2 % 4];
        input.txt_v = std::to_string(50 + i * 37 % 201);
        rows.push_back({i + 2, "KL" + std::to_string(i), calculation.run(input), input});
    }
    return sheet::summary(rows, {"某办公楼", "", "李工", "2026-12-18"});
}

// On one thread, and on as many as the machine has cores.
void BM_WriteSummaryPdf(benchmark::State &state)
{
    const sheet::Document summary = thousandOpeningsSummary();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("summary.pdf"));
    const int threads = int(state.range(0));
    for (auto _ : state) {
        if (report::saveSheetPdf(summary, path, std::nullopt, threads) != report::SaveFailure::None)
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_WriteSummaryPdf)
    ->Arg(1)
    ->Arg(int(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
