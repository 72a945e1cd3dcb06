// SPDX-License-Identifier: MIT

#pragma once

// Word processors size, weigh and slant Chinese characters by the Asian
// variants of the font properties (style:font-size-asian and the like), not
// by the Western ones. Qt's ODF writer writes only the Western ones, so an
// ODT of the sheet opened in Word, WPS or LibreOffice shows its title and
// headings at body size and not bold. This gives every text style the Asian
// and complex-script twins of the size, weight and slant it has, and the
// Asian twin of its face.

#include <QByteArray>

#include <optional>

namespace report {

// content.xml with the twins added; the values already there are kept.
// Empty when the text is not well-formed XML.
std::optional<QByteArray> contentWithAsianFontProperties(const QByteArray &content);

// The whole ODT package with its content.xml rewritten thus and every other
// member as it was, in the same order ("mimetype" first and stored, as ODF
// requires). Empty when the package cannot be read.
std::optional<QByteArray> odtWithAsianFontProperties(const QByteArray &odt);

} // namespace report
