// SPDX-License-Identifier: MIT

#pragma once

// --report DIR: the calculation sheet of every computed row of a table as a
// PDF (or DOCX or ODT, --report-format) in DIR, named after its line and label (cli/report_names.h), and the
// summary sheet of them all. Nothing is written outside DIR: each sheet is
// written in a new private folder inside DIR and then renamed into DIR, so
// a symbolic link standing under a sheet's name is replaced, never followed.
// The writers need a Qt application; one is made here, on the offscreen
// platform unless QT_QPA_PLATFORM names another.
//
// The sheets are made on worker threads, each with its own calculation,
// text document and PDF writer (Qt lets text documents be laid out and PDFs
// be painted outside the main thread), in whatever order they finish. Every
// sheet carries the same creation date, the run's start or the moment that
// SOURCE_DATE_EPOCH names, and the date on the sheets is that moment's day,
// so the files are the same bytes whatever the number of workers.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "cli/usage_error.h"
#include "sheet/summary.h"
#include "table/batch.h"

#include <condition_variable>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class QGuiApplication;

namespace cli {

enum class SheetFormat { Pdf, Docx, Odt };

// "pdf", "docx" or "odt" as --report-format names it. Throws UsageError.
SheetFormat sheetFormatNamed(std::string_view name);

class SheetReport {
public:
    // Makes DIR when it is missing and starts the workers; project and
    // author go on every sheet (a row's own 工程名称 wins for its sheet).
    // Throws UsageError.
    SheetReport(std::string folder, unsigned workers, SheetFormat format, std::string project, std::string author);
    ~SheetReport();
    SheetReport(const SheetReport &) = delete;
    SheetReport &operator=(const SheetReport &) = delete;

    void add(const table::ComputedRow &row);
    // A row that could not be read has no sheet, but a line in the summary.
    void addUnreadable(std::size_t line, const std::string &label, const std::string &reason);

    // Waits for the sheets and writes the summary, with a line for each
    // member when openings were checked along their beams. add() and
    // finish() throw UsageError, naming the sheet, once a sheet could not be
    // written.
    void finish(const std::vector<table::MemberSpacing> &members = {});

    // Inputs the table has no column for, computed with their start-up
    // values: each sheet and the summary say so. Called before any row.
    void markStartUpValues(std::vector<const calc::InputField *> fields);

private:
    struct Job {
        std::size_t line;
        std::string label;
        std::string project;
        calc::Input input;
        std::string note;         // how the zone was found
        std::string tableWarning; // of the placement along the beam
    };

    void work();
    void stopWorkers();
    // A sheet written whole into the private folder, true; and put in place.
    bool saveInside(const sheet::Document &document, const std::string &name, int threads = 1);
    void moveIn(const std::string &name);
    void fail(UsageError error);
    void throwIfFailed();

    std::string folder;
    std::vector<const calc::InputField *> startUpFields;
    SheetFormat format;
    std::string privateFolder;
    std::unique_ptr<QGuiApplication> application;
    std::time_t created = 0;
    sheet::Header header;
    std::vector<sheet::SummaryRow> rows;

    // Jobs waiting for a worker. The table is read to its end at once (a row
    // waiting costs its inputs, which the summary keeps anyway), so that the
    // summary, which needs every row, is made while the rows' sheets are.
    std::mutex mutex;
    std::condition_variable jobWaiting;
    std::deque<Job> queue;
    std::optional<sheet::Document> summaryWaiting;
    bool closing = false;
    std::optional<UsageError> failure;
    std::vector<std::thread> workers;
    // The summary's pages are laid out on as many threads as there are
    // workers: by the time the summary has been measured, the rows' sheets
    // are mostly done.
    int summaryThreads = 1;
};

} // namespace cli
