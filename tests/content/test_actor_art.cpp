// The built actor pictures, checked against how the game cuts and draws them: player sheets of 24
// frames, one row per direction; the single-character cut of Faro; the overlays, aura and marks.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using vesk::test::Cell;
using vesk::test::cornersClear;
using vesk::test::differing;
using vesk::test::Picture;
using vesk::test::visible;
Picture load(const std::string& relative) { return vesk::test::loadPicture(relative); }

constexpr double kPi = 3.14159265358979;

// Every player sheet the game loads, and the second form.
const char* const kSheets[] = {"chara.tga", "zako.tga",   "faro8.tga",    "linde.png",   "vorra.png",   "sabel8.tga",
                               "pia8.tga",  "corra8.tga", "hilde8.tga",   "ombra8.tga",  "tamsin8.tga", "tamsinex8.tga",
                               "wren8.tga", "mirel8.tga", "rosveth8.tga", "sorrel8.tga", "calyx8.tga",  "brenna.tga"};

// The alpha-weighted middle of a cell, relative to the cell's centre.
std::pair<double, double> balance(const Picture& p, const Cell& c) {
    double sx = 0, sy = 0, sa = 0;
    for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) {
            const double a = p.alpha(x, y);
            sx += a * (x - c.x + 0.5 - c.w / 2.0), sy += a * (y - c.y + 0.5 - c.h / 2.0), sa += a;
        }
    }
    return sa > 0 ? std::pair{sx / sa, sy / sa} : std::pair{0.0, 0.0};
}

Cell playerCell(int direction, int column) { return {64 * column, 64 * direction, 64, 64}; }

} // namespace

TEST(ActorArt, PicturesHaveTheSizesTheGameCutsThemAt) {
    struct Case {
        std::string file;
        int w, h;
    };
    std::vector<Case> cases = {
        {"faro.tga", 144, 256},      {"state_ice.tga", 48, 64},  {"state_zzz.png", 32, 32},
        {"state_chaos.tga", 32, 32}, {"state_seal.png", 24, 32}, {"state_phantom.tga", 48, 48},
        {"state_up.png", 24, 24},    {"state_down.png", 24, 24}, {"magic.tga", 480, 288},
        {"state.tga", 256, 16},      {"itti.tga", 192, 64},      {"new.png", 96, 32},
        {"yajirusi.tga", 384, 48},
    };
    for (const char* sheet : kSheets) {
        cases.push_back({sheet, 192, 512});
    }
    for (const auto& c : cases) {
        const Picture p = load("vesk/" + c.file);
        EXPECT_EQ(p.w, c.w) << c.file;
        EXPECT_EQ(p.h, c.h) << c.file;
    }
}

// The game draws any frame of a sheet centred on the actor's tile: every frame must hold the figure,
// clear of the cell's corners and near its middle; each row must face its own way, and the walking
// frames must differ from the standing one.
TEST(ActorArt, EveryPlayerFrameHoldsTheFigureFacingItsRow) {
    for (const char* file : kSheets) {
        const Picture p = load(std::string("vesk/") + file);
        ASSERT_EQ(p.h, 512) << file;
        for (int d = 0; d < 8; ++d) {
            for (int column = 0; column < 3; ++column) {
                const Cell c = playerCell(d, column);
                EXPECT_GT(visible(p, c), 600) << file << " direction " << d << " frame " << column;
                EXPECT_TRUE(cornersClear(p, c)) << file << " direction " << d << " frame " << column;
                const auto [bx, by] = balance(p, c);
                EXPECT_LT(std::abs(bx), 6) << file << " direction " << d << " frame " << column << " is off centre";
                EXPECT_LT(std::abs(by), 10) << file << " direction " << d << " frame " << column << " is off centre";
            }
            for (int column : {0, 2}) {
                EXPECT_GT(differing(p, playerCell(d, column), p, playerCell(d, 1)), 20)
                    << file << " direction " << d << ": walking frame " << column << " is the standing one";
            }
            for (int other = 0; other < d; ++other) {
                EXPECT_GT(differing(p, playerCell(d, 1), p, playerCell(other, 1)), 150)
                    << file << ": directions " << other << " and " << d << " look alike";
            }
        }
    }
}

// Characters are told apart by their figures: no two sheets may share a look.
TEST(ActorArt, EveryCharacterLooksDifferent) {
    std::vector<Picture> sheets;
    for (const char* file : kSheets) {
        sheets.push_back(load(std::string("vesk/") + file));
        ASSERT_EQ(sheets.back().h, 512) << file;
    }
    for (std::size_t a = 0; a < sheets.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            // Facing the viewer, standing.
            EXPECT_GT(differing(sheets[a], playerCell(2, 1), sheets[b], playerCell(2, 1)), 400)
                << kSheets[a] << " and " << kSheets[b] << " look alike";
        }
    }
}

