// SPDX-License-Identifier: MIT

#pragma once

// Reads one sheet of an Excel workbook (.xlsx) row by row, in the memory of
// a few rows however long the sheet: the container through libzip, the XML
// through expat. A cell gives its text as the sheet shows it typed: a shared
// or inline string as it is, a number as the shortest text that reads back
// to the same double (250 stays 250, 0.1 stays 0.1), a boolean as TRUE or
// FALSE, an error as its code (#N/A), an empty cell as empty. Rows with no
// text at all are left out, so the header is the first row that has any;
// every later row comes with as many fields as the header (cells beyond it
// that hold nothing are left out, cells missing before its end are empty).
// A record's line is its row number in the sheet.

#include "table/record_source.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace table {

class XlsxReader : public RecordSource {
public:
    // The first sheet, or the one named. Throws TableError when the file is
    // no workbook or has no such sheet.
    explicit XlsxReader(const std::string &path, const std::optional<std::string> &sheetName = {});
    ~XlsxReader() override;
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    bool next(CsvRecord &record) override;

    // The sheets of the workbook, in their order.
    const std::vector<std::string> &sheetNames() const { return names; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::vector<std::string> names;
};

} // namespace table
