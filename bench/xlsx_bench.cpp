// SPDX-License-Identifier: MIT

// Reading a workbook of 100,000 openings on one thread: the sheet unzipped
// and parsed row by row, every cell turned into its text. The workbook is
// written once beforehand, by the batch run to an XLSX sheet (string cells),
// and again with its plain figures as number cells, which are read through
// the shortest text of their double.

#include "table/batch.h"
#include "table/csv_reader.h"
#include "table/xlsx_reader.h"
#include "table/xlsx_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t rows = 100000;

std::string table()
{
    std::string text = "编号,txt_b,txt_h,Cmb_Hnt,txt_d0,cmb_kwz,txt_v,cmb_sg\n";
    const char *grades[] = {"C20", "C25", "C30"};
    const char *diameters[] = {"49", "99", "150", "180.5"};
    for (std::size_t i = 0; i < rows; ++i)
        text += "KL" + std::to_string(i) + "," + std::to_string(200 + 50 * (i % 3)) + ",500," + grades[i % 3] + "," +
                diameters[i % 4] + ",梁跨中1/3区域," + std::to_string(50 + i % 200) + ".25,I级\n";
    return text;
}

// A workbook of the table with its results, in a temporary folder.
const std::string &workbook()
{
    static const std::string path = [] {
        char folder[] = "/tmp/xlsx_bench.XXXXXX";
        const std::string made = ::mkdtemp(folder) ? std::string(folder) + "/openings.xlsx" : std::string();
        table::CsvReader reader(table::textSource(table()));
        table::XlsxRowWriter writer(made);
        table::runBatch(reader, writer, {});
        return made;
    }();
    return path;
}

void BM_ReadXlsx(benchmark::State &state)
{
    const std::string &path = workbook();
    std::size_t cells = 0;
    for (auto _ : state) {
        table::XlsxReader reader(path);
        table::CsvRecord record;
        while (reader.next(record))
            cells += record.fields.size();
    }
    benchmark::DoNotOptimize(cells);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (rows + 1)));
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
