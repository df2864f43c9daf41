/*
 * Tests level_table's experience curves and hit-point gains. Each playable character, from 0 up to
 * PL_ENEMY, must sit on exactly one of seven curves, matching its design values at levels 1–12,
 * 46–50 and 95–99 and its curve-mates at every level. Every curve must rise strictly to
 * kUnreachableExperience. MaxHpGain gives one figure on even levels and one on odd levels.
 * Character ids or levels outside the table must answer the unreachable figure or 0.
 */
#include "actors/level_table.h"
#include "data/codes.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

using namespace vesk;

namespace {

// Playable ids run from 0 up to PL_ENEMY, so PL_ENEMY is also their count and sizes the arrays
// below.
constexpr int kPlayable = PL_ENEMY;

// The design values of each curve and the characters that follow it.
struct CurveCase {
    char letter;
    std::vector<int> characters;
    std::array<int, 12> first; // levels 1..12
    std::array<int, 5> middle; // levels 46..50
    std::array<int, 5> last;   // levels 95..99
};

// Level 99 closes every curve at 99999999, so no character can pass it. Curves F and G each belong
// to a single character.
const CurveCase kCurveCases[] = {
    {'A',
     {PL_TESSA, PL_CORRA, PL_BRENNA},
     {10, 30, 60, 100, 150, 210, 350, 500, 700, 950, 1200, 1500},
     {320000, 350000, 390000, 420000, 450000},
     {2540000, 2600000, 2660000, 2760000, 99999999}},
    {'B',
     {PL_ORLA, PL_OMBRA, PL_ROSVETH},
     {5, 15, 30, 50, 75, 105, 175, 250, 350, 450, 600, 750},
     {184000, 200000, 220000, 240000, 260000},
     {1900000, 1950000, 2000000, 2100000, 99999999}},
    {'C',
     {PL_FARO, PL_PIA, PL_MIREL},
     {20, 60, 120, 200, 300, 420, 700, 1000, 1300, 1750, 2200, 2700},
     {320000, 340000, 360000, 380000, 410000},
     {2560000, 2610000, 2675000, 2760000, 99999999}},
    {'D',
     {PL_LINDE, PL_SABEL, PL_WREN},
     {7, 20, 40, 70, 110, 160, 260, 385, 535, 710, 910, 1150},
     {256000, 280000, 310000, 340000, 370000},
     {2530000, 2590000, 2660000, 2760000, 99999999}},
    {'E',
     {PL_VORRA, PL_HILDE, PL_TAMSIN},
     {15, 45, 90, 150, 225, 325, 450, 600, 850, 1200, 1600, 2000},
     {395000, 445000, 495000, 545000, 595000},
     {2490000, 2570000, 2660000, 2760000, 99999999}},
    {'F',
     {PL_SORREL},
     {3, 10, 20, 35, 55, 80, 110, 150, 200, 260, 340, 440},
     {73000, 81000, 89000, 97000, 107000},
     {1450000, 1500000, 1550000, 1650000, 99999999}},
    {'G',
     {PL_CALYX},
     {30, 90, 190, 350, 600, 1000, 1500, 2000, 3000, 4000, 5500, 7000},
     {640000, 690000, 740000, 790000, 840000},
     {4400000, 4500000, 4600000, 4700000, 99999999}},
};

} // namespace

TEST(LevelTable, EveryCharacterFollowsItsCurveThroughTheDesignValues) {
    // Counts how many curves list each character. Anything other than 1 means a character is on
    // two curves or on none.
    std::array<int, kPlayable> seen{};
    for (const CurveCase& c : kCurveCases) {
        for (int pl : c.characters) {
            SCOPED_TRACE(testing::Message() << "curve " << c.letter << ", character " << pl);
            ++seen[pl];
            for (int i = 0; i < 12; ++i) EXPECT_EQ(LevelThreshold(pl, 1 + i), c.first[i]) << "level " << 1 + i;
            for (int i = 0; i < 5; ++i) EXPECT_EQ(LevelThreshold(pl, 46 + i), c.middle[i]) << "level " << 46 + i;
            for (int i = 0; i < 5; ++i) EXPECT_EQ(LevelThreshold(pl, 95 + i), c.last[i]) << "level " << 95 + i;
            // Characters of one curve share every entry, the drawn ones too.
            for (int level = 1; level <= kMaxLevel; ++level)
                EXPECT_EQ(LevelThreshold(pl, level), LevelThreshold(c.characters[0], level)) << "level " << level;
        }
    }
    for (int pl = 0; pl < kPlayable; ++pl) EXPECT_EQ(seen[pl], 1) << "character " << pl << " is on one curve";
}

