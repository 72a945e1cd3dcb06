// SPDX-License-Identifier: MIT

#include "cli/batch_command.h"

#include "calc/column_spellings.h"
#include "calc/fields.h"
#include "cli/help.h"
#include "cli/language.h"
#include "calc/user_error.h"
#include "cli/help.h"
#include "cli/interruption.h"
#include "cli/language.h"
#include "cli/job_threads.h"
#include "cli/progress.h"
#include "cli/sheet_report.h"
#include "cli/usage_error.h"
#include "table/batch.h"
#include "table/csv_reader.h"
#include "table/row_writer.h"
#include "table/table_error.h"
#include "table/xlsx_reader.h"
#include "table/xlsx_writer.h"
#include "table/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace cli {
namespace {

// Runs a whole table of openings: the arguments become a BatchArguments, the input is opened, and
// a reader and a writer are picked from the file endings. Both go to table::runBatch, with
// callbacks for the header, the progress display and the calculation sheets. checkHeader works
// through the header callback, because the conflicts it refuses depend on which columns the table
// has. A CSV output file is committed only after the rows and the sheets are finished. Failures
// during the run leave as a calc::UserError in both languages, and the row counts decide the exit
// status.
struct BatchArguments {
    std::string input;
    // Unset differs from "-": when unset, a workbook input gets an output name derived from its
    // own, while an explicit "-" sends even a workbook's results to standard output as CSV.
    std::optional<std::string> output;
    std::optional<std::string> sheet;
    table::CsvOptions csv;
    // hardware_concurrency() may give 0 when the number is unknown; max turns that into one
    // thread.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool quiet = false;
    table::CellGuard cells = table::CellGuard::Formulas;
    // Unset means no calculation sheets: batchCommand makes a SheetReport only when a folder is
    // given.
    std::optional<std::string> reportFolder;
    // --set NAME=VALUE: a value for every row of an input the table lacks.
    std::vector<std::pair<const calc::InputField *, std::string>> given;
    std::string project; // 工程名称 of every sheet, unless its row names one
    std::string author;  // 计算人, who fills 设计 on every sheet
    SheetFormat reportFormat = SheetFormat::Pdf;
};

// Matches without regard to case, so "GBK" is accepted. The older names gbk and gb2312 select
// GB18030, which covers their characters.
table::Encoding encodingNamed(std::string_view name)
{
    std::string lower(name);
    // tolower is undefined for negative values, and the bytes of a non-ASCII name can be negative
    // as plain char; hence the cast to unsigned char.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "utf-8" || lower == "utf8")
        return table::Encoding::Utf8;
    if (lower == "gb18030" || lower == "gbk" || lower == "gb2312")
        return table::Encoding::Gb18030;
    throw UsageError("不认识的编码“" + std::string(name) + "”：可用 utf-8 或 gb18030",
        "unknown encoding '" + std::string(name) + "': use utf-8 or gb18030");
}

// Takes the character itself or its name, in exactly this case: "tab" works, "TAB" is refused. A
// real tab character passed by the shell is accepted too.
char separatorNamed(std::string_view name)
{
    if (name == "," || name == "comma")
        return ',';
    if (name == ";" || name == "semicolon")
        return ';';
    if (name == "tab" || name == "\t")
        return '\t';
    throw UsageError("不认识的分隔符“" + std::string(name) + "”：可用 , ; 或 tab",
        "unknown separator '" + std::string(name) + "': use , ; or tab");
}

// Splits at the first '=', so "b=300" gives the field for b and the text "300"; later '=' signs
// stay in the value, and "b=" gives an empty text. The name goes through columnSpelled before the
// lookup, whereas calcCommand looks it up exactly as typed.
std::pair<const calc::InputField *, std::string> givenValue(std::string_view text)
{
    const std::size_t equals = text.find('=');
    const std::string name(text.substr(0, equals));
    const calc::InputField *field = calc::inputFieldNamed(calc::columnSpelled(name));
    // Without an '=' the whole text was taken as the name, so a bare valid name would still find
    // its field; the npos test is what refuses it.
    if (equals == std::string_view::npos || !field)
        throw UsageError("--set 需要“输入项=值”，输入项可用：\n" + table::acceptedColumnSpellings() + "而不是“" +
                             std::string(text) + "”",
            "--set needs INPUT=VALUE, the input named by one of:\n" + table::acceptedColumnSpellings() + "not '" +
                std::string(text) + "'");
    return {field, std::string(text.substr(equals + 1))};
}

// The whole text must be the number. "8x" stops from_chars before the end, "-1" and "" do not
// parse as unsigned, and "5000000000" overflows a 32-bit unsigned; these are refused along with 0
// and 1025.
unsigned jobsNamed(std::string_view text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 1024)
        throw UsageError("--jobs 需要 1 到 1024 之间的整数，而不是“" + std::string(text) + "”",
            "--jobs needs a whole number from 1 to 1024, not '" + std::string(text) + "'");
    return jobs;
}

