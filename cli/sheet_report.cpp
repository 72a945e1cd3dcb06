// SPDX-License-Identifier: MIT

#include "cli/sheet_report.h"

#include "calc/steps.h"
#include "cli/help.h"
#include "cli/interruption.h"
#include "cli/language.h"
#include "cli/report_names.h"
#include "cli/usage_error.h"
#include "drawing/form_font.h"
#include "report/sheet_files.h"

#include <QGuiApplication>
#include <QHashSeed>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <variant>
#include <vector>

namespace cli {
namespace {

// The moment the sheets are dated by: SOURCE_DATE_EPOCH (seconds since
// 1970) when it is set to such a number, else now.
std::time_t runMoment()
{
    if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        const std::string_view text(epoch);
        long long seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error == std::errc() && end == text.data() + text.size() && seconds >= 0)
            return static_cast<std::time_t>(seconds);
    }
    return std::time(nullptr);
}

// The day of the moment: in universal time for a moment that was given, so
// that it is the same everywhere; else the local day.
std::string dayOf(std::time_t moment, bool given)
{
    std::tm clock{};
    if (given)
        gmtime_r(&moment, &clock);
    else
        localtime_r(&moment, &clock);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &clock);
    return date;
}

// QGuiApplication keeps a reference to its argument count.
int applicationArgc = 1;
char applicationName[] = "beam-opening-cli";
char *applicationArgv[] = {applicationName, nullptr};

// Where the opening lies along its beam, as the table says: how its zone
// was found, and a neighbour too near, which fails the sheet.
void addPlacement(sheet::Document &document, const std::string &note, const std::string &tableWarning)
{
    if (note.empty() && tableWarning.empty())
        return;
    sheet::Section placement{"六、孔洞在梁中的位置", {}};
    if (!note.empty())
        placement.blocks.emplace_back(sheet::Paragraph{note});
    if (!tableWarning.empty()) {
        placement.blocks.emplace_back(sheet::Verdict{false, tableWarning});
        document.verdict = {false,
            document.verdict.satisfied ? "结论：不满足：" + tableWarning : document.verdict.text + "；" + tableWarning};
    }
    document.sections.push_back(std::move(placement));
}

// The file name's extension of each format, and its writer.
std::string_view extensionOf(SheetFormat format)
{
    switch (format) {
    case SheetFormat::Docx:
        return "docx";
    case SheetFormat::Odt:
        return "odt";
    case SheetFormat::Pdf:
        break;
    }
    return "pdf";
}

// A PDF is laid out on up to `threads` threads (report/sheet_pages.h).
report::SaveFailure saveSheet(
    SheetFormat format, const sheet::Document &document, const QString &path, std::time_t created, int threads)
{
    switch (format) {
    case SheetFormat::Docx:
        return report::saveSheetDocx(document, path);
    case SheetFormat::Odt:
        return report::saveSheetOdt(document, path);
    case SheetFormat::Pdf:
        break;
    }
    return report::saveSheetPdf(document, path, created, threads);
}

// The text inputs an input table had no column for, marked in the sheet's
// table of parameters; a list says by itself that none was chosen, and an
// input the run never came to was not used.
void markStartUp(sheet::Document &document, const std::vector<const calc::InputField *> &fields)
{
    for (sheet::Section &section : document.sections) {
        if (!section.title.starts_with("二、"))
            continue;
        for (sheet::Block &block : section.blocks)
            if (auto *table = std::get_if<sheet::Table>(&block))
                for (std::vector<std::string> &row : table->rows)
                    for (const calc::InputField *field : fields)
                        if (!field->reading && row.size() > 2 && row[0] == field->itemName() &&
                            !row[2].starts_with("—"))
                            row[2] += "（表中无此列，按初始值）";
    }
}

} // namespace

