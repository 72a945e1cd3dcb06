// SPDX-License-Identifier: MIT

#pragma once

// The calculation sheet written to a file the user chose. Each writer writes
// the whole file or nothing: it writes a temporary file beside the target,
// which replaces the target only once complete, so that a failure (a folder
// that is missing or read-only, a full disk) leaves no partial file and an
// earlier file of that name as it was.
//
// Each returns the empty string on success, else a Chinese message that
// names the file and says what went wrong.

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

// Word's own format (Office Open XML), as calculation books are kept; the
// drawing as a picture at print resolution (report/docx_writer.h).
QString writeSheetDocx(const sheet::Document &sheet, const QString &path);

// OpenDocument text, which Word, WPS and LibreOffice open; the drawing as a
// picture at print resolution (report/odt_writer.h).
QString writeSheetOdt(const sheet::Document &sheet, const QString &path);

} // namespace report
