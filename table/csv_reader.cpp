// SPDX-License-Identifier: MIT

#include "table/csv_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace table {
namespace {

// Grown when a line is longer.
constexpr std::size_t bufferSize = 256 << 10;
constexpr std::size_t encodingSampleSize = 64 << 10;

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Splits one physical line into fields, going on from the state the previous
// line of the same record left: inQuotes when a quoted field is still open,
// field holding its text so far. fieldStarted tells whether the current field
// already has characters (or a closed quote), so that a quote opens a field
// only at its very beginning.
struct LineSplitter {
    LineSplitter(char fieldSeparator, std::vector<std::string> &into) : separator(fieldSeparator), fields(&into) {}

    char separator;
    bool inQuotes = false;
    bool fieldStarted = false;
    std::string field;
    std::vector<std::string> *fields;

    void split(std::string_view line)
    {
        std::size_t i = 0;
        while (i < line.size()) {
            if (inQuotes) {
                const std::size_t quote = line.find('"', i);
                if (quote == std::string_view::npos) {
                    field.append(line.substr(i));
                    return;
                }
                field.append(line.substr(i, quote - i));
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    field += '"';
                    i = quote + 2;
                } else {
                    inQuotes = false;
                    i = quote + 1;
                }
                continue;
            }
            const char c = line[i];
            if (c == separator) {
                endField();
                ++i;
            } else if (c == '"' && !fieldStarted) {
                inQuotes = true;
                fieldStarted = true;
                ++i;
            } else {
                // Plain text up to the next separator, at once; fields are
                // short, so a loop beats a library search.
                std::size_t stop = i;
                while (stop < line.size() && line[stop] != separator)
                    ++stop;
                field.append(line.substr(i, stop - i));
                fieldStarted = true;
                i = stop;
            }
        }
    }

    void endField()
    {
        fields->push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    }
};

} // namespace

ByteSource fileSource(int fd)
{
    return [fd](char *buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw std::system_error(errno, std::generic_category());
        }
    };
}

ByteSource textSource(std::string text)
{
    auto state = std::make_shared<std::pair<std::string, std::size_t>>(std::move(text), 0);
    return [state](char *buffer, std::size_t size) -> std::size_t {
        const std::size_t n = std::min(size, state->first.size() - state->second);
        std::memcpy(buffer, state->first.data() + state->second, n);
        state->second += n;
        return n;
    };
}

CsvReader::CsvReader(ByteSource byteSource, CsvOptions csvOptions)
    : source(std::move(byteSource))
    , options(csvOptions)
    , buffer(bufferSize)
{
    if (options.separator)
        separatorChar = *options.separator;
    encodingUsed = options.encoding;
}

// Moves what is left to the front and reads more; false when nothing came.
bool CsvReader::fill()
{
    if (atEnd)
        return false;
    std::memmove(buffer.data(), buffer.data() + position, end - position);
    end -= position;
    position = 0;
    if (end == buffer.size())
        buffer.grow(end); // a line longer than the buffer
    const std::size_t n = source(buffer.data() + end, buffer.size() - end);
    if (n == 0) {
        atEnd = true;
        return false;
    }
    end += n;
    return true;
}

// One physical line without its LF; false at the end of the input.
bool CsvReader::readLine(std::string &line, std::size_t &lineNumber)
{
    if (!pushedBack.empty()) {
        line = std::move(pushedBack.front().first);
        lineNumber = pushedBack.front().second;
        pushedBack.pop_front();
        return true;
    }
    if (!started) {
        started = true;
        // The first bytes decide the byte order mark and the encoding.
        while (end < encodingSampleSize && fill()) {}
        const std::string_view head(buffer.data(), end);
        if (head.starts_with(utf8Bom)) {
            byteOrderMark = true;
            position = utf8Bom.size();
            consumed = utf8Bom.size();
            if (!encodingUsed)
                encodingUsed = Encoding::Utf8;
        }
    }
    line.clear();
    for (;;) {
        const char *from = buffer.data() + position;
        const void *newline = std::memchr(from, '\n', end - position);
        if (newline) {
            const std::size_t length = static_cast<std::size_t>(static_cast<const char *>(newline) - from);
            line.append(from, length);
            position += length + 1;
            consumed += length + 1;
            break;
        }
        line.append(from, end - position);
        consumed += end - position;
        position = end;
        if (!fill()) {
            if (line.empty())
                return false;
            break; // a last line without LF
        }
    }
    lineNumber = nextLine++;
    return true;
}

