// SPDX-License-Identifier: MIT

// Writing the calculation sheet of one run: the whole path from the recorded
// steps to the file, as 导出 PDF…, 导出 Word 文档… and the command-line program take it.

#include "calc/calculation.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "report/sheet_files.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
