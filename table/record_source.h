// SPDX-License-Identifier: MIT

#pragma once

// Where the records of a table of openings come from: a CSV text or a sheet
// of a workbook. The first record is the header.

#include <cstddef>
#include <string>
#include <vector>

namespace table {

struct CsvRecord {
    std::size_t line = 0;            // the line (or sheet row) it starts on; the first is 1
    std::vector<std::string> fields; // UTF-8
    std::string error;               // why the record cannot be read, or empty
    // When the fields are the texts between the separators of one line as
    // they stand (no quote, no CR, nothing decoded), that line, so that a CSV
    // writer may copy it whole; else fieldsAsLine is false.
    bool fieldsAsLine = false;
    std::string lineText;

    // An empty line: one empty field.
    bool isBlank() const { return error.empty() && fields.size() == 1 && fields[0].empty(); }
};

class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record, or false at the end of the table. Throws
    // std::system_error or TableError when the source cannot be read.
    virtual bool next(CsvRecord &record) = 0;
    // The separator a CSV output keeps: the input's own, or ',' for a sheet.
    virtual char separator() const { return ','; }
};

} // namespace table
