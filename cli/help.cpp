// SPDX-License-Identifier: MIT

#include "cli/help.h"

#include "calc/fields.h"
#include "table/openings.h"

#include <vector>

namespace cli {
namespace {

// {inputs} and {results} stand for the lists of the field table.
constexpr std::string_view chineseText =
    R"(用法：
  beam-opening-cli calc [名称=值 ...]
  beam-opening-cli batch 输入表 [-o 输出表] [选项]
  beam-opening-cli --help | --version

梁腹圆孔配筋计算的命令行程序，计算与窗口完全相同。

calc：计算一次。名称为窗口中控件的名称：
{inputs}。
  下拉框的值按窗口读取键入文字的方式读取：与某一项目完全相同时选定该项目，
  否则按初始选项计算。未给出的输入项取窗口的初始值。
  输出各行“名称=文字”：
{results}，
  计算给出警告时另有一行“warning=文字”。结果中的小数点总是“.”。

batch：计算一个开孔表（CSV）的每一行，输出附加了结果列的同一个表。
  输入表为“-”时读标准输入；未给出 -o 或为“-”时写到标准输出。
  输入编码：UTF-8（有无 BOM 均可）或 GB18030，自动识别；
  分隔符：逗号、分号或制表符，由表头行识别。
  表头可用控件名称、窗口中的中文标题或符号（见下面的“表头列名”），
  全角半角、大小写、空格、末尾的冒号和单位（b(mm)、V/kN）均可；
  编号列、“工程名称”列和其他不认识的列原样保留。表头中没有任何输入列时拒绝计算。
  缺少的输入列取初始值，并在标准错误输出中列出；
  用 --set 名称=值 为表中没有的输入项给出每一行的值。
  输入表以 .xlsx 结尾时读 Excel 工作簿的第一个工作表（或 --sheet 指定的），
  未给出 -o 时结果写到同一目录的“输入表名-结果.xlsx”。
  有编号列和孔中心位置列时，同一构件的相邻孔洞中心距须不小于两者中较大的 S3；
  另有跨度列而无孔洞位置列时，孔洞位置由孔中心位置确定（两端 1/3 为梁端部）。
  输出 CSV 为带 BOM 的 UTF-8，行尾 CRLF，分隔符与输入相同；
  以 = + - @、制表符或回车开头而又不是数字的文字单元格，前面加 '，
  以免电子表格把它当作公式执行（--raw-cells 时原样写出）；
  输出文件名以 .xlsx 结尾时写 XLSX 工作表：输入中的普通数字为数值单元格，
  其余内容和全部结果为文字。

选项：
  -o, --output 文件       输出表
  --encoding utf-8|gb18030  不自动识别输入编码
  --separator ,|;|tab       不自动识别分隔符
  --jobs N                用 N 个线程计算和写计算书（默认：处理器核数），输出与单线程相同
  --set 名称=值           表中没有该输入列时，每一行按此值计算（可多次给出）
  --sheet 名称            读 Excel 工作簿中的这个工作表
  --report 目录           为每一行写一份计算书 PDF（如 0002-KL1.pdf）及汇总表 0000-汇总.pdf
  --raw-cells             CSV 单元格原样写出，不在公式样的文字前加 '
  --report-format pdf|docx|odt  计算书的格式（默认 pdf）：docx 为 Word 文档，odt 为 OpenDocument 文本
  --project 文字          计算书的工程名称（表中有“工程名称”列时，该行以列中的为准）
  --author 文字           计算书的计算人，填入签署栏的“设计”
  -q, --quiet             不显示进度
  -h, --help              显示本说明
  --version               显示版本

退出状态：
  calc：0 有结果，1 有警告，2 用法错误。
  batch：0 全部计算且无警告，1 有行给出警告，3 有行无法读取或没有任何开孔行（优先于 1），
         2 用法错误或无法读写文件。

表头列名（每行为一列的各种写法）：
)";

// Must contain {inputs} and {results}, which helpText looks up and replaces. Each starts its line
// without indent because nameLines supplies the two blanks, and punctuation after a placeholder
// lands directly behind the last name. The closing heading has to stay at the end, since the
// column spellings are appended right after it.
constexpr std::string_view englishText = R"(Usage:
  beam-opening-cli calc [name=value ...]
  beam-opening-cli batch IN [-o OUT] [options]
  beam-opening-cli --help | --version

The command-line program of the beam web opening reinforcement calculator;
it calculates exactly as the window does.

calc: one run. Names are the window's control names:
{inputs}.
  A list's value is read as the window reads a typed text: an exact
  item selects it, anything else keeps the start-up choice. Inputs not given
  keep the window's start-up values.
  Prints a "name=text" line for each of
{results}
  and a "warning=text" line when the run warns. The decimal
  separator of the results is always ".".

batch: runs every row of a table of openings (CSV) and writes the same table
  with the results appended. IN "-" reads standard input; OUT omitted or "-"
  writes standard output.
  Input encoding: UTF-8 (with or without BOM) or GB18030, detected;
  separator: comma, semicolon or tab, detected from the header line.
  The header names columns by control name, the window's Chinese caption
  or the symbol (see "Column names" below), in full- or half-width, any
  Latin case, with blanks, a trailing colon and unit (b(mm), V/kN); the
  label column and unknown columns are kept. A header naming no input
  is refused. Missing input columns take their start-up values and are
  listed on standard error; --set NAME=VALUE gives every row a value for
  an input the table lacks.
  An IN ending in .xlsx is read as an Excel workbook: its first sheet, or
  the one --sheet names; without -o the results go to "IN-结果.xlsx" in
  the same folder.
  With a member column and a position column, neighbouring openings of one
  member must be at least the larger S3 of the two apart; with a span
  column too and no zone column, the zone follows from the position (the
  end thirds are 梁端部1/3区域).
  Output CSV is UTF-8 with BOM, CRLF line ends, the input's separator;
  a text cell that begins with = + - @, a tab or a CR and is not a number
  gets a ' in front, so that no spreadsheet runs it as a formula (kept as
  it is with --raw-cells). An OUT ending in .xlsx is written as an XLSX
  sheet: plain input numbers as number cells, everything else and every
  result as text.

