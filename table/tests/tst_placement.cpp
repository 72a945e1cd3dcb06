// SPDX-License-Identifier: MIT

// Openings along their beams: neighbours of one member closer than the
// larger of their spacings S3 warn, naming each other's line; the position
// and span give the zone, and a zone column that disagrees warns.

#include "table/batch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace table {
namespace {

struct Out {
    std::vector<std::string> warnings; // of each row, in order
    BatchCounts counts;
    std::vector<std::string> zones; // the zone each computed row ran with
    std::vector<std::string> notes;
    std::vector<std::string> lines; // the output rows
};

Out run(const std::string &table, unsigned jobs = 1)
{
    CsvReader reader(textSource(table));
    Out out;
    std::string text;
    CsvRowWriter writer([&](std::string_view bytes) { text += bytes; });
    BatchOptions options;
    options.jobs = jobs;
    options.computed = [&](const ComputedRow &row) {
        out.zones.push_back(row.input.cmb_kwz);
        out.notes.push_back(row.note);
    };
    out.counts = runBatch(reader, writer, options);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        line.pop_back(); // CR
        out.warnings.push_back(line.substr(line.rfind(',') + 1));
        out.lines.push_back(line);
    }
    return out;
}

// With h = 800 and hc = 300, d0 = 150 gives S3 = 300mm, d0 = 250 gives 500mm.
TEST(Placement, NearNeighboursOfOneMemberWarnAndFarOnesDoNot)
{
    const Out out = run("编号,孔中心位置,h,hc,d0,V\n"
                        "KL1,3000,800,300,150,100\n" // line 2: 420 from line 4, which needs 500
                        "KL2,3100,800,300,150,100\n" // another member: no neighbour of line 2
                        "KL1,3420,800,300,250,100\n" // line 4
                        "KL1,4000,800,300,150,100\n" // line 5: 580 from line 4: far enough
                        "KL2,3400,800,300,150,100\n" // line 6: exactly S3 = 300 from line 3
                        "KL1,,800,300,150,100\n");   // no position: not checked
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"与第4行孔洞中心距 420mm < S3 = 500mm", "",
                                "与第2行孔洞中心距 420mm < S3 = 500mm", "", "", ""}));
    EXPECT_EQ(out.counts.warned, 2u);
    ASSERT_EQ(out.counts.members.size(), 2u);
    EXPECT_EQ(out.counts.members[0].member, "KL1");
    EXPECT_EQ(out.counts.members[0].openings, 4u);
    EXPECT_EQ(out.counts.members[0].checked, 3u);
    EXPECT_EQ(out.counts.members[0].failing, 2u);
    EXPECT_EQ(out.counts.members[1].openings, 2u);
    EXPECT_EQ(out.counts.members[1].failing, 0u);
}

TEST(Placement, AnOpeningTooNearTwoNamesBoth)
{
    const Out out = run("member,x,d0,V\nB1,1000,150,100\nB1,1200,150,100\nB1,1400,150,100\n");
    EXPECT_EQ(out.warnings[1], "与第2行孔洞中心距 200mm < S3 = 300mm；与第4行孔洞中心距 200mm < S3 = 300mm");
}

TEST(Placement, ThePositionGivesTheZoneWithinTheSpan)
{
    const Out out = run("编号,x,L,d0,V\n"
                        "KL1,0,6000,151,100\n"    // the left third's end
                        "KL2,2000,6000,151,100\n" // its bound: still the end third
                        "KL3,2001,6000,151,100\n" // the middle third
                        "KL4,4001,6000,151,100\n" // the right third
                        "KL5,7000,6000,151,100\n" // outside the span
                        "KL6,3000,0,151,100\n");
    EXPECT_EQ(out.zones, (std::vector<std::string>{"梁端部1/3区域", "梁端部1/3区域", "梁跨中1/3区域", "梁端部1/3区域",
                             "梁跨中1/3区域", "梁跨中1/3区域"}));
    // d0 = 151 > 0.3h warns in the end thirds only.
    EXPECT_NE(out.lines[0].find("园孔直径大于0.3h"), std::string::npos);
    EXPECT_EQ(out.warnings[2], "");
    EXPECT_EQ(out.notes[2],
        "孔洞位置由孔中心位置 x = 2001mm，跨度 L = 6000mm 确定：梁跨中1/3区域（两端各 1/3 为梁端部，中间 "
        "1/3 为梁跨中）");
    EXPECT_EQ(out.warnings[4],
        "孔中心位置 x = 7000mm，跨度 L = 6000mm：孔中心不在跨度之内，孔洞位置无法确定，按“梁跨中1/3区域”计算");
    EXPECT_NE(out.warnings[5].find("孔洞位置无法确定"), std::string::npos);
}

TEST(Placement, AZoneColumnThatDisagreesWarns)
{
    const Out out = run("编号,x,L,孔洞位置,V\nKL1,1000,6000,梁跨中1/3区域,100\nKL1,3000,6000,梁跨中1/3区域,100\n");
    EXPECT_EQ(out.warnings,
        (std::vector<std::string>{
            "孔洞位置“梁跨中1/3区域”与孔中心位置 x = 1000mm，跨度 L = 6000mm 不符：孔中心在梁端部1/3区域", ""}));
    EXPECT_EQ(out.zones[0], "梁跨中1/3区域");
}

TEST(Placement, WithoutMemberAndPositionNothingChanges)
{
    const Out out = run("编号,d0,V\nKL1,150,100\nKL1,150,100\n");
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(out.counts.members.empty());
}

TEST(Placement, EightJobsGiveWhatOneGives)
{
    std::string table = "编号,x,L,d0,V\n";
    for (int i = 0; i < 5000; ++i)
        table += "KL" + std::to_string(i % 37) + "," + std::to_string((i * 7919) % 9000) + ",9000," +
                 std::to_string(60 + i % 120) + ",100\n";
    const Out one = run(table, 1);
    const Out eight = run(table, 8);
    EXPECT_EQ(one.warnings, eight.warnings);
    EXPECT_EQ(one.zones, eight.zones);
    EXPECT_GT(one.counts.warned, 0u);
}

} // namespace
} // namespace table
