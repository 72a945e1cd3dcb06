// SPDX-License-Identifier: MIT

#pragma once

// A drawing of the sheet as the word-processor files carry it: a PNG
// picture at print resolution, with its size on the sheet.

#include "sheet/sheet.h"

#include <optional>
#include <string>

namespace report {

struct OfficePicture {
    std::string png;
    double widthInPoints = 0;
    double heightInPoints = 0;
};

// Empty for a drawing of a name no drawing has, or when the picture could
// not be encoded.
std::optional<OfficePicture> officePicture(const sheet::Drawing &drawing);

} // namespace report