// Ignores case, so "A.XLSX" counts. The length test comes first because size() - 5 would wrap
// round for a shorter path such as "-", and substr would then throw.
bool endsWithXlsx(std::string_view path)
{
    if (path.size() < 5)
        return false;
    std::string tail(path.substr(path.size() - 5));
    for (char &c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".xlsx";
}

// Reads the arguments from left to right. A repeated option takes its last value, but a repeated
// --set for one input and a second input table are refused.
BatchArguments parse(std::span<const std::string_view> arguments)
{
    BatchArguments parsed;
    std::optional<std::string> input;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> attached;
        // Long options may carry their value after the first '=': "--set=b=300" becomes "--set"
        // with "b=300", which givenValue splits again. Short options are not split, so "-o=x" ends
        // up as an unknown option, and so does a flag given a value, such as "--quiet=1".
        if (argument.starts_with("--") && argument.find('=') != std::string_view::npos) {
            attached = argument.substr(argument.find('=') + 1);
            argument = argument.substr(0, argument.find('='));
        }
        // Called only in the branches of options that take a value, because it moves i past the
        // argument it uses. It takes the next argument whatever it begins with, so "-o -" works.
        const auto value = [&]() -> std::string_view {
            if (attached)
                return *attached;
            if (i + 1 >= arguments.size())
                throw UsageError("选项 " + std::string(argument) + " 后面缺少值",
                    "option " + std::string(argument) + " needs a value");
            return arguments[++i];
        };
        if (argument == "-o" || argument == "--output")
            parsed.output = value();
        else if (argument == "--sheet")
            parsed.sheet = std::string(value());
        else if (argument == "--encoding")
            parsed.csv.encoding = encodingNamed(value());
        else if (argument == "--separator")
            parsed.csv.separator = separatorNamed(value());
        else if (argument == "--jobs" || argument == "-j")
            parsed.jobs = jobsNamed(value());
        else if (argument == "--set") {
            auto given = givenValue(value());
            // Fields are compared by address, not by the name typed, so two spellings of one input
            // still count as giving it twice.
            for (const auto &earlier : parsed.given)
                if (earlier.first == given.first)
                    throw UsageError("--set 给了两次“" + std::string(given.first->itemName()) + "”",
                        "--set gives " + std::string(given.first->name) + " twice");
            parsed.given.push_back(std::move(given));
        } else if (argument == "--report")
            parsed.reportFolder = std::string(value());
        else if (argument == "--project")
            parsed.project = std::string(value());
        else if (argument == "--author")
            parsed.author = std::string(value());
        else if (argument == "--report-format")
            parsed.reportFormat = sheetFormatNamed(value());
        else if ((argument == "--quiet" || argument == "-q") && !attached)
            parsed.quiet = true;
        else if (argument == "--raw-cells" && !attached)
            parsed.cells = table::CellGuard::Verbatim;
        else if (argument.starts_with("-") && argument != "-")
            throw UsageError("不认识的选项“" + std::string(argument) + "”（见 --help）",
                "unknown option '" + std::string(argument) + "' (see --help)");
        else if (input)
            throw UsageError("只能给出一个输入表，多了“" + std::string(argument) + "”",
                "only one input table can be given; '" + std::string(argument) + "' is one too many");
        else
            input = std::string(argument);
    }
    if (!input)
        throw UsageError("缺少输入表：beam-opening-cli batch 输入表 [-o 输出表]",
            "the input table is missing: beam-opening-cli batch IN [-o OUT]");
    parsed.input = *input;
    // Tested after the loop, so that --sheet may stand before or after the input table. Standard
    // input fails the test too, as "-" has no .xlsx ending.
    if (parsed.sheet && !endsWithXlsx(parsed.input))
        throw UsageError(
            "--sheet 只用于 Excel 工作簿（.xlsx）输入表", "--sheet is for an Excel workbook (.xlsx) input only");
    return parsed;
}

