// SPDX-License-Identifier: MIT

// Headers as engineers type them compute exactly as the control names do,
// and a header that names no input is refused rather than computed with
// start-up values.

#include "table/batch.h"

#include "table/table_error.h"

#include <gtest/gtest.h>

#include <string>

namespace table {
namespace {

std::string run(const std::string &table)
{
    CsvReader reader(textSource(table));
    std::string out;
    CsvRowWriter writer([&](std::string_view bytes) { out += bytes; });
    runBatch(reader, writer, {});
    return out;
}

// The result cells of the one row of a table of one column: the line after
// the header without its first cell.
std::string results(const std::string &header, const std::string &value)
{
    const std::string out = run(header + "\n" + value + "\n");
    const std::size_t row = out.find("\r\n") + 2;
    return out.substr(row + value.size() + 1);
}

struct Spelling {
    std::string header;
    std::string control;
    std::string value; // one that gives other results than the start-up value
};

void PrintTo(const Spelling &c, std::ostream *os)
{
    *os << c.header << " for " << c.control;
}

class HeaderSpellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(HeaderSpellings, ComputeAsTheControlName)
{
    const Spelling &c = GetParam();
    const std::string byName = results(c.control, c.value);
    ASSERT_NE(byName, results(c.control, std::string(calc::inputFieldNamed(c.control)->startUpText)));
    EXPECT_EQ(results(c.header, c.value), byName);
}

const Spelling spellings[] = {
    {"b", "txt_b", "300"},
    {"B", "txt_b", "300"},
    {"b(mm)", "txt_b", "300"},
    {"b（mm）", "txt_b", "300"},
    {"b/mm", "txt_b", "300"},
    {"宽(b)", "txt_b", "300"},
    {"宽（b）", "txt_b", "300"},
    {"宽(b)（mm）", "txt_b", "300"},
    {" 宽 ( b ) ", "txt_b", "300"},
    {"ｂ", "txt_b", "300"},
    {"h", "txt_h", "600"},
    {"高(h)：", "txt_h", "600"},
    {"梁高/mm", "txt_h", "600"},
    {"TXT_H", "txt_h", "600"},
    {"hc", "Txt_hc", "180"},
    {"受压区弦杆高(hc)(mm)", "Txt_hc", "180"},
    {"d0", "txt_d0", "120"},
    {"D0(MM)", "txt_d0", "120"},
    {"直径(d0)", "txt_d0", "120"},
    {"V", "txt_v", "150"},
    {"V/kN", "txt_v", "150"},
    {"v(KN)", "txt_v", "150"},
    {"孔洞中心处剪力(kN)：", "txt_v", "150"},
    {"孔洞中心处剪力（kN）:", "txt_v", "150"},
    {"孔洞中心处剪力", "txt_v", "150"},
    {"λ", "txt_jkb", "2"},
    {"Λ", "txt_jkb", "2"},
    {"剪跨比", "txt_jkb", "2"},
    {"s", "txt_gja", "60"},
    {"s(mm)", "txt_gja", "60"},
    {"附加箍筋间距", "txt_gja", "60"},
    {"d", "cmb_dczg", "12"},
    {"垂直箍筋(Av)直径", "cmb_dczg", "12"},
    {"垂直箍筋（Av）直径/mm", "cmb_dczg", "12"},
    {"as", "cmb_bhc", "60"},
    {"保护层厚度", "cmb_bhc", "60"},
    {"保护层厚度（mm）", "cmb_bhc", "60"},
    {"砼强度", "Cmb_Hnt", "C30"},
    {"砼强度：", "Cmb_Hnt", "C30"},
    {"砼强度:", "Cmb_Hnt", "C30"},
    {"混凝土强度等级", "Cmb_Hnt", "C30"},
    {"孔洞位置", "cmb_kwz", "梁端部1/3区域"},
    {"孔洞位置：", "cmb_kwz", "梁端部1/3区域"},
    {"箍筋级别：", "cmb_sg", "II级"},
    {"箍筋级别", "cmb_sg", "II级"},
    {"斜筋级别(Ad)", "cmb_sx", "I级"},
    {"斜筋级别（Ad）", "cmb_sx", "I级"},
    {"斜筋级别", "cmb_sx", "I级"},
};
INSTANTIATE_TEST_SUITE_P(Batch, HeaderSpellings, ::testing::ValuesIn(spellings));

// A column whose unit is not the one the run computes in, or a word no
// column goes by, names no input: alone in the header it leaves nothing to
// compute, and the table is refused with the accepted names.
class HeadersNamingNoInput : public ::testing::TestWithParam<std::string> {};

TEST_P(HeadersNamingNoInput, AreRefused)
{
    try {
        run(GetParam() + ",编号\n1,KL1\n");
        ADD_FAILURE() << "computed";
    } catch (const TableError &error) {
        EXPECT_NE(std::string(error.what()).find("txt_b、宽(b)、b"), std::string::npos) << error.what();
        EXPECT_NE(error.english().find("剪跨比、λ"), std::string::npos) << error.english();
    }
}

INSTANTIATE_TEST_SUITE_P(Batch,
    HeadersNamingNoInput,
    ::testing::Values("b(kN)", "V(N)", "λ(mm)", "h(m)", "width", "备注", "txt_x", "d00", "跨度"));

} // namespace
} // namespace table
