// SPDX-License-Identifier: MIT

#pragma once

// A table that cannot be read at all (no header, or a header that names an
// input twice), or one that cannot be written (OutputError), as the error
// the user is told.

#include "calc/user_error.h"

#include <string>

namespace table {

class TableError : public calc::UserError {
public:
    TableError(const std::string &chinese, std::string english, calc::ErrorCode code = calc::ErrorCode::badTable)
        : UserError(code, chinese, std::move(english))
    {
    }
};

class OutputError : public TableError {
public:
    OutputError(const std::string &chinese, std::string english)
        : TableError(chinese, std::move(english), calc::ErrorCode::outputFile)
    {
    }
};

} // namespace table