TEST(LevelTable, EveryCurveRisesStrictlyToAnUnreachableLastLevel) {
    for (int pl = 0; pl < kPlayable; ++pl) {
        SCOPED_TRACE(testing::Message() << "character " << pl);
        // The first threshold must be positive, and each later one strictly larger, so no two
        // levels share a threshold.
        EXPECT_GT(LevelThreshold(pl, 1), 0);
        for (int level = 2; level <= kMaxLevel; ++level)
            EXPECT_GT(LevelThreshold(pl, level), LevelThreshold(pl, level - 1)) << "level " << level;
        EXPECT_EQ(LevelThreshold(pl, kMaxLevel), kUnreachableExperience);
    }
    EXPECT_EQ(kUnreachableExperience, 99999999);
}

TEST(LevelTable, MaxHpGainPerCharacterWithTheOddLevelBonus) {
    struct Case {
        int pl;
        int onEven, onOdd;
    } cases[] = {
        {PL_TESSA, 4, 5}, {PL_ORLA, 3, 4},    {PL_FARO, 5, 6},   {PL_LINDE, 8, 9}, {PL_VORRA, 4, 5},  {PL_SABEL, 4, 5},
        {PL_PIA, 5, 6},   {PL_CORRA, 5, 5},   {PL_HILDE, 5, 6},  {PL_OMBRA, 3, 4}, {PL_TAMSIN, 5, 5}, {PL_WREN, 4, 4},
        {PL_MIREL, 5, 6}, {PL_ROSVETH, 3, 4}, {PL_SORREL, 1, 2}, {PL_CALYX, 8, 9}, {PL_BRENNA, 4, 5},
    };
    // The static_assert forces one row per playable character, so adding a character without a row
    // fails to compile.
    static_assert(std::size(cases) == kPlayable);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.pl);
        // Tessa gains 4 on level 2 and 5 on level 3. Corra, Tamsin and Wren have equal figures, so
        // they get no odd-level bonus.
        EXPECT_EQ(MaxHpGain(c.pl, 2), c.onEven);
        EXPECT_EQ(MaxHpGain(c.pl, 98), c.onEven);
        EXPECT_EQ(MaxHpGain(c.pl, 3), c.onOdd);
        // A level-up at the top still counts level 99; a level-down to 1 takes away level 1's gain.
        EXPECT_EQ(MaxHpGain(c.pl, kMaxLevel), c.onOdd);
        EXPECT_EQ(MaxHpGain(c.pl, 1), c.onOdd);
    }
}

TEST(LevelTable, LookupsOutsideTheTableAnswerSafely) {
    // PL_ENEMY itself counts as outside the table, along with negatives and the int extremes. Each
    // gets the unreachable threshold and a gain of 0.
    for (int pl : {-1, INT_MIN, int{PL_ENEMY}, 255, INT_MAX}) {
        EXPECT_EQ(LevelThreshold(pl, 1), kUnreachableExperience) << pl;
        EXPECT_EQ(MaxHpGain(pl, 2), 0) << pl;
        EXPECT_EQ(MaxHpGain(pl, 3), 0) << pl;
    }
    // Level 0, negatives and anything past kMaxLevel answer the unreachable figure even for a
    // valid character.
    for (int level : {0, -1, INT_MIN, kMaxLevel + 1, INT_MAX})
        EXPECT_EQ(LevelThreshold(PL_TESSA, level), kUnreachableExperience) << level;
}
