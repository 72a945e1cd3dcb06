// SPDX-License-Identifier: MIT

// Whole tables of openings through the batch run, with the exact CSV that
// comes out: UTF-8 with a byte order mark, CRLF, the input's separator, the
// results appended in the header's style.

#include "table/batch.h"

#include "calc/fields.h"
#include "table/table_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace table {
namespace {

// Small tables go through runBatch() in memory, and the CSV that comes out is compared byte for
// byte with text put together from the constants below. run() joins the reader, the batch and a
// writer that collects its output. For larger tables mixedTable() makes the rows and no output is
// written down: one test compares eight jobs with one, another calculates each computed row again
// inside the callback. Both paths run the jobs backwards, so the order of the rows has to come
// from the batch itself.
const std::string bom = "\xEF\xBB\xBF";
const std::string namesHead = "txt_av,txt_c,txt_ad,txt_asv,txt_as23,txt_s3,warning\r\n";
const std::string captionsHead = "孔洞单侧附加垂直箍筋(Av),附加垂直箍筋区域(C),孔洞单侧附加倾斜钢筋(Ad),"
                                 "孔洞上下弦杆附加箍筋(Asv),孔洞上下弦杆附加纵筋(As2.3),相邻圆孔间距(S3),警告\r\n";
// The window's start-up inputs give these, with "," between them.
const std::string startUp =
    "3D10@50(计算168),275mm,2D14(计算227),D8@50(计算80),\"构造选配2D12,但注意不得小于梁受压区纵向钢筋As1\",300mm,";
// Appended straight after the last input cell: the first comma ends that cell, the other six close
// the six empty results, and the warning is the seventh. startUp has its results filled instead
// and ends in a comma, which leaves its warning empty.
const std::string sectionWarning = ",,,,,,,\"注意!!!：d0太大,请调整截面\"";

// The shares of a chunk in the reverse of their order: the rows must still
// come out in the table's order.
void runJobsBackwards(std::size_t count, const std::function<void(std::size_t job)> &job)
{
    // The test before the decrement keeps the unsigned k from wrapping: a count of 3 runs jobs 2,
    // 1, 0, and a count of 0 runs none.
    for (std::size_t k = count; k-- > 0;)
        job(k);
}

// Gives the whole output, byte order mark and header included. What the reader or the batch throws
// passes through to the caller, which the tests of refused tables rely on.
std::string run(const std::string &table, unsigned jobs = 1, CsvOptions options = {})
{
    CsvReader reader(textSource(table), options);
    std::string out;
    CsvRowWriter writer([&](std::string_view bytes) { out += bytes; });
    BatchOptions batch;
    batch.jobs = jobs;
    batch.runJobs = runJobsBackwards;
    runBatch(reader, writer, batch);
    return out;
}

struct TableCase {
    std::string name;
    std::string in;
    std::string out;
    // Left out of most cases, which then read with the default options.
    CsvOptions options = {};
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.name;
}

class Tables : public ::testing::TestWithParam<TableCase> {};

TEST_P(Tables, ComeOutWithTheResultsAppended)
{
    EXPECT_EQ(run(GetParam().in, 1, GetParam().options), GetParam().out);
}

// These strings are joined when the program starts, in the order of their definitions in this
// file, so bom, the heads, startUp and sectionWarning must stay above the array.
const TableCase tables[] = {
    {"control_names_lf_in", "txt_v\n200\n204.76\n",
        bom + "txt_v," + namesHead + "200," + startUp + "\r\n204.76" + sectionWarning + "\r\n"},
    {"captions_with_and_without_colon_and_a_label",
        "编号,宽(b),砼强度：,孔洞中心处剪力(kN),箍筋级别:\r\nKL1,250,C20,200,I 级\r\nKL2,250,C30,100,II级\r\n",
        bom + "编号,宽(b),砼强度：,孔洞中心处剪力(kN),箍筋级别:," + captionsHead + "KL1,250,C20,200,I 级," + startUp +
            "\r\nKL2,250,C30,100,II级,构造2D8@50(II级),275mm,构造2D12,构造D6@50,"
            "\"构造选配2D12,但注意不得小于梁受压区纵向钢筋As1\",300mm,\r\n"},
    {"gb18030_in_utf8_out", "\xB1\xE0\xBA\xC5,txt_v\nKL\xD2\xBB,200\n",
        bom + "编号,txt_v," + namesHead + "KL一,200," + startUp + "\r\n"},
    {"semicolons_kept_and_no_quotes_needed", "txt_d0;txt_v\n49;200\n",
        bom + "txt_d0;txt_v;txt_av;txt_c;txt_ad;txt_asv;txt_as23;txt_s3;warning\r\n"
              "49;200;无需配筋;;无需配筋;无需配筋;无需配筋;98mm;\r\n"},
    {"tabs_kept", "txt_d0\ttxt_v\n99\t200\n",
        bom + "txt_d0\ttxt_v\ttxt_av\ttxt_c\ttxt_ad\ttxt_asv\ttxt_as23\ttxt_s3\twarning\r\n"
              "99\t200\t构造2D8@50(I级)\t\t构造2D12\t构造D6@50(I级)\t构造2D12,"
              "但注意不得小于梁受压区纵向钢筋As1\t198mm\t\r\n"},
    {"quoted_unknown_columns_pass_through", "备注,txt_v\n\"a,\"\"b\"\"\nc\",200\n",
        bom + "备注,txt_v," + namesHead + "\"a,\"\"b\"\"\nc\",200," + startUp + "\r\n"},
    {"a_bad_row_between_good_ones", "txt_v,x\n200,a\n1,2,3\n\"open,\n200,b\n",
        bom + "txt_v,x," + namesHead + "200,a," + startUp +
            "\r\n1,2,,,,,,,第3行：有3个字段，表头有2列，未计算,3\r\n"
            "\"open,\",,,,,,,,第4行：引号没有闭合\r\n200,b," +
            startUp + "\r\n"},
    {"a_short_row_is_padded", "txt_v,x\n200\n",
        bom + "txt_v,x," + namesHead + "200,,,,,,,,第2行：有1个字段，表头有2列，未计算\r\n"},
    {"bad_bytes_row_keeps_what_it_can", "编号,txt_v\nKL\xFF,200\nKL2,200\n",
        bom + "编号,txt_v," + namesHead + "KL\xEF\xBF\xBD,200,,,,,,,第2行：含有不是UTF-8编码的字节\r\nKL2,200," +
            startUp + "\r\n"},
    {"blank_lines_stay_blank", "txt_v\n\n200\n", bom + "txt_v," + namesHead + "\r\n200," + startUp + "\r\n"},
    {"header_only", "txt_b,txt_h\n", bom + "txt_b,txt_h," + namesHead},
    {"results_of_an_earlier_run_are_replaced", "txt_v,txt_av,warning\n200,old,old\n",
        bom + "txt_v," + namesHead + "200," + startUp + "\r\n"},
    {"list_text_read_as_typed", "Cmb_Hnt,cmb_kwz,txt_d0,txt_v\nc30,梁端部1/3区域,151,100\nC30 ,梁跨中1/3区域,151,100\n",
        bom + "Cmb_Hnt,cmb_kwz,txt_d0,txt_v," + namesHead +
            "c30,梁端部1/3区域,151,100,,,,,,,\"园孔直径大于0.3h,请调整\"\r\n"
            "C30 ,梁跨中1/3区域,151,100,构造2D8@50(I 级),275.5mm,构造2D12,构造D6@50,"
            "\"构造选配2D12,但注意不得小于梁受压区纵向钢筋As1\",302mm,\r\n"},
    {"a_formula_in_a_plain_line_is_marked_as_text", "编号,txt_v\n=1+1,200\n-5,200\n",
        bom + "编号,txt_v," + namesHead + "'=1+1,200," + startUp + "\r\n-5,200," + startUp + "\r\n"},
    {"a_carriage_return_inside_a_line_is_quoted", "x,txt_v\na\rb,200\n",
        bom + "x,txt_v," + namesHead + "\"a\rb\",200," + startUp + "\r\n"},
    {"empty_cell_is_an_empty_text", "txt_b\n\n", bom + "txt_b," + namesHead + "\r\n"},
    {"impossible_run", "txt_b,x\n,1\n",
        bom + "txt_b,x," + namesHead +
            ",1,,,,,,,\"注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入\"\r\n"},
};
// The case's name becomes part of the test's name, so it must be unique here and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Batch, Tables, ::testing::ValuesIn(tables), [](const auto &info) { return info.param.name; });

TEST(Tables, AHugeFieldPassesThroughWhole)
{
    const std::string huge(2 << 20, 'x');
    const std::string out = run("note,txt_v\n" + huge + ",200\n");
    // Not EXPECT_EQ: the diff of two texts of megabytes would be huge.
    EXPECT_TRUE(out == bom + "note,txt_v," + namesHead + huge + ",200," + startUp + "\r\n") << out.size() << " bytes";
}

TEST(Tables, WithoutAHeaderThereIsNoTable)
{
    EXPECT_THROW(run(""), TableError);
    // A byte order mark alone counts as no header, just as empty input does.
    EXPECT_THROW(run(bom), TableError);
}

TEST(Tables, AnInputNamedTwiceIsRefused)
{
    // The control name and the caption stand for the same input, so the header names it twice
    // although the two texts differ.
    EXPECT_THROW(run("txt_b,宽(b)\n1,2\n"), TableError);
}

// Rows of every kind: designs, check warnings, small and medium openings,
// faults, unreadable rows.
std::string mixedTable(std::size_t rows)
{
    // The fixed seed gives the same table on each call within one build. The order of the random()
    // calls inside the long expression below is left to the compiler, so tests may compare runs
    // but not expect particular values.
    std::mt19937 random(7);
    std::string table = "编号,txt_b,txt_h,txt_d0,txt_v,Cmb_Hnt,cmb_kwz\n";
    const char *zones[] = {"梁跨中1/3区域", "梁端部1/3区域", "x"};
    for (std::size_t i = 0; i < rows; ++i) {
        if (i % 997 == 0) {
            table += "broken\n";
            continue;
        }
        // txt_b and txt_v run from 0 to 399, txt_h from 300 to 999, txt_d0 from 0 to 299, and the
        // grades from C10 to C40 in fives. Zeros and the zone "x" bring in the faulty inputs.
        table += "KL" + std::to_string(i) + "," + std::to_string(random() % 400) + "," +
                 std::to_string(300 + random() % 700) + "," + std::to_string(random() % 300) + "," +
                 std::to_string(random() % 400) + ",C" + std::to_string(10 + 5 * (random() % 7)) + "," +
                 zones[random() % 3] + "\n";
    }
    return table;
}

TEST(Tables, EightJobsWriteTheSameBytesAsOne)
{
    const std::string table = mixedTable(100000);
    const std::string eight = run(table, 8);
    const std::string one = run(table, 1);
    // Not EXPECT_EQ: the diff of two texts of megabytes would be huge.
    const auto [differs, _] = std::mismatch(eight.begin(), eight.end(), one.begin(), one.end());
    // The mismatch is searched with both ends given, so a shorter output is not read past its end
    // and the message still has a position.
    EXPECT_TRUE(eight == one) << "the outputs differ from byte " << differs - eight.begin() << " on";
}

TEST(Tables, EachComputedRowIsTheCalculationOfItsInputs)
{
    CsvReader reader(textSource(mixedTable(5000)));
    std::string out;
    CsvRowWriter writer([&](std::string_view bytes) { out += bytes; });
    std::size_t seen = 0;
    // One calculation serves all the rows, so a result that kept something from an earlier row
    // could differ from the batch's.
    calc::Calculation own;
    std::vector<std::size_t> unreadableLines;
    BatchOptions options;
    options.jobs = 3;
    options.runJobs = runJobsBackwards;
    options.computed = [&](const ComputedRow &row) {
        // Counted without a lock: the callbacks must not run at the same time.
        ++seen;
        EXPECT_EQ(row.label, "KL" + std::to_string(row.line - 2));
        EXPECT_EQ(own.run(row.input), row.result);
    };
    options.unreadable = [&](std::size_t line, const std::string &label, const std::string &reason) {
        unreadableLines.push_back(line);
        EXPECT_EQ(label, "broken");
        EXPECT_EQ(reason, "第" + std::to_string(line) + "行：有1个字段，表头有7列，未计算");
    };
    const BatchCounts counts = runBatch(reader, writer, options);
    // Unreadable rows count as rows too: 4994 computed and 6 unreadable make 5000. The header is
    // not counted.
    EXPECT_EQ(counts.rows, 5000u);
    EXPECT_EQ(counts.unreadable, 6u);
    EXPECT_EQ(seen, 5000u - 6u);
    // The vector keeps the order of the calls, so this also checks that unreadable rows are
    // reported in the table's order.
    EXPECT_EQ(unreadableLines, (std::vector<std::size_t>{2, 999, 1996, 2993, 3990, 4987}));
    // Shows that the mixture does reach the warnings; without any, the comparison above would
    // cover less than it seems to.
    EXPECT_GT(counts.warned, 0u);
}

} // namespace
} // namespace table
