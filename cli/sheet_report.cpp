// SPDX-License-Identifier: MIT

#include "cli/sheet_report.h"

#include "calc/steps.h"
#include "cli/help.h"
#include "cli/report_names.h"
#include "cli/usage_error.h"
#include "report/sheet_files.h"

#include <QGuiApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace cli {
namespace {

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// QGuiApplication keeps a reference to its argument count.
int applicationArgc = 1;
char applicationName[] = "beam-opening-cli";
char *applicationArgv[] = {applicationName, nullptr};

} // namespace

SheetReport::SheetReport(std::string reportFolder) : folder(std::move(reportFolder))
{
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
    header.date = today();
}

SheetReport::~SheetReport()
{
    ::rmdir(privateFolder.c_str());
}

void SheetReport::write(const sheet::Document &document, const std::string &name)
{
    const std::string inside = privateFolder + "/" + name;
    const QString error = report::writeSheetPdf(document, QString::fromStdString(inside));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", programName.data(), error.toStdString().c_str());
        failed = true;
        return;
    }
    const std::string target = folder + "/" + name;
    if (std::rename(inside.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(inside.c_str());
        std::fprintf(stderr, "%s: %s\n", programName.data(),
            (systemLanguageIsChinese() ? "无法写入“" + target + "”：" : "cannot write '" + target + "': ")
                .append(std::strerror(cause))
                .c_str());
        failed = true;
    }
}

void SheetReport::add(const table::ComputedRow &row)
{
    calc::Steps steps;
    calculation.run(row.input, ".", steps);
    header.member = row.label;
    sheet::Document document = sheet::build(steps, header);
    calc::Result result = row.result;
    if (!row.note.empty() || !row.tableWarning.empty()) {
        // Where the opening lies along its beam, from the table.
        sheet::Section placement{"六、孔洞在梁中的位置", {}};
        if (!row.note.empty())
            placement.blocks.emplace_back(sheet::Paragraph{row.note});
        if (!row.tableWarning.empty()) {
            placement.blocks.emplace_back(sheet::Verdict{false, row.tableWarning});
            document.verdict = {false, document.verdict.satisfied ? "结论：不满足：" + row.tableWarning
                                                                  : document.verdict.text + "；" + row.tableWarning};
            result.warning += (result.warning.empty() ? "" : "；") + row.tableWarning;
        }
        document.sections.push_back(std::move(placement));
    }
    write(document, sheetFileName(row.line, row.label));
    rows.push_back({row.line, row.label, std::move(result)});
}

void SheetReport::addUnreadable(std::size_t line, const std::string &label, const std::string &reason)
{
    calc::Result unread;
    unread.warning = reason;
    rows.push_back({line, label, std::move(unread)});
}

bool SheetReport::finish(const std::vector<table::MemberSpacing> &members)
{
    header.member.clear();
    std::vector<sheet::MemberSummary> spacing;
    for (const table::MemberSpacing &member : members)
        spacing.push_back({member.member, member.openings, member.checked, member.failing});
    write(sheet::summary(rows, header, spacing), std::string(summarySheetName));
    return !failed;
}

} // namespace cli
