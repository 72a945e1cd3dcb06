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
// line of the same record left: inQuotes when a quoted field is still open.
// fieldStarted tells whether the current field already has characters (or a
// closed quote), so that a quote opens a field only at its very beginning.
// The fields are written into the strings the vector already holds, so that a
// table's rows reuse the memory of the rows before; finish drops those left
// over. Without fields it only follows the quotes, to tell whether a line
// closes a field that was open before it.
struct LineSplitter {
    LineSplitter(char fieldSeparator, std::vector<std::string> *into) : separator(fieldSeparator), fields(into) {}

    char separator;
    bool inQuotes = false;
    bool fieldStarted = false;
    std::vector<std::string> *fields;
    std::size_t ended = 0;    // fields of the record ended so far
    bool currentEmpty = true; // the current field holds nothing of this record yet

    std::string &current()
    {
        if (ended == fields->size())
            addField();
        std::string &field = (*fields)[ended];
        if (currentEmpty) {
            field.clear();
            currentEmpty = false;
        }
        return field;
    }

    // Apart from current, which is called for every field and stays small.
    void addField() { fields->emplace_back(); }

    void keep(std::string_view text)
    {
        if (fields)
            current().append(text);
    }

    void split(std::string_view line)
    {
        std::size_t i = 0;
        while (i < line.size()) {
            if (inQuotes) {
                const std::size_t quote = line.find('"', i);
                if (quote == std::string_view::npos) {
                    keep(line.substr(i));
                    return;
                }
                keep(line.substr(i, quote - i));
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    keep("\"");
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
                keep(line.substr(i, stop - i));
                fieldStarted = true;
                i = stop;
            }
        }
    }

    void endField()
    {
        if (fields) {
            current();
            ++ended;
        }
        currentEmpty = true;
        fieldStarted = false;
    }

    // Ends the last field and the record.
    void finish()
    {
        endField();
        fields->resize(ended);
    }
};

// A line without quotes, as most are: its fields are the texts between its
// separators, written into the strings the vector holds.
void splitPlainLine(std::string_view line, char separator, std::vector<std::string> &fields)
{
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        std::size_t stop = start;
        while (stop < line.size() && line[stop] != separator)
            ++stop;
        const std::string_view field = line.substr(start, stop - start);
        if (count == fields.size()) {
            fields.emplace_back(field);
        } else {
            // Cheaper than assign, which handles a source inside the string.
            fields[count].clear();
            fields[count].append(field);
        }
        if (stop == line.size())
            break;
        start = stop + 1;
    }
    fields.resize(count + 1);
}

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

// The next line: one read ahead earlier, or a new one.
bool CsvReader::readLine(Line &line)
{
    if (ahead.empty())
        return readNewLine(line);
    line = std::move(ahead.front());
    ahead.pop_front();
    aheadBytes -= line.text.size();
    return true;
}

// One physical line of the input; false at its end.
bool CsvReader::readNewLine(Line &line)
{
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
        // Lone CRs end the lines of a file without LF, as far as its first
        // bytes tell.
        carriageReturnEnds = std::memchr(head.data(), '\n', head.size()) == nullptr &&
                             std::memchr(head.data(), '\r', head.size()) != nullptr;
    }
    line.text.clear();
    line.lineEnd = {};
    for (;;) {
        const char *from = buffer.data() + position;
        const std::size_t available = end - position;
        std::size_t length = available; // of the text, when no line end is at hand
        std::size_t endLength = 0;
        if (carriageReturnEnds) {
            if (const void *cr = std::memchr(from, '\r', available)) {
                length = static_cast<std::size_t>(static_cast<const char *>(cr) - from);
                endLength = 1;
            }
        } else {
            if (const void *lf = std::memchr(from, '\n', available)) {
                length = static_cast<std::size_t>(static_cast<const char *>(lf) - from);
                endLength = 1;
            }
        }
        line.text.append(from, length);
        position += length + endLength;
        consumed += length + endLength;
        if (endLength > 0) {
            line.lineEnd = carriageReturnEnds ? "\r" : "\n";
            break;
        }
        if (!fill()) {
            if (line.text.empty())
                return false;
            break; // a last line without a line end
        }
    }
    if (!carriageReturnEnds && line.text.ends_with('\r')) {
        line.text.pop_back();
        line.lineEnd = "\r\n";
    }
    line.number = nextLine++;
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
    record.error.clear();
    record.fieldsAsLine = false;

    Line &first = firstLine;
    if (!readLine(first)) {
        record.fields.clear();
        return false;
    }
    if (first.number == 1)
        decideSeparator(first.text);
    record.line = first.number;

    const bool unquoted = first.text.find('"') == std::string::npos;
    if (unquoted) {
        splitPlainLine(first.text, separatorChar, record.fields);
    } else {
        LineSplitter splitter(separatorChar, &record.fields);
        splitter.split(first.text);
        if (splitter.inQuotes) {
            // Every line already read ahead stays inside quotes: the line that
            // closes this field, if any, comes after them.
            bool closed = false;
            while (!closed && aheadBytes <= options.continuationLimit) {
                Line line;
                if (!readNewLine(line))
                    break;
                LineSplitter probe(separatorChar, nullptr);
                probe.inQuotes = true;
                probe.fieldStarted = true;
                probe.split(line.text);
                closed = !probe.inQuotes;
                aheadBytes += line.text.size();
                mostAhead = std::max(mostAhead, aheadBytes);
                ahead.push_back(std::move(line));
            }
            if (!closed) {
                // Only the first line is the bad record; the lines after it
                // are read again as records of their own.
                LineSplitter alone(separatorChar, &record.fields);
                alone.split(first.text);
                alone.finish();
                decodeFields(record);
                record.error = "第" + std::to_string(record.line) + "行：引号没有闭合";
                return true;
            }
            // The line breaks belong to the quoted field, as they were written.
            std::string_view lineEnd = first.lineEnd;
            while (!ahead.empty()) {
                splitter.keep(lineEnd);
                splitter.split(ahead.front().text);
                lineEnd = ahead.front().lineEnd;
                aheadBytes -= ahead.front().text.size();
                ahead.pop_front();
            }
            splitter.finish();
            decodeFields(record);
            return true;
        }
        splitter.finish();
    }
    // Fields cut from a line at its separators and quotes are each of the
    // line's encoding when the line is: most lines need no look at their
    // fields. (ASCII is valid UTF-8, and needs no decoding from GB18030.)
    const bool asRead = encodingUsed == Encoding::Utf8 ? isValidUtf8(first.text) : isAscii(first.text);
    if (!asRead) {
        decodeFields(record);
    } else if (unquoted && first.text.find('\r') == std::string::npos) {
        // Swapped, not copied: each string keeps its room for the next line.
        record.fieldsAsLine = true;
        record.lineText.swap(first.text);
    }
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
