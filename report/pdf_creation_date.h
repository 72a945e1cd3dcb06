// SPDX-License-Identifier: MIT

#pragma once

// Qt's PDF writer stamps every file with the moment it was written, so two
// runs over the same table, or sheets written in another order, would differ
// in that stamp alone. A batch of sheets carries one moment instead: the
// run's start, or the time SOURCE_DATE_EPOCH names, for builds and tests that
// want the same bytes every time.

#include <QByteArray>

#include <ctime>

namespace report {

// Sets the creation date in the information dictionary of a PDF that Qt
// wrote to the given moment, expressed in the same time zone offset as Qt
// wrote it, so that the file keeps its length and its cross-reference table
// stays right. False when the PDF holds no creation date of that form.
bool setPdfCreationDate(QByteArray &pdf, std::time_t moment);

} // namespace report