// The bare system text for the error number, without the context that what() puts in front of it;
// batchCommand places the two separately.
std::string systemMessage(const std::system_error &error)
{
    return std::strerror(error.code().value());
}

// write may take only part of the bytes, as a pipe often does, so the loop drops what was written
// and goes on with the rest. A call interrupted by a signal before writing anything is repeated,
// not reported as a failure.
void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "standard output");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The input file, closed at the end.
class InputFile {
public:
    // "-" keeps the defaults below: descriptor 0, not owned, size 0. A path that cannot be opened,
    // or that is a folder, throws with the path attached.
    explicit InputFile(const std::string &path)
    {
        if (path == "-")
            return;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw calc::UserError(calc::ErrorCode::inputFile, "无法打开输入表“" + path + "”：" + std::strerror(errno),
                "cannot open the input table '" + path + "': " + std::strerror(errno), path);
        struct stat info {};
        // Opening a folder for reading succeeds on POSIX systems, and only a later read would
        // fail. The descriptor is closed by hand here because the destructor does not run when a
        // constructor throws.
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            throw calc::UserError(calc::ErrorCode::inputFile, "输入表“" + path + "”是一个目录",
                "the input table '" + path + "' is a folder", path);
        }
        // Only a regular file has a length known in advance; for a pipe or a device the size stays
        // 0.
        if (S_ISREG(info.st_mode))
            size = static_cast<std::size_t>(info.st_size);
        owned = true;
    }
    ~InputFile()
    {
        // Standard input was not opened here, so it is left open.
        if (owned)
            ::close(fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    int fd = 0;
    bool owned = false;
    std::size_t size = 0;
};

// What the run takes that the table does not say, told once on standard
// error: columns passed through unread, and inputs computed with start-up
// values, which it returns. Refuses a --set for an input the table has a
// column for.
std::vector<const calc::InputField *> checkHeader(
    const table::OpeningsHeader &header, const std::vector<std::string> &cells, const BatchArguments &parsed)
{
    // A --set fills an input for every row, so it would compete with the cells of a column for
    // that input. The run stops here instead of choosing between them.
    for (const auto &[field, value] : parsed.given)
        if (header.hasInput(*field))
            throw UsageError("--set " + std::string(field->itemName()) + "：输入表中已有这一列，不能再给值",
                "--set " + std::string(field->name) + ": the table has a column for it already");
    // The zone needs separate handling because it can follow from other columns without having one
    // of its own. The name must be in the field table, as the pointer is dereferenced at once.
    const calc::InputField &zone = *calc::inputFieldNamed("cmb_kwz");
    if (header.zoneFromPosition() &&
        std::ranges::any_of(parsed.given, [&](const auto &given) { return given.first == &zone; }))
        throw UsageError("--set 孔洞位置：孔洞位置由表中的孔中心位置和跨度确定，不能再给值",
            "--set cmb_kwz: the zone follows from the table's position and span columns");
    std::string chinese, english;
    const std::vector<std::string> unread = header.unrecognised(cells);
    // Both languages are built side by side; the first name gets the introduction and later ones a
    // comma, so the unread columns share one line.
    for (std::size_t k = 0; k < unread.size(); ++k) {
        chinese += (k ? "，" : "以下列不认识，原样保留：") + unread[k];
        english += (k ? ", " : "columns not recognised, kept as they are: ") + unread[k];
    }
    if (!unread.empty())
        std::cerr << programName << ": " << (systemLanguageIsChinese() ? chinese : english) << '\n';
    chinese.clear();
    english.clear();
    std::vector<const calc::InputField *> startUp;
    for (const calc::InputField &field : calc::inputFields) {
        const bool given = std::ranges::any_of(parsed.given, [&](const auto &g) { return g.first == &field; });
        // An input has a source if it has a column, a --set value or, for the zone alone, the
        // position and span columns. What remains is computed with its start-up value and must be
        // reported.
        if (header.hasInput(field) || given || (&field == &zone && header.zoneFromPosition()))
            continue;
        startUp.push_back(&field);
        const std::string value = std::string(field.startUpText) + std::string(field.unit);
        chinese += (chinese.empty() ? "以下输入表中没有，按初始值计算：" : "，") + std::string(field.itemName()) +
                   " = " + value;
        english += (english.empty() ? "not in the table, computed with start-up values: " : ", ") +
                   std::string(field.name) + " (" + std::string(field.itemName()) + ") = " + value;
    }
    if (!chinese.empty())
        std::cerr << programName << ": " << (systemLanguageIsChinese() ? chinese : english) << '\n';
    return startUp;
}

} // namespace

