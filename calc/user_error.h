// SPDX-License-Identifier: MIT

#pragma once

// Everything the program can tell a user went wrong, in one shape: what kind
// of fault it is, the file and the table's line it concerns (when it
// concerns one), and the message in Chinese and in English. what() is the
// Chinese text; each front end shows the message in its user's language.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace calc {

enum class Language : std::uint8_t { chinese, english };

enum class ErrorCode : std::uint8_t {
    commandLine,     // an argument the program cannot follow
    inputFile,       // a file that cannot be opened or read
    badTable,        // a table that cannot be read as a table of openings
    outputFile,      // a file that cannot be written whole
    incompleteSetup, // the system lacks a part the program needs
};

class UserError : public std::runtime_error {
public:
    UserError(
        ErrorCode code, const std::string &chinese, std::string english, std::string file = {}, std::size_t line = 0)
        : std::runtime_error(chinese)
        , errorCode(code)
        , englishText(std::move(english))
        , filePath(std::move(file))
        , lineNumber(line)
    {
    }

    ErrorCode code() const { return errorCode; }
    // The file concerned, "" for none; the table's line concerned, 0 for none.
    const std::string &file() const { return filePath; }
    std::size_t line() const { return lineNumber; }

    std::string chinese() const { return what(); }
    const std::string &english() const { return englishText; }
    std::string message(Language language) const { return language == Language::chinese ? chinese() : englishText; }

private:
    ErrorCode errorCode;
    std::string englishText;
    std::string filePath;
    std::size_t lineNumber;
};

} // namespace calc
