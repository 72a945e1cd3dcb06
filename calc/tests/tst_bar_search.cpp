// SPDX-License-Identifier: MIT

// The two diameter searches at the limits where one more size is needed:
// two bars of diameter d have 2 × 0.785 × d² mm².

#include "calc/bar_search.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using AreaAndDiameter = std::pair<double, int>;

class InclinedBars : public testing::TestWithParam<AreaAndDiameter> {};

TEST_P(InclinedBars, SmallestPairThatReachesAd)
{
    EXPECT_EQ(calc::inclinedBarDiameter(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Boundaries,
    InclinedBars,
    testing::Values(AreaAndDiameter{227, 14},
        AreaAndDiameter{307, 14}, // 2D14 = 307.72
        AreaAndDiameter{308, 16},
        AreaAndDiameter{401, 16}, // 2D16 = 401.92
        AreaAndDiameter{402, 18},
        AreaAndDiameter{508, 18}, // 2D18 = 508.68
        AreaAndDiameter{509, 20},
        AreaAndDiameter{628, 20}, // 2D20 = 628 exactly
        AreaAndDiameter{629, 22},
        AreaAndDiameter{759, 22}, // 2D22 = 759.88
        AreaAndDiameter{760, 24},
        AreaAndDiameter{1000, 24},
        AreaAndDiameter{1e300, 24}));

class ChordStirrups : public testing::TestWithParam<AreaAndDiameter> {};

TEST_P(ChordStirrups, SmallestPairThatReachesAsv)
{
    float counter = 0;
    EXPECT_EQ(calc::chordStirrupDiameter(GetParam().first, counter), GetParam().second);
    EXPECT_EQ(counter, 14.0f); // every pass runs
}

INSTANTIATE_TEST_SUITE_P(Boundaries,
    ChordStirrups,
    testing::Values(AreaAndDiameter{57, 8},
        AreaAndDiameter{100, 8}, // 2D8 = 100.48
        AreaAndDiameter{101, 10},
        AreaAndDiameter{157, 10}, // 2D10 = 157 exactly
        AreaAndDiameter{158, 12},
        AreaAndDiameter{226, 12}, // 2D12 = 226.08
        AreaAndDiameter{227, 14},
        AreaAndDiameter{400, 14}));

} // namespace
