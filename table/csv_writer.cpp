// SPDX-License-Identifier: MIT

#include "table/csv_writer.h"

namespace table {

void appendCsvField(std::string &out, std::string_view field, char separator)
{
    // One pass over a short field beats the searches of the library.
    bool quoted = false;
    for (char c : field)
        quoted = quoted || c == separator || c == '"' || c == '\r' || c == '\n';
    if (!quoted) {
        out.append(field);
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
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
