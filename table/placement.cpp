// SPDX-License-Identifier: MIT

#include "table/placement.h"

#include "calc/fields.h"
#include "calc/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <cmath>
#include <map>

namespace table {

// Reads numbers from cells, turns a position and a span into a zone, and checks the distances
// between the openings of each member. Values that are absent or unusable travel as empty
// optionals, so the spacing check counts such openings but does not measure them. checkSpacing
// keeps its warnings in the order of the openings given, whatever order it works in.
std::optional<double> numberIn(std::string_view cell)
{
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t'))
        cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'))
        cell.remove_suffix(1);
    // Digits, a point, a sign and an exponent, nothing else: no "inf", no
    // hexadecimal. strtod, not from_chars: the browser build's library has
    // no floating-point from_chars.
    if (cell.empty() || cell.find_first_not_of("0123456789.+-eE") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminating null, which a view does not promise.
    const std::string text(cell);
    char *end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    // The end test refuses text that is a number only in part, such as "1-2" or "1.2.3"; the
    // finite test refuses an overflow such as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<std::string_view> zoneAt(double position, double span)
{
    // Written as negated comparisons so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(span > 0) || !(position >= 0) || !(position <= span))
        return std::nullopt;
    const double third = span / 3;
    // With a span of 6000 a third is 2000: positions 0 to 2000 and 4000 to 6000 are end zones,
    // 2001 is in the middle.
    const bool end = position <= third || position >= span - third;
    return calc::zoneItems[end ? 1 : 0];
}

SpacingCheck checkSpacing(const std::vector<PlacedOpening> &openings)
{
    SpacingCheck check;
    check.warnings.resize(openings.size());
    std::map<std::string, std::vector<std::size_t>> byMember;
    std::map<std::string, std::size_t> memberIndex;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const PlacedOpening &opening = openings[i];
        // emplace leaves a known member's slot alone; a new one gets the index that the push below
        // fills.
        auto [at, added] = memberIndex.emplace(opening.member, check.members.size());
        if (added)
            check.members.push_back({opening.member});
        MemberSpacing &member = check.members[at->second];
        ++member.openings;
        if (opening.position && opening.s3) {
            ++member.checked;
            byMember[opening.member].push_back(i);
        }
    }
    for (auto &[name, indices] : byMember) {
        // Sorting by position lets the scans below stop at the first opening that is far enough
        // away.
        std::stable_sort(indices.begin(), indices.end(),
            [&](std::size_t a, std::size_t b) { return *openings[a].position < *openings[b].position; });
        // No pair needs more than the largest S3 of its member, so nothing at that distance or
        // beyond can fail.
        double largest = 0;
        for (std::size_t i : indices)
            largest = std::max(largest, *openings[i].s3);
        std::size_t failing = 0;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            const PlacedOpening &one = openings[indices[k]];
            std::string &warning = check.warnings[indices[k]];
            // Neighbours on both sides, in the order of the line, as far as
            // the largest spacing reaches.
            std::vector<std::size_t> near;
            // The index is tested before it is decremented, so the body sees k - 1 down to 0
            // without wrapping.
            for (std::size_t j = k; j-- > 0 && *one.position - *openings[indices[j]].position < largest;)
                near.push_back(indices[j]);
            for (std::size_t j = k + 1; j < indices.size() && *openings[indices[j]].position - *one.position < largest;
                 ++j)
                near.push_back(indices[j]);
            // Back to the order of the table, so that a warning lists its neighbours that way.
            std::sort(near.begin(), near.end());
            for (std::size_t i : near) {
                const PlacedOpening &other = openings[i];
                const double distance = std::abs(*other.position - *one.position);
                // With S3 of 400 and 600, openings at 1000 and 1500 are 500 apart but need 600, so
                // both get a warning; exactly 600 would pass.
                const double needed = std::max(*one.s3, *other.s3);
                if (distance < needed)
                    (warning += warning.empty() ? "" : "；") += "与第" + std::to_string(other.line) + "行孔洞中心距 " +
                                                                calc::numberToText(distance, ".") +
                                                                "mm < S3 = " + calc::numberToText(needed, ".") + "mm";
            }
            failing += !warning.empty();
        }
        check.members[memberIndex[name]].failing = failing;
    }
    return check;
}

} // namespace table