Options:
  -o, --output FILE         the output table
  --encoding utf-8|gb18030  do not detect the input encoding
  --separator ,|;|tab       do not detect the separator
  --jobs N                  compute and write sheets on N threads (default:
                            the cores); the output is the same as with one
  --set NAME=VALUE          compute every row with this value of an input
                            the table has no column for (repeatable)
  --sheet NAME              read this sheet of an Excel workbook
  --report DIR              write each row's calculation sheet as a PDF
                            (e.g. 0002-KL1.pdf) and the summary 0000-汇总.pdf
  --raw-cells               write CSV cells as they are, without the ' before
                            a text that looks like a formula
  --report-format pdf|docx|odt  the sheets' format (default pdf): docx for
                            Word, odt for OpenDocument text
  --project TEXT            the sheets' project name (工程名称); a 工程名称
                            column of the table wins for its row
  --author TEXT             the sheets' author, who fills 设计 in the sign-off
  -q, --quiet               no progress display
  -h, --help                show this help
  --version                 show the version

Exit status:
  calc: 0 results, 1 a warning, 2 a usage error.
  batch: 0 every row computed without warning, 1 some row warned, 3 some row
         could not be read or the table has no rows (before 1), 2 a usage
         error or a file that cannot be read or written.

Column names (each line: the spellings of one column):
)";

// The names as indented lines of at most 78 characters.
std::string nameLines(const std::vector<std::string_view> &names, std::string_view separator)
{
    // line collects the current line and lines the finished ones. The two blanks are the indent,
    // so a size of 2 means that no name has been placed yet.
    std::string lines, line = "  ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator belongs to the item before it, so a wrapped line ends with the comma and
        // the next begins with a name. The last item has none, leaving the punctuation to the
        // template.
        const std::string item = std::string(names[i]) + (i + 1 < names.size() ? std::string(separator) : "");
        // Sizes are in bytes and include the separator: "cmb_kwz, " has 9, so it still fits on a
        // line of 69 (78 in all) but wraps from a line of 70. The Chinese separator "、" counts as
        // three bytes, so those lines break earlier. The first test keeps a very long name from
        // leaving an empty line before it; such a name stands alone, unbroken.
        if (line.size() > 2 && line.size() + item.size() > 78) {
            // Removes the blank of the English separator ", ", which would otherwise trail at the
            // end of the line.
            while (line.ends_with(' '))
                line.pop_back();
            lines += line + '\n';
            line = "  ";
        }
        line += item;
    }
    // With no names at all this strips the indent too and leaves an empty text.
    while (line.ends_with(' '))
        line.pop_back();
    // The last line gets no line break, because the template continues right behind it with a full
    // stop, a comma or its own line break.
    return lines + line;
}

// Replaces the first occurrence only. The placeholder must be present: otherwise find gives npos,
// and std::string::replace throws std::out_of_range.
void replace(std::string &text, std::string_view placeholder, const std::string &with)
{
    text.replace(text.find(placeholder), placeholder.size(), with);
}

} // namespace

// Builds the help from the template of the chosen language and the names in the field table, so an
// input added to that table appears here without a change to either template.
std::string helpText(calc::Language language)
{
    const bool chinese = language == calc::Language::chinese;
    // Only the separator and the template depend on the language; the names are the same in both,
    // as they are what the user has to type.
    const std::string_view separator = chinese ? "、" : ", ";
    std::vector<std::string_view> inputs, results;
    for (const calc::InputField &field : calc::inputFields)
        inputs.push_back(field.name);
    // The same list in the same order as calcCommand prints, so the help shows the results as they
    // will appear in the output.
    for (const calc::ResultField *field : calc::resultsInPlaceOrder)
        results.push_back(field->name);
    // A copy, because the templates are constants and the replacements change the length of the
    // text.
    std::string text(chinese ? chineseText : englishText);
    replace(text, "{inputs}", nameLines(inputs, separator));
    replace(text, "{results}", nameLines(results, separator));
    // Appended, not substituted, which is why both templates finish with the heading for this
    // list. givenValue shows the same spellings when it refuses a --set.
    return text + table::acceptedColumnSpellings();
}

} // namespace cli
