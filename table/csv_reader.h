// SPDX-License-Identifier: MIT

#pragma once

// Reads a CSV table record by record, so that a table of any length is read
// in the same memory. Records are RFC 4180: fields quoted with ", a doubled
// "" inside quotes for one ", separators and line breaks inside quotes kept
// as text, lines ended by CRLF or LF. A quote that does not open a field is
// taken as text, as spreadsheets take it. A file without LF in its first
// 64 KiB but with CR, as old spreadsheets wrote them, has CR line ends.
//
// A quoted field may run over lines, but only so far: when the lines after
// a record's first one pass a limit (1 MiB) and its quote is still open, or
// the input ends first, that record is the first line alone, reported as
// having an unclosed quote, and reading goes on with the line after it. So
// the memory a record takes is its first line and the limit, whatever the
// length of the file, and every line is looked at a bounded number of times.
//
// The separator (comma, semicolon or tab) is the one the first line, the
// header, uses most outside quotes, unless it is given. The encoding is UTF-8
// after a byte order mark; otherwise it is given, or judged from the first
// 64 KiB that hold any byte beyond ASCII: valid UTF-8 is UTF-8, anything
// else GB18030. A record whose bytes are not of that encoding still comes
// out, with each such byte replaced by U+FFFD and an error saying so.

#include "table/encoding.h"
#include "table/record_source.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace table {

// Fills the buffer with up to size bytes and gives how many; 0 at the end.
using ByteSource = std::function<std::size_t(char *buffer, std::size_t size)>;

// The bytes of a file descriptor (standard input: 0) or of a text in memory.
ByteSource fileSource(int fd);
ByteSource textSource(std::string text);

struct CsvOptions {
    std::optional<Encoding> encoding;
    std::optional<char> separator;
    // How many bytes of lines after its first one a record may take.
    std::size_t continuationLimit = 1 << 20;
};

class CsvReader : public RecordSource {
public:
    explicit CsvReader(ByteSource source, CsvOptions options = {});

    // The next record, or false at the end of the table. Throws
    // std::system_error when the source cannot be read.
    bool next(CsvRecord &record) override;

    // Both known once the first record has been read.
    char separator() const override { return separatorChar; }
    Encoding encoding() const { return encodingUsed.value_or(Encoding::Utf8); }
    bool hadByteOrderMark() const { return byteOrderMark; }

    // The bytes consumed so far, for a progress display.
    std::size_t bytesRead() const { return consumed; }

    // The most bytes held at once in lines read ahead for a record that
    // runs over lines; never much more than the continuation limit.
    std::size_t mostBytesReadAhead() const { return mostAhead; }

private:
    struct Line {
        std::string text; // without its line end
        std::size_t number = 0;
        std::string_view lineEnd;
    };
    bool readLine(Line &line);
    bool readNewLine(Line &line);
    void findLineEnd(std::size_t from, const char *&stop, std::size_t &endLength);
    bool fill();
    void decideSeparator(const std::string &headerLine);
    void decodeFields(CsvRecord &record);

    ByteSource source;
    CsvOptions options;
    // Not cleared when made or grown: every byte is read before it is used.
    // (new char[n] rather than make_unique_for_overwrite, which the
    // WebAssembly build's library lacks.)
    struct Buffer {
        explicit Buffer(std::size_t n) : bytes(new char[n]), length(n) {}
        char *data() { return bytes.get(); }
        std::size_t size() const { return length; }
        void grow(std::size_t kept)
        {
            std::unique_ptr<char[]> larger(new char[length * 2]);
            std::memcpy(larger.get(), bytes.get(), kept);
            bytes = std::move(larger);
            length *= 2;
        }
        std::unique_ptr<char[]> bytes;
        std::size_t length;
    };
    Buffer buffer;
    std::size_t position = 0;
    std::size_t end = 0;
    bool atEnd = false;
    bool started = false;
    bool byteOrderMark = false;
    std::size_t consumed = 0;
    std::size_t nextLine = 1;
    char separatorChar = ',';
    std::optional<Encoding> encodingUsed;
    std::optional<Gb18030Decoder> gb18030;
    // Decided by the first bytes: a lone CR ends a line only in a file
    // without LF; else LF does, with or without a CR before it.
    bool carriageReturnEnds = false;
    // Lines read ahead for a record whose quote was open after its first
    // line. Each of them, started inside quotes, ends inside quotes: so a
    // record that starts before them with an open quote runs past them all.
    std::deque<Line> ahead;
    // The first line of the record being read, kept to reuse its memory.
    Line firstLine;
    std::size_t aheadBytes = 0;
    std::size_t mostAhead = 0;
};

} // namespace table