// Wrong arguments and an input that cannot be opened throw before the try block, so those errors
// reach the caller unchanged and no output has been created yet.
int batchCommand(std::span<const std::string_view> arguments)
{
    // Before any thread starts: the computing threads and Qt's.
    watchForInterruption();
    const BatchArguments parsed = parse(arguments);
    // Opened for a workbook too, although XlsxReader goes by the path: a missing file or a folder
    // thus gives the same message for both kinds of input.
    const InputFile input(parsed.input);
    const bool workbookIn = parsed.input != "-" && endsWithXlsx(parsed.input);
    // A workbook in gives a workbook out, beside it, unless told otherwise.
    const std::string output = parsed.output ? *parsed.output
                               : workbookIn  ? parsed.input.substr(0, parsed.input.size() - 5) + "-结果.xlsx"
                                             : "-";

    try {
        std::unique_ptr<table::RecordSource> reader;
        // A workbook has no byte count to follow, so this stays at zero and Progress gets a total
        // of 0 as well.
        std::function<std::size_t()> bytesRead = [] { return std::size_t{0}; };
        if (workbookIn) {
            reader = std::make_unique<table::XlsxReader>(parsed.input, parsed.sheet);
        } else {
            auto csv = std::make_unique<table::CsvReader>(table::fileSource(input.fd), parsed.csv);
            // Takes the plain pointer because ownership moves to reader on the next line; the
            // CsvReader itself stays where it is, so the pointer remains valid.
            bytesRead = [csv = csv.get()] { return csv->bytesRead(); };
            reader = std::move(csv);
        }
        std::unique_ptr<table::OutputFile> csvFile;
        std::unique_ptr<table::RowWriter> writer;
        // The output's temporary file, if it has one, for an interruption.
        std::string temporary;
        if (output != "-" && endsWithXlsx(output)) {
            auto xlsx = std::make_unique<table::XlsxRowWriter>(output);
            if (xlsx->output().isTemporary())
                temporary = xlsx->output().writtenPath();
            writer = std::move(xlsx);
        } else {
            table::CsvRowWriter::Sink sink = [](std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); };
            if (output != "-") {
                csvFile = std::make_unique<table::OutputFile>(output);
                if (csvFile->isTemporary())
                    temporary = csvFile->writtenPath();
                // The sink borrows the file. csvFile is declared before writer and so destroyed
                // after it, which keeps the pointer good for as long as the writer exists.
                sink = [file = csvFile.get()](std::string_view bytes) { file->write(bytes); };
            }
            writer = std::make_unique<table::CsvRowWriter>(sink, parsed.cells);
        }
        // Registered before runBatch starts, so an interruption during the run finds the
        // unfinished file's name already noted.
        if (!temporary.empty())
            removeWhenInterrupted(temporary);

        // Shown only when standard error is a terminal, so a redirected log does not fill with
        // progress. input.size is 0 for a pipe.
        Progress progress(!parsed.quiet && ::isatty(STDERR_FILENO), workbookIn ? 0 : input.size, bytesRead);
        table::BatchOptions options;
        options.jobs = parsed.jobs;
        // The values go into the input the rows start from; checkHeader later refuses those that
        // the table already supplies.
        for (const auto &[field, value] : parsed.given)
            calc::typeInto(options.startingInput, *field, value);
        std::unique_ptr<SheetReport> report;
        // Captures report by reference, since it is still empty here and is filled further down,
        // before runBatch can call this. It stays empty without --report, hence the test.
        options.headerRead = [&parsed, &report](
                                 const table::OpeningsHeader &header, const std::vector<std::string> &cells) {
            const std::vector<const calc::InputField *> startUp = checkHeader(header, cells, parsed);
            if (report)
                report->markStartUpValues(startUp);
        };
        options.runJobs = runJobsOnThreads;
        options.progress = [&progress](std::size_t rows) { progress.update(rows); };
        if (parsed.reportFolder) {
            report = std::make_unique<SheetReport>(
                *parsed.reportFolder, parsed.jobs, parsed.reportFormat, parsed.project, parsed.author);
            options.computed = [&report](const table::ComputedRow &row) { report->add(row); };
            options.unreadable = [&report](std::size_t line, const std::string &label, const std::string &reason) {
                report->addUnreadable(line, label, reason);
            };
        }
        const table::BatchCounts counts = table::runBatch(*reader, *writer, options);
        if (report)
            report->finish(counts.members);
        // An exception from runBatch or from finish skips this, so a run that failed midway is not
        // committed as a complete table.
        if (csvFile)
            csvFile->commit();
        // Comes after the commit: until then an interruption must still be able to remove the
        // temporary file.
        forgetWhenInterrupted(temporary);
        if (!parsed.output && workbookIn)
            std::cerr << programName << ": "
                      << (systemLanguageIsChinese() ? "结果已写到“" + output + "”"
                                                    : "the results are in '" + output + "'")
                      << '\n';
        if (counts.rows == 0) {
            // A table of one line: its rows were not found, which nothing
            // may pass off as a clean run.
            std::fprintf(stderr, "%s: %s\n", programName.data(),
                (systemLanguageIsChinese()
                        ? "输入表“" + parsed.input + "”中只有表头，没有找到任何开孔行"
                        : "the input table '" + parsed.input + "' has a header but no rows of openings")
                    .c_str());
            return unreadableRowStatus;
        }
        // Tested before warnings because unreadable rows are worse: 2 unreadable and 5 warned rows
        // give 3, not 1.
        if (counts.unreadable > 0)
            return unreadableRowStatus;
        return counts.warned > 0 ? warnedRowStatus : 0;
    } catch (const table::OutputError &error) {
        throw calc::UserError(calc::ErrorCode::outputFile, "无法写出“" + output + "”：" + error.chinese(),
            "cannot write '" + output + "': " + error.english(), output);
    } catch (const table::TableError &error) {
        throw calc::UserError(calc::ErrorCode::badTable, "无法读取输入表“" + parsed.input + "”：" + error.chinese(),
            "cannot read the input table '" + parsed.input + "': " + error.english(), parsed.input);
    } catch (const calc::UserError &) {
        // UserError is itself a std::runtime_error; without this clause the last handler would
        // catch it and report an incomplete installation instead.
        throw; // already told in both languages
    } catch (const std::system_error &error) {
        // what() usually reads "context: system text". For a failure in writeAll the part before
        // the first colon is "standard output"; without a colon the whole text is used.
        const std::string what = error.what();
        throw calc::UserError(calc::ErrorCode::outputFile,
            "读写失败（" + what.substr(0, what.find(':')) + "）：" + systemMessage(error),
            "reading or writing failed (" + what.substr(0, what.find(':')) + "): " + systemMessage(error));
    } catch (const std::runtime_error &error) {
        // The C library cannot convert GB18030: an incomplete installation.
        throw calc::UserError(calc::ErrorCode::incompleteSetup, std::string("程序的运行环境不完整：") + error.what(),
            std::string("the program's environment is incomplete: ") + error.what());
    }
}

} // namespace cli
