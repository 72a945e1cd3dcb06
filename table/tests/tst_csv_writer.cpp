// SPDX-License-Identifier: MIT

// Cells as a spreadsheet opening the written CSV will take them: a text that
// it would run as a formula is marked as text, numbers and every other text
// stay as they are.

#include "table/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace table
