// SPDX-License-Identifier: MIT

#include "table/csv_writer.h"

namespace table {

void appendCsvField(std::string &out, std::string_view field, char separator)
{
    // A short field is scanned byte by byte, which beats the library's
    // searches; most fields need no quotes and end the scan at their end.
    std::size_t plain = 0;
    while (plain < field.size()) {
        const char c = field[plain];
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            break;
        ++plain;
    }
    if (plain == field.size()) {
        out.append(field);
        return;
    }
    // Quoted: copied in pieces between its quotes, each quote doubled.
    out += '"';
    for (std::size_t start = 0;;) {
        const std::size_t quote = field.find('"', start);
        if (quote == std::string_view::npos) {
            out.append(field.substr(start));
            break;
        }
        out.append(field.substr(start, quote + 1 - start));
        out += '"';
        start = quote + 1;
    }
    out += '"';
}

void appendCsvRecord(std::string &out, std::span<const std::string_view> fields, char separator)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        appendCsvField(out, fields[i], separator);
    }
    out += "\r\n";
}

} // namespace table
