// SPDX-License-Identifier: MIT

#pragma once

// An office document's package: a zip of named parts, made in memory by
// libzip. Every part carries the same fixed date, so that the same document
// always gives the same bytes, whenever and wherever it is written.

#include <optional>
#include <string>
#include <vector>

namespace report {

struct PackagePart {
    std::string name; // its path inside the package, "word/document.xml"
    std::string data;
    bool compressed = true; // false: stored as it is
};

// The parts in the order given. Empty when libzip failed.
std::optional<std::string> zipPackage(const std::vector<PackagePart> &parts);

} // namespace report
