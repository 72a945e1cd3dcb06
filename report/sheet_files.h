// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet written to a file the user chose. Each writer writes
// the whole file or nothing: the document is made in memory, then written
// to a temporary file beside the target, flushed and synced to the disk,
// every step checked, and only then put in place of the target. So a
// failure (a folder that is missing or read-only, a full disk, a write cut
// short) leaves no partial file and an earlier file of that name as it was.
//
// writeSheetPdf and writeSheetOdt return the empty string on success, else a
// Chinese message that names the file and says what went wrong.

#include "sheet/sheet.h"

#include <QString>

#include <ctime>
#include <optional>

namespace report {

// A4 PDF; its text in the sheet's typeface, embedded, so that it can be
// searched and copied; the drawing in vector lines. Its creation date is the
// moment of writing, or created when given.
QString writeSheetPdf(
    const sheet::Document &sheet, const QString &path, std::optional<std::time_t> created = std::nullopt);

enum class SaveFailure { None, DocumentNotMade, FileNotCreated, WriteFailed };

// The files as the writers above write them, for a front end that words its
// own messages: what went wrong, if anything. A long PDF's pages are laid
// out on up to `threads` threads, with the same bytes whatever their number.
SaveFailure saveSheetPdf(const sheet::Document &sheet,
    const QString &path,
    std::optional<std::time_t> created = std::nullopt,
    int threads = 1);
SaveFailure saveSheetDocx(const sheet::Document &sheet, const QString &path);
SaveFailure saveSheetOdt(const sheet::Document &sheet, const QString &path);

// Word's own format (Office Open XML), as calculation books are kept; the
// drawing as a picture at print resolution (report/docx_writer.h).
QString writeSheetDocx(const sheet::Document &sheet, const QString &path);

// OpenDocument text, which Word, WPS and LibreOffice open; the drawing as a
// picture at print resolution (report/odt_writer.h).
QString writeSheetOdt(const sheet::Document &sheet, const QString &path);

} // namespace report