SheetFormat sheetFormatNamed(std::string_view name)
{
    for (const SheetFormat format : {SheetFormat::Pdf, SheetFormat::Docx, SheetFormat::Odt}) {
        if (name == extensionOf(format))
            return format;
    }
    throw UsageError("不认识的计算书格式“" + std::string(name) + "”：可用 pdf、docx 或 odt",
        "unknown sheet format '" + std::string(name) + "': use pdf, docx or odt");
}

SheetReport::SheetReport(
    std::string reportFolder, unsigned workerCount, SheetFormat sheetFormat, std::string project, std::string author)
    : folder(std::move(reportFolder))
    , format(sheetFormat)
{
    header.project = std::move(project);
    header.designer = std::move(author);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw UsageError("无法建立计算书目录“" + folder + "”：" + std::strerror(errno),
            "cannot make the report folder '" + folder + "': " + std::strerror(errno));
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw UsageError(
            "计算书目录“" + folder + "”不是一个目录", "the report folder '" + folder + "' is not a folder");
    std::vector<char> name(folder.begin(), folder.end());
    for (char c : std::string_view("/.beam-opening-cli-XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw UsageError("无法在计算书目录“" + folder + "”中写入：" + std::strerror(errno),
            "cannot write into the report folder '" + folder + "': " + std::strerror(errno));
    privateFolder = name.data();
    removeWhenInterrupted(privateFolder);

    // Qt's PDF writer numbers the faces of a file in the order of a hash
    // table, which a random seed would change from one run to the next.
    QHashSeed::setDeterministicGlobalSeed();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) {
        // Qt's notes about the platform (such as a missing XDG_RUNTIME_DIR)
        // are no business of a script; the writers report their own errors.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
        application = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
    }
    created = runMoment();
    header.date = dayOf(created, std::getenv("SOURCE_DATE_EPOCH") != nullptr);
    // The drawings' built-in face is registered with the font database on
    // first use; done here, before any worker asks for it.
    formFontFamily();

    workerCount = std::max(1u, workerCount);
    summaryThreads = int(workerCount);
    for (unsigned k = 0; k < workerCount; ++k)
        workers.emplace_back([this] { work(); });
}

SheetReport::~SheetReport()
{
    // Not finished: the run failed, and the sheets still waiting are dropped.
    {
        const std::lock_guard lock(mutex);
        queue.clear();
        summaryWaiting.reset();
    }
    stopWorkers();
    // A summary made for a report that failed is not put in.
    ::unlink((privateFolder + "/" + summarySheetFileName(extensionOf(format))).c_str());
    ::rmdir(privateFolder.c_str());
    forgetWhenInterrupted(privateFolder);
}

void SheetReport::stopWorkers()
{
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    jobWaiting.notify_all();
    for (std::thread &worker : workers)
        worker.join();
    workers.clear();
}

void SheetReport::work()
{
    calc::Calculation calculation;
    sheet::Header sheetHeader = header;
    for (;;) {
        std::unique_lock lock(mutex);
        jobWaiting.wait(lock, [this] { return closing || summaryWaiting || !queue.empty(); });
        if (failure)
            return;
        if (summaryWaiting) {
            const sheet::Document summary = std::move(*summaryWaiting);
            summaryWaiting.reset();
            lock.unlock();
            // Kept in the private folder until every row's sheet is in.
            saveInside(summary, summarySheetFileName(extensionOf(format)), summaryThreads);
            continue;
        }
        if (queue.empty())
            return;
        Job job = std::move(queue.front());
        queue.pop_front();
        lock.unlock();

        calc::Steps steps;
        calculation.run(job.input, ".", steps);
        sheetHeader.member = job.label;
        sheetHeader.project = job.project.empty() ? header.project : job.project;
        sheet::Document document = sheet::build(steps, sheetHeader);
        markStartUp(document, startUpFields);
        addPlacement(document, job.note, job.tableWarning);
        const std::string name = sheetFileName(job.line, job.label, extensionOf(format));
        if (saveInside(document, name))
            moveIn(name);
    }
}

