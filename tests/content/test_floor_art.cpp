// The built floor pictures, checked against what the map drawing relies on: the sizes it cuts them
// at, the opaque pictures it draws without transparency, the clear square in the darkness, the
// shadow tile cut from it, and wall quarters that join however the floor around them is laid.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vesk::test::Picture;
Picture load(const std::string& relative) { return vesk::test::loadPicture(relative); }

bool allOpaque(const Picture& p, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (p.alpha(x, y) != 255) {
                return false;
            }
        }
    }
    return true;
}

bool anyVisible(const Picture& p, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (p.alpha(x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Top-left corner of cell k of tile set t in the map sheet.
int cellX(int set, int cell) { return (set % 7) * 144 + (cell % 3) * 48; }
int cellY(int set, int cell) { return (set / 7) * 240 + (cell / 3) * 48; }

constexpr int kSets = 28;
// Sets the floor tables draw with two-tile-high walls, wall faces and no backdrop.
constexpr int kFacedSets[] = {0, 5, 9, 10, 12, 22, 23, 24};

} // namespace

TEST(FloorArt, PicturesHaveTheSizesTheGameCutsThemAt) {
    const struct {
        const char* file;
        int w, h;
    } cases[] = {
        {"vesk/_map.tga", 1008, 960},   {"vesk/sky.tga", 640, 480},    {"vesk/sky2.tga", 640, 480},
        {"vesk/space.tga", 640, 480},   {"vesk/vision.tga", 640, 480}, {"vesk/vision_sabel.tga", 640, 480},
        {"vesk/loading.tga", 640, 480}, {"vesk/stairs.tga", 48, 48},   {"vesk/icon.png", 48, 48},
    };
    for (const auto& c : cases) {
        const Picture p = load(c.file);
        EXPECT_EQ(p.w, c.w) << c.file;
        EXPECT_EQ(p.h, c.h) << c.file;
    }
}

TEST(FloorArt, PicturesDrawnWithoutTransparencyAreOpaque) {
    for (const char* file : {"vesk/sky.tga", "vesk/sky2.tga", "vesk/space.tga", "vesk/loading.tga"}) {
        const Picture p = load(file);
        EXPECT_TRUE(allOpaque(p, 0, 0, p.w, p.h)) << file;
    }
}

TEST(FloorArt, DarknessLeavesTheSeenTilesClearAndCarriesTheShadowTile) {
    const struct {
        const char* file;
        int lo, hi; // the clear square, both ends included
    } cases[] = {{"vesk/vision.tga", 168, 312}, {"vesk/vision_sabel.tga", 72, 408}};
    for (const auto& c : cases) {
        const Picture p = load(c.file);
        ASSERT_EQ(p.w, 640) << c.file;
        int clear = 0;
        for (int y = c.lo; y <= c.hi; ++y) {
            for (int x = c.lo; x <= c.hi; ++x) {
                clear += p.alpha(x, y) == 0;
            }
        }
        EXPECT_EQ(clear, (c.hi - c.lo + 1) * (c.hi - c.lo + 1)) << c.file;
        for (const auto& [x, y] : {std::pair{479, 0}, {0, 479}, {479, 479}, {240, 0}, {0, 240}, {470, 240}}) {
            EXPECT_EQ(p.alpha(x, y), 255) << c.file << " at " << x << "," << y;
        }
        // The shadow tile: one dark, half-opaque colour over the whole 48 x 48.
        const std::uint8_t* first = p.at(0, 0);
        EXPECT_GT(first[3], 64) << c.file;
        EXPECT_LT(first[3], 224) << c.file;
        EXPECT_LT(first[0] + first[1] + first[2], 3 * 64) << c.file;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                ASSERT_EQ(std::memcmp(p.at(x, y), first, 4), 0) << c.file << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(p.alpha(48, 48), 255) << c.file << ": the soft edge reaches the shadow tile";
    }
}

TEST(FloorArt, EveryTileSetHasAnOpaqueFloor) {
    const Picture sheet = load("vesk/_map.tga");
    ASSERT_EQ(sheet.w, 1008);
    for (int set = 0; set < kSets; ++set) {
        EXPECT_TRUE(allOpaque(sheet, cellX(set, 2), cellY(set, 2), 48, 48)) << "set " << set;
    }
}

TEST(FloorArt, SetsWithTwoHighWallsHaveRimFaceAndOpaqueWallTops) {
    const Picture sheet = load("vesk/_map.tga");
    ASSERT_EQ(sheet.w, 1008);
    for (int set : kFacedSets) {
        EXPECT_TRUE(anyVisible(sheet, cellX(set, 0), cellY(set, 0), 48, 48)) << "set " << set << " rim";
        // Nothing is drawn behind these floors, so every wall cell must cover its tile.
        for (int cell : {1, 3, 5, 7, 9, 10, 11, 13}) {
            EXPECT_TRUE(allOpaque(sheet, cellX(set, cell), cellY(set, cell), 48, 48))
                << "set " << set << " cell " << cell;
        }
    }
}

// Lays a floor out the way floating floors are drawn: floor tiles from cell 2, and every other tile
// from four wall-top quarters, each copied from the same quarter of the cell that the three
// neighbours toward its corner pick.
Picture layFloatingFloor(const Picture& sheet, int set, const std::vector<std::string>& layout) {
    const int rows = static_cast<int>(layout.size()), cols = static_cast<int>(layout[0].size());
    auto floor = [&](int x, int y) { return x >= 0 && y >= 0 && x < cols && y < rows && layout[y][x] == '.'; };
    // Quarter offset, the side the table calls first and second, and the cell for each alone.
    const struct {
        int qx, qy, ax, ay, bx, by, onlyA, onlyB;
    } quarters[] = {
        {24, 24, 1, 0, 0, 1, 11, 13},
        {0, 24, 0, 1, -1, 0, 13, 9},
        {0, 0, -1, 0, 0, -1, 9, 7},
        {24, 0, 0, -1, 1, 0, 7, 11},
    };
    Picture out;
    out.w = cols * 48;
    out.h = rows * 48;
    out.rgba.assign(static_cast<std::size_t>(out.w) * out.h * 4, 0);
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < cols; ++tx) {
            for (const auto& q : quarters) {
                int cell = 2;
                if (!floor(tx, ty)) {
                    const bool a = floor(tx + q.ax, ty + q.ay), b = floor(tx + q.bx, ty + q.by);
                    const bool diagonal = floor(tx + q.ax + q.bx, ty + q.ay + q.by);
                    cell = a && b ? 3 : a ? q.onlyA : b ? q.onlyB : diagonal ? 5 : 10;
                }
                for (int y = 0; y < 24; ++y) {
                    const std::uint8_t* src = sheet.at(cellX(set, cell) + q.qx, cellY(set, cell) + q.qy + y);
                    const std::size_t dst = (static_cast<std::size_t>(ty * 48 + q.qy + y) * out.w + tx * 48 + q.qx) * 4;
                    std::memcpy(&out.rgba[dst], src, 24 * 4);
                }
            }
        }
    }
    return out;
}

