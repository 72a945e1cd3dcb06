// SPDX-License-Identifier: MIT

#pragma once

// A table that cannot be read at all (no header, or a header that names an
// input twice), or one that cannot be written (OutputError). what() is the
// Chinese text; english() the same in English, for a user whose system
// speaks it.

#include <stdexcept>
#include <string>

namespace table {

class TableError : public std::runtime_error {
public:
    TableError(const std::string &chinese, std::string englishText)
        : std::runtime_error(chinese)
        , englishText(std::move(englishText))
    {
    }
    const std::string &english() const { return englishText; }

private:
    std::string englishText;
};

class OutputError : public TableError {
    using TableError::TableError;
};

} // namespace table