// The first sheet that cannot be written ends the report: on a full disk
// every further one would fail the same way. The sheets written so far are
// complete in the folder; the one that failed leaves nothing; the ones still
// waiting are dropped.
void SheetReport::fail(UsageError error)
{
    {
        const std::lock_guard lock(mutex);
        if (!failure)
            failure = std::move(error);
        queue.clear();
        summaryWaiting.reset();
    }
    jobWaiting.notify_all();
}

void SheetReport::throwIfFailed()
{
    const std::lock_guard lock(mutex);
    if (failure)
        throw *failure;
}

bool SheetReport::saveInside(const sheet::Document &document, const std::string &name, int threads)
{
    const std::string inside = privateFolder + "/" + name;
    const std::string target = folder + "/" + name;
    const report::SaveFailure failed = saveSheet(format, document, QString::fromStdString(inside), created, threads);
    if (failed == report::SaveFailure::DocumentNotMade)
        fail(UsageError("无法生成计算书“" + target + "”", "cannot make the calculation sheet '" + target + "'"));
    else if (failed != report::SaveFailure::None)
        fail(UsageError("无法写入计算书“" + target + "”：磁盘可能已满，或目录不可写入",
            "cannot write the calculation sheet '" + target + "': the disk may be full or the folder not writable"));
    return failed == report::SaveFailure::None;
}

void SheetReport::moveIn(const std::string &name)
{
    const std::string inside = privateFolder + "/" + name;
    const std::string target = folder + "/" + name;
    if (std::rename(inside.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(inside.c_str());
        fail(UsageError("无法写入计算书“" + target + "”：" + std::strerror(cause),
            "cannot write the calculation sheet '" + target + "': " + std::strerror(cause)));
    }
}

void SheetReport::add(const table::ComputedRow &row)
{
    {
        const std::lock_guard lock(mutex);
        if (failure)
            throw *failure;
        queue.push_back({row.line, row.label, row.project, row.input, row.note, row.tableWarning});
    }
    jobWaiting.notify_one();
    calc::Result result = row.result;
    if (!row.tableWarning.empty())
        result.warning += (result.warning.empty() ? "" : "；") + row.tableWarning;
    rows.push_back({row.line, row.label, std::move(result), row.input});
}

void SheetReport::markStartUpValues(std::vector<const calc::InputField *> fields)
{
    startUpFields = std::move(fields);
}

void SheetReport::addUnreadable(std::size_t line, const std::string &label, const std::string &reason)
{
    calc::Result unread;
    unread.warning = reason;
    rows.push_back({line, label, std::move(unread)});
}

void SheetReport::finish(const std::vector<table::MemberSpacing> &members)
{
    header.member.clear();
    std::vector<sheet::MemberSummary> spacing;
    for (const table::MemberSpacing &member : members)
        spacing.push_back({member.member, member.openings, member.checked, member.failing});
    sheet::Document document = sheet::summary(rows, header, spacing);
    if (!startUpFields.empty() && !document.sections.empty()) {
        std::string note = "以下输入表中无此列，按初始值计算：";
        for (std::size_t k = 0; k < startUpFields.size(); ++k)
            note += (k ? "，" : "") + std::string(startUpFields[k]->itemName()) + " = " +
                    std::string(startUpFields[k]->startUpText) + std::string(startUpFields[k]->unit);
        auto &blocks = document.sections.front().blocks;
        blocks.insert(blocks.begin() + (blocks.empty() ? 0 : 1), sheet::Paragraph{note + "。"});
    }
    // The summary is the longest sheet: the next worker free takes it, before
    // the rows' sheets still waiting, so that it is not left to the end.
    {
        const std::lock_guard lock(mutex);
        if (!failure)
            summaryWaiting = std::move(document);
    }
    jobWaiting.notify_one();
    stopWorkers();
    throwIfFailed();
    moveIn(summarySheetFileName(extensionOf(format)));
    throwIfFailed();
}

} // namespace cli
