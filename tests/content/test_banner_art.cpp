// The built boss-banner pictures, checked against how the game cuts and draws them: the bar over the
// 480-pixel play area, the two words, and 54 name cells of 512 x 80 cut from three sheets.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using vesk::test::Picture;

constexpr int kCellW = 512, kCellH = 80, kAcross = 2;
constexpr int kNameCells = 54, kCellsPerSheet = 24;

struct Cell {
    const Picture* sheet;
    int x, y;
};

int visible(const Cell& c) {
    int n = 0;
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
            n += c.sheet->alpha(c.x + x, c.y + y) != 0;
        }
    }
    return n;
}

// The first pixel on the cell's outer ring that is not clear, or -1.
int firstBorderInk(const Cell& c) {
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
            const bool border = x == 0 || y == 0 || x == kCellW - 1 || y == kCellH - 1;
            if (border && c.sheet->alpha(c.x + x, c.y + y) != 0) {
                return y * kCellW + x;
            }
        }
    }
    return -1;
}

bool sameCells(const Cell& a, const Cell& b) {
    for (int y = 0; y < kCellH; ++y) {
        if (std::memcmp(a.sheet->at(a.x, a.y + y), b.sheet->at(b.x, b.y + y), kCellW * 4) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(BannerArt, PicturesHaveTheSizesTheGameCutsAndDrawsThemAt) {
    const Picture bar = vesk::test::loadPicture("vesk/bar.png");
    EXPECT_GT(bar.w, 0);
    EXPECT_LE(bar.w, 480) << "the bar is drawn centred over the 480-pixel play area";
    for (const char* word : {"vesk/hakken.png", "vesk/seyo.png"}) {
        const Picture p = vesk::test::loadPicture(word);
        EXPECT_GT(p.w, 0) << word;
        EXPECT_GT(p.h, 0) << word;
    }
    struct Sheet {
        const char* file;
        int w, h;
    };
    for (const Sheet& s :
         {Sheet{"vesk/names1.png", 1024, 960}, {"vesk/names2.png", 1024, 960}, {"vesk/names3.png", 1024, 240}}) {
        const Picture p = vesk::test::loadPicture(s.file);
        EXPECT_EQ(p.w, s.w) << s.file;
        EXPECT_EQ(p.h, s.h) << s.file;
    }
}

// Every boss's cell must show a name of its own, and nothing may reach the cell's edge, or the next
// cell's letters would show at the rim of this one.
TEST(BannerArt, EveryNameCellHoldsItsOwnNameInsideTheCell) {
    const std::vector<Picture> sheets = {vesk::test::loadPicture("vesk/names1.png"),
                                         vesk::test::loadPicture("vesk/names2.png"),
                                         vesk::test::loadPicture("vesk/names3.png")};
    ASSERT_EQ(sheets[0].h, 960);
    ASSERT_EQ(sheets[1].h, 960);
    ASSERT_EQ(sheets[2].h, 240);
    std::vector<Cell> cells;
    for (int k = 0; k < kNameCells; ++k) {
        const int i = k % kCellsPerSheet;
        cells.push_back({&sheets[k / kCellsPerSheet], i % kAcross * kCellW, i / kAcross * kCellH});
    }
    for (int k = 0; k < kNameCells; ++k) {
        EXPECT_GT(visible(cells[k]), 500) << "name cell " << k << " shows no name";
        EXPECT_EQ(firstBorderInk(cells[k]), -1) << "name cell " << k << " reaches its edge";
        for (int j = 0; j < k; ++j) {
            EXPECT_FALSE(sameCells(cells[j], cells[k])) << "name cells " << j << " and " << k << " are the same";
        }
    }
}
