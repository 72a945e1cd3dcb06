// SPDX-License-Identifier: MIT

// CSV as spreadsheets and scripts write it, read record by record.

#include "table/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table {
namespace {

// Bytes are read through CsvReader until next() gives false, and the fields, starting lines and
// errors of the records are compared with the case's lists. The three lists run in parallel, one
// entry for each record, the header being a record like the others. A bad record is still
// returned, with its error set, and reading goes on after it. The separate tests at the end cover
// what a short literal cannot: a field of megabytes, a source that trickles, and the bound on what
// is read ahead.
struct ReadCase {
    std::string name;
    std::string bytes;
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;  // where each record starts
    std::vector<std::string> errors; // "" for a clean record
    char separator = ',';
    // Given in the order encoding, separator, limit on an open quote; {} leaves one to its
    // default.
    CsvOptions options = {};
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheRecords)
{
    const ReadCase &c = GetParam();
    CsvReader reader(textSource(c.bytes), c.options);
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    std::vector<std::string> errors;
    // Handed in again for each call on purpose: fields left over from a longer record would show
    // up in the next one.
    CsvRecord record;
    while (reader.next(record)) {
        records.push_back(record.fields);
        lines.push_back(record.line);
        errors.push_back(record.error);
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(errors, c.errors);
    // Asked after the reading, since the separator may be found from the header. Input without a
    // record is expected to report the comma.
    EXPECT_EQ(reader.separator(), c.separator);
}

// Used by the array below, so it must be defined before it.
const std::string gbCaption = "\xBF\xED(b)"; // 宽(b) in GB18030

const ReadCase cases[] = {
    {"comma_lf", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, {"", ""}},
    {"crlf_ends_are_not_text", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, {"", ""}},
    {"last_line_without_line_end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}, {"", ""}},
    {"semicolon_from_the_header", "a;b;c\n1,5;2;3\n", {{"a", "b", "c"}, {"1,5", "2", "3"}}, {1, 2}, {"", ""}, ';'},
    {"tab_from_the_header", "a\tb\n1\t2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}, {"", ""}, '\t'},
    {"separator_given_overrides", "a;b\n1;2\n", {{"a;b"}, {"1;2"}}, {1, 2}, {"", ""}, ',', {{}, ','}},
    {"quoted_separator_and_doubled_quote", "a,b\n\"1,5\",\"say \"\"hi\"\"\"\n", {{"a", "b"}, {"1,5", "say \"hi\""}},
        {1, 2}, {"", ""}},
    {"line_breaks_inside_quotes_kept_as_written", "a,b\n\"x\r\ny\nz\",2\n3,4\n",
        {{"a", "b"}, {"x\r\ny\nz", "2"}, {"3", "4"}}, {1, 2, 5}, {"", "", ""}},
    {"quote_inside_a_field_is_text", "a,b\n12\" pipe,2\n", {{"a", "b"}, {"12\" pipe", "2"}}, {1, 2}, {"", ""}},
    {"empty_fields_and_blank_line", "a,b\n,\n\n1,\n", {{"a", "b"}, {"", ""}, {""}, {"1", ""}}, {1, 2, 3, 4},
        {"", "", "", ""}},
    {"bom_is_not_part_of_the_first_field",
        "\xEF\xBB\xBF"
        "编号,b\nKL1,2\n",
        {{"编号", "b"}, {"KL1", "2"}}, {1, 2}, {"", ""}},
    {"gb18030_detected", gbCaption + ",x\n\xD6\xD0,1\n", {{"宽(b)", "x"}, {"中", "1"}}, {1, 2}, {"", ""}},
    {"gb18030_given", "\xD6\xD0\n", {{"中"}}, {1}, {""}, ',', {Encoding::Gb18030, {}}},
    // U+20000 between two characters of two bytes, and the last code point, U+10FFFF.
    {"gb18030_beyond_the_basic_plane", "\xD6\xD0\x95\x32\x82\x36\xD6\xD0,\xE3\x32\x9A\x35\n",
        {{"中\U00020000中", "\U0010FFFF"}}, {1}, {""}, ',', {Encoding::Gb18030, {}}},
    {"bad_utf8_in_one_row_replaced_and_named", "编号,宽(b)\nKL\xFF,1\n3,4\n",
        {{"编号", "宽(b)"}, {"KL\xEF\xBF\xBD", "1"}, {"3", "4"}}, {1, 2, 3},
        {"", "第2行：含有不是UTF-8编码的字节", ""}},
    {"utf8_forced_on_gb18030_bytes", "a\n\xD6\xD0\xBF\n", {{"a"}, {"\xEF\xBF\xBD\xD0\xBF"}}, {1, 2},
        {"", "第2行：含有不是UTF-8编码的字节"}, ',', {Encoding::Utf8, {}}},
    {"unclosed_quote_spoils_only_its_line", "a,b\n1,\"open\n3,4\n5,6\n",
        {{"a", "b"}, {"1", "open"}, {"3", "4"}, {"5", "6"}}, {1, 2, 3, 4}, {"", "第2行：引号没有闭合", "", ""}},
    {"cr_only_line_ends", "a,b\r1,2\r\"x\ry\",3\r", {{"a", "b"}, {"1", "2"}, {"x\ry", "3"}}, {1, 2, 3}, {"", "", ""}},
    {"cr_only_without_a_last_line_end", "a\r1\r2", {{"a"}, {"1"}, {"2"}}, {1, 2, 3}, {"", "", ""}},
    {"lone_cr_in_a_file_of_lf_ends_is_text", "a,b\nx\ry,2\n", {{"a", "b"}, {"x\ry", "2"}}, {1, 2}, {"", ""}},
    {"crlf_file_with_a_lone_cr_later", "a\r\nx\ry\r\n", {{"a"}, {"x\ry"}}, {1, 2}, {"", ""}},
    {"quote_open_past_the_limit_spoils_only_its_line", "a,b\n1,\"open\n3,4\n5,6\n7,\"x\ny\",8\n",
        {{"a", "b"}, {"1", "open"}, {"3", "4"}, {"5", "6"}, {"7", "x\ny", "8"}}, {1, 2, 3, 4, 5},
        {"", "第2行：引号没有闭合", "", "", ""}, ',', {{}, {}, 5}},
    {"a_line_read_ahead_may_open_a_quote_of_its_own", "a\n\"1\n\"x\",\"\nz\n", {{"a"}, {"1"}, {"x", ""}, {"z"}},
        {1, 2, 3, 4}, {"", "第2行：引号没有闭合", "第3行：引号没有闭合", ""}, ',', {{}, {}, 4}},
    // The record handed in again keeps nothing of the row before, with
    // quotes or without, longer fields or more of them.
    {"each_record_alone_in_a_record_read_again",
        "a,b,c\nlonger than fifteen bytes,x,y\n1\n,2\n\"q\",\"\"\nshort,\"quoted, longer than fifteen\",z\n\"p\"\n",
        {{"a", "b", "c"}, {"longer than fifteen bytes", "x", "y"}, {"1"}, {"", "2"}, {"q", ""},
            {"short", "quoted, longer than fifteen", "z"}, {"p"}},
        {1, 2, 3, 4, 5, 6, 7}, {"", "", "", "", "", "", ""}},
    {"empty_input_has_no_record", "", {}, {}, {}},
    {"bom_alone_has_no_record", "\xEF\xBB\xBF", {}, {}, {}},
};
// The prefix names this suite Csv/Reading and keeps it apart from the plain Reading suite that
// TEST() makes below; one suite cannot mix two fixture classes.
INSTANTIATE_TEST_SUITE_P(Csv, Reading, ::testing::ValuesIn(cases), [](const auto &info) { return info.param.name; });

TEST(Reading, AFieldLargerThanTheBufferComesWhole)
{
    // 3 << 20 is 3145728 bytes, all of them inside one pair of quotes.
    const std::string huge(3 << 20, 'x');
    CsvReader reader(textSource("a,b\n\"" + huge + "\",1\n"));
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    ASSERT_TRUE(reader.next(record));
    // Not EXPECT_EQ: the diff of texts of megabytes would be huge.
    EXPECT_TRUE(record.fields == (std::vector<std::string>{huge, "1"}));
    // The line end after the last row must not make an empty record.
    EXPECT_FALSE(reader.next(record));
}

TEST(Reading, ASourceGivingOneByteAtATimeReadsTheSame)
{
    // The literal is split after the mark because a is a hex digit: written in one piece, it would
    // be taken into the escape before it.
    const std::string text = "\xEF\xBB\xBF"
                             "a;b\r\n\"1;\r\n2\";3\r\n";
    auto whole = textSource(text);
    // Passing 1 in place of the capacity splits the byte order mark, the CRLF pairs and the quoted
    // field over several reads. The lambda holds whole by reference, so whole must outlive the
    // reader.
    ByteSource trickle = [&](char *buffer, std::size_t) { return whole(buffer, 1); };
    CsvReader reader(trickle);
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, (std::vector<std::string>{"1;\r\n2", "3"}));
    EXPECT_EQ(reader.separator(), ';');
    EXPECT_TRUE(reader.hadByteOrderMark());
}

// A quote opened on the second line of a long table and never closed: the
// reader holds no more than the limit and a line of what follows, and every
// row after the bad one is read.
TEST(Reading, AnUnclosedQuoteHoldsNoMoreThanTheLimit)
{
    std::string table = "a,b\n1,\"never closed\n";
    // Enough rows to pass the default limit: they come to 1688890 bytes, against a limit of 1 <<
    // 20, or 1048576.
    constexpr std::size_t rows = 200000;
    for (std::size_t i = 0; i < rows; ++i)
        table += std::to_string(i) + ",x\n";
    CsvReader reader(textSource(table));
    CsvRecord record;
    std::size_t records = 0;
    std::size_t bad = 0;
    while (reader.next(record)) {
        ++records;
        // Adds 1 for a record with an error and 0 for one without.
        bad += !record.error.empty();
    }
    // The header and the bad row come on top of the numbered rows, so none of the lines read ahead
    // is lost or given twice.
    EXPECT_EQ(records, rows + 2);
    EXPECT_EQ(bad, 1u);
    EXPECT_GT(reader.mostBytesReadAhead(), std::size_t(1) << 20);
    // The longest row, such as 199999,x with its line end, has 9 bytes, so 64 leaves room for the
    // line that crosses the limit. The lower bound above shows that the limit was really reached.
    EXPECT_LT(reader.mostBytesReadAhead(), (std::size_t(1) << 20) + 64);
}

} // namespace
} // namespace table
