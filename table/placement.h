// SPDX-License-Identifier: MIT

#pragma once

// Openings placed along their beams: a table with a member column and a
// position column (the centre of each opening, in mm from the left support)
// has the openings of each member checked against each other once each is
// computed. Two openings of one member must be at least the larger of their
// two spacings S3 apart, centre to centre; every opening too near another
// says which, by the other's line. With a span column as well, the position
// also gives the zone: the end thirds of the span (their bounds included)
// are 梁端部1/3区域, the middle third 梁跨中1/3区域.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// The number a cell holds (blanks around it left out), or none.
std::optional<double> numberIn(std::string_view cell);

// The zone the position lies in, or none when the span is not positive or
// the position lies outside it.
std::optional<std::string_view> zoneAt(double position, double span);

struct PlacedOpening {
    std::size_t line; // in the table read
    std::string member;
    std::optional<double> position;
    std::optional<double> s3; // mm; none when the run gave no spacing
};

struct MemberSpacing {
    std::string member;
    std::size_t openings = 0;
    std::size_t checked = 0; // openings with a position and a spacing
    std::size_t failing = 0; // openings too near another
};

struct SpacingCheck {
    std::vector<std::string> warnings;  // one for each opening given, "" when it keeps its distance
    std::vector<MemberSpacing> members; // in the order each member first appears
};

SpacingCheck checkSpacing(const std::vector<PlacedOpening> &openings);

} // namespace table