// The single character Faro cuts faro.tga into 12 frames of 48 x 64, rows facing right, down, left
// and up; they are the player sheet's frames for those directions, cut to their middle.
TEST(ActorArt, FaroAsASingleIsThePlayerFaroInNarrowerFrames) {
    const Picture single = load("vesk/faro.tga");
    const Picture player = load("vesk/faro8.tga");
    ASSERT_EQ(single.w, 144);
    ASSERT_EQ(player.w, 192);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Cell c{48 * column, 64 * row, 48, 64};
            EXPECT_GT(visible(single, c), 600) << "row " << row << " frame " << column;
            EXPECT_TRUE(cornersClear(single, c)) << "row " << row << " frame " << column;
            const Cell middle{64 * column + 8, 64 * 2 * row, 48, 64};
            EXPECT_EQ(differing(single, c, player, middle), 0) << "row " << row << " frame " << column;
            // Nothing of the player frame is lost in the cut.
            EXPECT_EQ(visible(player, playerCell(2 * row, column)), visible(single, c)) << "row " << row;
        }
    }
}

TEST(ActorArt, SpellAuraPlaysSixDistinctFrames) {
    const Picture magic = load("vesk/magic.tga");
    ASSERT_EQ(magic.w, 480);
    auto cell = [](int k) { return Cell{96 * (k % 5), 96 * (k / 5), 96, 96}; };
    for (int k = 0; k < 15; ++k) {
        EXPECT_GT(visible(magic, cell(k)), 96 * 96 / 10) << "cell " << k;
        EXPECT_TRUE(cornersClear(magic, cell(k))) << "cell " << k;
    }
    for (int k = 9; k <= 13; ++k) {
        EXPECT_GT(differing(magic, cell(k), magic, cell(k - 1)), 50) << "cells " << k - 1 << " and " << k;
    }
}

// Marks that point somewhere must point the right way: arrow d toward direction d (0 right, then
// clockwise on the screen), power up upward and power down downward.
TEST(ActorArt, ArrowsPointTheirWay) {
    const Picture arrows = load("vesk/yajirusi.tga");
    ASSERT_EQ(arrows.w, 384);
    for (int d = 0; d < 8; ++d) {
        const Cell c{48 * d, 0, 48, 48};
        EXPECT_TRUE(cornersClear(arrows, c)) << "arrow " << d;
        // The arrowhead outweighs the shaft, so the arrow's balance lies toward its point.
        const auto [bx, by] = balance(arrows, c);
        const double angle = std::atan2(by, bx), expected = d * kPi / 4;
        const double off = std::remainder(angle - expected, 2 * kPi);
        EXPECT_LT(std::abs(off), kPi / 12) << "arrow " << d << " points at " << angle * 180 / kPi << " degrees";
    }
    // An arrow ends in a point where it points and in the flat end of its shaft behind.
    auto pointsUp = [](const Picture& p) {
        std::vector<int> widths;
        for (int y = 0; y < p.h; ++y) {
            if (const int n = visible(p, {0, y, p.w, 1}); n > 0) {
                widths.push_back(n);
            }
        }
        return !widths.empty() && widths.front() < widths.back();
    };
    EXPECT_TRUE(pointsUp(load("vesk/state_up.png")));
    EXPECT_FALSE(pointsUp(load("vesk/state_down.png")));
}

// The match marks are added onto the floor, so wherever they are clear they must also be black, and
// the condition icons are each their own picture.
TEST(ActorArt, MatchMarksAddNothingOutsideTheirShapesAndIconsAreDistinct) {
    const Picture marks = load("vesk/itti.tga");
    ASSERT_EQ(marks.w, 192);
    for (int k = 0; k < 3; ++k) {
        const Cell c{64 * k, 0, 64, 64};
        EXPECT_GT(visible(marks, c), 200) << "mark " << k;
        EXPECT_TRUE(cornersClear(marks, c)) << "mark " << k;
    }
    for (int y = 0; y < marks.h; ++y) {
        for (int x = 0; x < marks.w; ++x) {
            if (marks.alpha(x, y) == 0) {
                ASSERT_EQ(marks.brightness(x, y), 0) << x << "," << y;
            }
        }
    }
    const Picture icons = load("vesk/state.tga");
    ASSERT_EQ(icons.w, 256);
    for (int k = 0; k < 16; ++k) {
        const Cell c{16 * k, 0, 16, 16};
        EXPECT_GT(visible(icons, c), 30) << "icon " << k;
        for (int other = 0; other < k; ++other) {
            EXPECT_GT(differing(icons, c, icons, {16 * other, 0, 16, 16}), 10) << "icons " << other << " and " << k;
        }
    }
}
