// SPDX-License-Identifier: MIT

#include "report/pdf_creation_date.h"

#include <algorithm>
#include <cstdio>

namespace report {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Both characters must already be known digits; "08" gives 8.
int twoDigits(const char *text)
{
    return (text[0] - '0') * 10 + (text[1] - '0');
}

} // namespace

// Overwrites the first matching date in place. Every check comes before the copy, so a false
// return leaves the bytes as they were.
bool setPdfCreationDate(QByteArray &pdf, std::time_t moment)
{
    // D:YYYYMMDDHHmmSS followed by Z, +HH'mm' or -HH'mm'.
    static constexpr char key[] = "/CreationDate (D:";
    constexpr qsizetype digits = 14;
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return false;
    // sizeof counts the key's closing null, hence the 1 taken off to land on the year's first
    // digit.
    const qsizetype start = at + qsizetype(sizeof key) - 1;
    if (start + digits + 1 > pdf.size())
        return false;
    char *date = pdf.data() + start;
    for (qsizetype i = 0; i < digits; ++i) {
        if (!isDigit(date[i]))
            return false;
    }
    const char *zone = date + digits;
    long offsetSeconds = 0;
    if (*zone == '+' || *zone == '-') {
        if (start + digits + 7 > pdf.size() || !isDigit(zone[1]) || !isDigit(zone[2]) || zone[3] != '\'' ||
            !isDigit(zone[4]) || !isDigit(zone[5]))
            return false;
        // +08'00' gives 28800 seconds.
        offsetSeconds = (twoDigits(zone + 1) * 60L + twoDigits(zone + 4)) * 60L;
        if (*zone == '-')
            offsetSeconds = -offsetSeconds;
    } else if (*zone != 'Z') {
        return false;
    }

    // Shifting first lets gmtime_r yield the clock time at the file's own offset, whatever zone
    // the machine is in.
    const std::time_t shifted = moment + offsetSeconds;
    std::tm clock{};
    if (!gmtime_r(&shifted, &clock))
        return false;
    char written[digits + 1];
    // A year past 9999 would make 15 characters and is refused.
    if (std::snprintf(written, sizeof written, "%04d%02d%02d%02d%02d%02d", clock.tm_year + 1900, clock.tm_mon + 1,
            clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec) != digits)
        return false;
    // The terminating null stays behind, as it would overwrite the zone character.
    std::copy(written, written + digits, date);
    return true;
}

} // namespace report
