// The built monster sheets, checked against how the game cuts them: (variants x 3) frames across,
// four rows facing right, down, left and up; every frame it may show holds a figure clear of the
// cell's corners, and a species' variants look different.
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

struct Sheet {
    const char* file;
    int variants;
    int cellW = 48, cellH = 64;
};

// Every species sheet, then the extra disguises. The invisible ghosts share one set of frames.
const Sheet kSheets[] = {
    {"tutinoko.tga", 3}, {"keseran.tga", 3},  {"suna.tga", 3},     {"azuki.tga", 3},   {"tanuki.tga", 3},
    {"tyotin.tga", 3},   {"yousei.tga", 3},   {"zasiki.tga", 3},   {"amehuri.tga", 3}, {"momen.tga", 3},
    {"jikitori.tga", 3}, {"korobasi.tga", 3}, {"kenmun.tga", 3},   {"hi.tga", 3},      {"basabasa.tga", 3},
    {"toorima.tga", 3},  {"ami.tga", 3},      {"kotyobo.tga", 3},  {"onibi.tga", 3},   {"iwa.tga", 3, 64, 64},
    {"tengu.tga", 3},    {"hitoe.tga", 3},    {"amano.tga", 3},    {"fox.tga", 6},     {"domeki.tga", 3},
    {"tumuji.tga", 3},   {"kintyo.tga", 3},   {"seeless.tga", 1},  {"nure.tga", 3},    {"kasima.tga", 3},
    {"muti.tga", 3},     {"kinoko.tga", 3},   {"kasya.tga", 3},    {"nue.tga", 3},     {"yorve.tga", 3},
    {"ferrin.tga", 2},   {"crow.tga", 3},     {"kappa.tga", 3},    {"kappa2.tga", 3},  {"bit.tga", 5},
    {"search.tga", 3},   {"flash.png", 3},    {"asi.tga", 3},      {"mirror.tga", 3},  {"enra.tga", 3},
    {"gama.tga", 3},     {"izana.tga", 3},    {"snow.tga", 3},     {"box.tga", 3},     {"kubi.tga", 3},
    {"dream.tga", 3},    {"tree.tga", 3},     {"gokuraku.tga", 3}, {"oroti.tga", 3},   {"hebi.tga", 3},
    {"hoihoi.tga", 3},   {"itumade.tga", 3},  {"kanehori.tga", 3}, {"yurei.tga", 3},
};

Cell cellOf(const Sheet& s, int row, int column) { return {column * s.cellW, row * s.cellH, s.cellW, s.cellH}; }

// The alpha-weighted middle of a cell across, relative to the cell's centre.
double across(const Picture& p, const Cell& c) {
    double sx = 0, sa = 0;
    for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) {
            sx += p.alpha(x, y) * (x - c.x + 0.5 - c.w / 2.0), sa += p.alpha(x, y);
        }
    }
    return sa > 0 ? sx / sa : 0;
}

} // namespace

TEST(MonsterArt, SheetsHaveTheSizeTheGameCutsThemAt) {
    for (const Sheet& s : kSheets) {
        const Picture p = vesk::test::loadPicture(std::string("vesk/") + s.file);
        EXPECT_EQ(p.w, s.variants * 3 * s.cellW) << s.file;
        EXPECT_EQ(p.h, 4 * s.cellH) << s.file;
    }
}

// The game may show any frame of any variant centred on the monster's tile: each must hold a figure
// of some size, centred across, that keeps off the corners where a neighbouring cell would show.
TEST(MonsterArt, EveryFrameHoldsACentredFigure) {
    for (const Sheet& s : kSheets) {
        const Picture p = vesk::test::loadPicture(std::string("vesk/") + s.file);
        ASSERT_EQ(p.w, s.variants * 3 * s.cellW) << s.file;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3 * s.variants; ++column) {
                const Cell c = cellOf(s, row, column);
                const std::string where =
                    std::string(s.file) + " row " + std::to_string(row) + " column " + std::to_string(column);
                EXPECT_GT(visible(p, c), 60) << where;
                EXPECT_TRUE(cornersClear(p, c)) << where;
                EXPECT_LT(std::abs(across(p, c)), 9) << where << " is off centre";
            }
        }
    }
}

// A monster that levels up takes the next variant's look: the variants of a species must differ in
// every facing.
TEST(MonsterArt, VariantsLookDifferent) {
    for (const Sheet& s : kSheets) {
        const Picture p = vesk::test::loadPicture(std::string("vesk/") + s.file);
        ASSERT_EQ(p.w, s.variants * 3 * s.cellW) << s.file;
        for (int row = 0; row < 4; ++row) {
            for (int v = 0; v < s.variants; ++v) {
                const Cell still = cellOf(s, row, 3 * v + 1);
                for (int other = 0; other < v; ++other) {
                    EXPECT_GT(differing(p, still, p, cellOf(s, row, 3 * other + 1)), 60)
                        << s.file << " row " << row << ": variants " << other << " and " << v << " look alike";
                }
            }
        }
    }
}
