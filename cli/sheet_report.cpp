// SPDX-License-Identifier: MIT

#include "cli/sheet_report.h"

#include "calc/steps.h"
#include "cli/help.h"
#include "cli/interruption.h"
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
    removeWhenInterrupted(privateFolder);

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
    forgetWhenInterrupted(privateFolder);
}

// The first sheet that cannot be written ends the report: on a full disk
// every further one would fail the same way. The sheets written so far are
// complete in the folder; the one that failed leaves nothing.
void SheetReport::write(const sheet::Document &document, const std::string &name)
{
    const std::string inside = privateFolder + "/" + name;
    const std::string target = folder + "/" + name;
    const report::SaveFailure failed = report::saveSheetPdf(document, QString::fromStdString(inside));
    if (failed == report::SaveFailure::DocumentNotMade)
        throw UsageError("无法生成计算书“" + target + "”", "cannot make the calculation sheet '" + target + "'");
    if (failed != report::SaveFailure::None)
        throw UsageError("无法写入计算书“" + target + "”：磁盘可能已满，或目录不可写入",
            "cannot write the calculation sheet '" + target + "': the disk may be full or the folder not writable");
    if (std::rename(inside.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(inside.c_str());
        throw UsageError("无法写入计算书“" + target + "”：" + std::strerror(cause),
            "cannot write the calculation sheet '" + target + "': " + std::strerror(cause));
    }
}

void SheetReport::add(const table::ComputedRow &row)
{
    calc::Steps steps;
    calculation.run(row.input, ".", steps);
    header.member = row.label;
    write(sheet::build(steps, header), sheetFileName(row.line, row.label));
    rows.push_back({row.line, row.label, row.result});
}

void SheetReport::addUnreadable(std::size_t line, const std::string &label, const std::string &reason)
{
    calc::Result unread;
    unread.warning = reason;
    rows.push_back({line, label, std::move(unread)});
}

void SheetReport::finish()
{
    header.member.clear();
    write(sheet::summary(rows, header), std::string(summarySheetName));
}

} // namespace cli
