// SPDX-License-Identifier: MIT

// Cells as a spreadsheet opening the written CSV will take them: a text that
// it would run as a formula is marked as text, numbers and every other text
// stay as they are.

#include "table/csv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace table {
namespace {

struct CellCase {
    std::string name;
    std::string cell;
    std::string guarded;  // as written by default
    std::string verbatim; // as written with CellGuard::Verbatim
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class Cells : public ::testing::TestWithParam<CellCase> {};

TEST_P(Cells, AreWrittenSoThatNoSpreadsheetRunsThem)
{
    const CellCase &c = GetParam();
    std::string guarded, verbatim;
    appendCsvField(guarded, c.cell, ',');
    appendCsvField(verbatim, c.cell, ',', CellGuard::Verbatim);
    EXPECT_EQ(guarded, c.guarded);
    EXPECT_EQ(verbatim, c.verbatim);
}

const CellCase cells[] = {
    {"hyperlink_formula", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
        "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
    {"plus_sum", "+SUM(A1)", "'+SUM(A1)", "+SUM(A1)"},
    {"minus_command", "-2+3", "'-2+3", "-2+3"},
    {"at_function", "@SUM(1)", "'@SUM(1)", "@SUM(1)"},
    {"tab_first", "\t=1", "'\t=1", "\t=1"},
    {"cr_first", "\r=1", "\"'\r=1\"", "\"\r=1\""},
    {"lone_minus", "-", "'-", "-"},
    {"negative_number", "-200", "-200", "-200"},
    {"signed_fraction", "+1.5", "+1.5", "+1.5"},
    {"negative_exponent", "-2.5e-3", "-2.5e-3", "-2.5e-3"},
    {"point_first", "-.5", "-.5", "-.5"},
    {"exponent_without_digits", "-1e", "'-1e", "-1e"},
    {"formula_later_in_the_text", "KL1=2", "KL1=2", "KL1=2"},
    {"chinese_label", "梁-1", "梁-1", "梁-1"},
    {"empty", "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Csv, Cells, ::testing::ValuesIn(cells), [](const auto &info) { return info.param.name; });

// Records as RFC 4180 has them, with each separator a table may use: a field
// quoted exactly when it holds that separator, a quote, CR or LF.
struct RecordCase {
    std::string name;
    char separator;
    std::vector<std::string_view> fields;
    std::string written;
};

void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.name;
}

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, AreQuotedWhereTheyMustBe)
{
    const RecordCase &c = GetParam();
    std::string out = "kept";
    appendCsvRecord(out, c.fields, c.separator);
    EXPECT_EQ(out, "kept" + c.written);
}

const RecordCase records[] = {
    {"comma", ',', {"a", "1,5", "say \"hi\"", "x\ny", "x\rz", "", "\"", "梁跨中1/3区域", "a;b\tc"},
        "a,\"1,5\",\"say \"\"hi\"\"\",\"x\ny\",\"x\rz\",,\"\"\"\",梁跨中1/3区域,a;b\tc\r\n"},
    {"semicolon", ';', {"1,5", "a;b", "-x", "=1;2", "q\""}, "1,5;\"a;b\";'-x;\"'=1;2\";\"q\"\"\"\r\n"},
    {"tab", '\t', {"a b", "a\tb", "x;y,z"}, "a b\t\"a\tb\"\tx;y,z\r\n"},
    {"one_empty_field", ',', {""}, "\r\n"},
    {"no_fields", ',', {}, "\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Csv, Records, ::testing::ValuesIn(records), [](const auto &info) { return info.param.name; });

} // namespace
} // namespace table