void CsvReader::decideSeparator(const std::string &headerLine)
{
    if (options.separator)
        return;
    // Count the candidates outside quotes; a tie keeps the comma.
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool inQuotes = false;
    for (char c : headerLine) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes) {
            commas += c == ',';
            semicolons += c == ';';
            tabs += c == '\t';
        }
    }
    separatorChar = ',';
    if (semicolons > commas && semicolons >= tabs)
        separatorChar = ';';
    if (tabs > commas && tabs > semicolons)
        separatorChar = '\t';
}

bool CsvReader::next(CsvRecord &record)
{
    record.fields.clear();
    record.error.clear();
    recordLines.clear();

    std::string line;
    std::size_t lineNumber = 0;
    if (!readLine(line, lineNumber))
        return false;
    if (lineNumber == 1)
        decideSeparator(line);
    record.line = lineNumber;

    LineSplitter splitter(separatorChar, record.fields);
    for (;;) {
        const bool crlf = !line.empty() && line.back() == '\r';
        std::string_view text(line);
        if (crlf)
            text.remove_suffix(1);
        splitter.split(text);
        if (!splitter.inQuotes)
            break;
        // The line break belongs to the quoted field, as it was written.
        splitter.field += crlf ? "\r\n" : "\n";
        recordLines.emplace_back(std::move(line), lineNumber);
        if (!readLine(line, lineNumber)) {
            // The quote never closed. Only its own line is the bad record;
            // the lines after it are read again as records of their own.
            for (std::size_t k = recordLines.size(); k-- > 1;)
                pushedBack.push_front(std::move(recordLines[k]));
            record.fields.clear();
            LineSplitter first(separatorChar, record.fields);
            std::string_view firstLine(recordLines[0].first);
            if (firstLine.ends_with('\r'))
                firstLine.remove_suffix(1);
            first.split(firstLine);
            first.endField();
            decodeFields(record);
            record.error = "第" + std::to_string(record.line) + "行：引号没有闭合";
            return true;
        }
    }
    splitter.endField();
    decodeFields(record);
    return true;
}

void CsvReader::decodeFields(CsvRecord &record)
{
    bool ascii = true;
    for (const std::string &field : record.fields)
        ascii = ascii && isAscii(field);
    if (ascii)
        return;
    if (!encodingUsed) {
        // The first bytes beyond ASCII decide, with what follows them.
        const std::size_t sample = std::min(encodingSampleSize, end - position);
        std::string probe;
        for (const std::string &field : record.fields)
            probe += field;
        probe.append(buffer.data() + position, sample);
        encodingUsed = guessEncoding(probe);
    }
    bool bad = false;
    if (*encodingUsed == Encoding::Utf8) {
        for (std::string &field : record.fields) {
            if (!isValidUtf8(field)) {
                field = replaceInvalidUtf8(field);
                bad = true;
            }
        }
    } else {
        if (!gb18030)
            gb18030.emplace();
        for (std::string &field : record.fields) {
            if (isAscii(field))
                continue;
            if (auto text = gb18030->decode(field))
                field = std::move(*text);
            else {
                field = gb18030->decodeReplacing(field);
                bad = true;
            }
        }
    }
    if (bad && record.error.empty())
        record.error = "第" + std::to_string(record.line) + "行：含有不是" +
                       (*encodingUsed == Encoding::Utf8 ? "UTF-8" : "GB18030") + "编码的字节";
}

} // namespace table
