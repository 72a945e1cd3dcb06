// SPDX-License-Identifier: MIT

#pragma once

// Writes CSV as RFC 4180 has it: records ended by CRLF, a field quoted when
// it holds the separator, a quote, CR or LF, and a quote inside doubled.
// Output is UTF-8; a file starts with the byte order mark so that
// spreadsheets open it as UTF-8.

#include <span>
#include <string>
#include <string_view>

namespace table {

// Appends one record to out.
void appendCsvRecord(std::string &out, std::span<const std::string_view> fields, char separator);

void appendCsvField(std::string &out, std::string_view field, char separator);

} // namespace table