// Along each 24-pixel stretch of the quarter edges, counts the pixels whose opacity jumps across
// the edge and returns the largest count. An outline crossing an edge at a slant makes a jump or
// two; a piece that stops where its neighbour goes on makes a whole run.
int longestBreak(const Picture& p) {
    int worst = 0;
    for (int line = 24; line < p.w; line += 24) {
        for (int start = 0; start < p.h; start += 24) {
            int jumps = 0;
            for (int y = start; y < start + 24; ++y) {
                jumps += std::abs(p.alpha(line - 1, y) - p.alpha(line, y)) > 96;
            }
            worst = std::max(worst, jumps);
        }
    }
    for (int line = 24; line < p.h; line += 24) {
        for (int start = 0; start < p.w; start += 24) {
            int jumps = 0;
            for (int x = start; x < start + 24; ++x) {
                jumps += std::abs(p.alpha(x, line - 1) - p.alpha(x, line)) > 96;
            }
            worst = std::max(worst, jumps);
        }
    }
    return worst;
}

TEST(FloorArt, WallQuartersJoinWithoutGaps) {
    const Picture sheet = load("vesk/_map.tga");
    ASSERT_EQ(sheet.w, 1008);
    // Rooms, a one-wide corridor with bends, single walls, and floors touching only at a corner.
    const std::vector<std::string> layout = {
        "############", //
        "#....#.#...#", //
        "#....##.#..#", //
        "#.##....#.##", //
        "#.#.#.###..#", //
        "#...##...#.#", //
        "############", //
    };
    for (int set = 0; set < kSets; ++set) {
        EXPECT_LE(longestBreak(layFloatingFloor(sheet, set, layout)), 2) << "set " << set;
    }
}
