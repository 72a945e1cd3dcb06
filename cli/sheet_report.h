// SPDX-License-Identifier: MIT

#pragma once

// --report DIR: the calculation sheet of every computed row of a table as a
// PDF in DIR, named after its line and label (cli/report_names.h), and the
// summary sheet of them all. Nothing is written outside DIR: each sheet is
// written in a new private folder inside DIR and then renamed into DIR, so
// a symbolic link standing under a sheet's name is replaced, never followed.
// The PDF writer needs a Qt application; one is made here, on the offscreen
// platform unless QT_QPA_PLATFORM names another.

#include "calc/calculation.h"
#include "sheet/summary.h"
#include "table/batch.h"

#include <memory>
#include <string>
#include <vector>

class QGuiApplication;

namespace cli {

class SheetReport {
public:
    // Makes DIR when it is missing. Throws UsageError.
    explicit SheetReport(std::string folder);
    ~SheetReport();
    SheetReport(const SheetReport &) = delete;
    SheetReport &operator=(const SheetReport &) = delete;

    void add(const table::ComputedRow &row);
    // A row that could not be read has no sheet, but a line in the summary.
    void addUnreadable(std::size_t line, const std::string &label, const std::string &reason);

    // Writes the summary; false when any sheet could not be written (each
    // failure has been told on standard error).
    bool finish(const std::vector<table::MemberSpacing> &members = {});

private:
    void write(const sheet::Document &document, const std::string &name);

    std::string folder;
    std::string privateFolder;
    std::unique_ptr<QGuiApplication> application;
    calc::Calculation calculation;
    sheet::Header header;
    std::vector<sheet::SummaryRow> rows;
    bool failed = false;
};

} // namespace cli
