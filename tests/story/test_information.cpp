// The in-dungeon display drawn by the real game headless: the bars' lengths, the blinking icons,
// the floor number, a stomach with no room, the minimap's marks and what the senses add to it,
// the direction arrows, and the compact layout.
#include "support/field_game.h"
#include "support/monsters.h"
#include "support/picture.h"

#include "actors/player.h"
#include "world/dungeon.h"
#include "world/trap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kSword = 1;

// Two rooms apart, the player in the left one.
const std::vector<std::string> kTwoRooms = {
    "####################", //
    "#.....#######......#", //
    "#..@..#######......#", //
    "#.....#######......#", //
    "####################",
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

class Display : public ::testing::Test {
protected:
    FieldGame g{PL_TESSA, kTwoRooms};
    std::vector<uint32_t> screen;

    void render() {
        g.frame();
        screen = g.ctx().gfx->readScreen();
        ASSERT_EQ(screen.size(), 640u * 480u);
    }
    Rgb at(int x, int y) const {
        uint32_t p = screen[static_cast<size_t>(y) * 640 + x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Pixels of the rectangle close to the colour.
    int count(int x0, int y0, int x1, int y1, Rgb c, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = at(x, y);
                n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= tolerance;
            }
        return n;
    }
    std::vector<uint32_t> region(int x0, int y0, int x1, int y1) const {
        std::vector<uint32_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(screen[static_cast<size_t>(y) * 640 + x]);
        return out;
    }
};

// The colour of a pixel of a built picture.
Rgb colourOf(const Picture& p, int x, int y) { return {p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2]}; }

// The centre of a small minimap mark on the screen.
std::pair<int, int> onMinimap(int tx, int ty) { return {480 + 3 * tx, 344 + 3 * ty}; }

} // namespace

TEST_F(Display, HitPointBarGrowsWithTheMaximum) {
    // Length trunc((m - 15) / 235 x 98 + 30): the red runs from 513 to 511 + length, the outline
    // closes it at 512 + length.
    const struct { int maxHp, length; } cases[] = {{15, 30}, {30, 36}, {250, 128}};
    for (const auto& c : cases) {
        g.player().maxHp = c.maxHp;
        g.player().hp = 1;
        render();
        EXPECT_EQ(at(511 + c.length, 232), (Rgb{255, 0, 0})) << c.maxHp;
        if (512 + c.length < 640) {
            EXPECT_EQ(at(512 + c.length, 232), (Rgb{0, 0, 0})) << c.maxHp;
        }
    }
}

TEST_F(Display, BarsFillWithTheirPixels) {
    const Picture bar = loadPicture("vesk/bar.tga");
    CCharaPlayer& p = g.player();
    p.maxHp = 15, p.hp = 1; // 30 long, trunc(1 / 15 x 30 - 1) = 1 filled
    p.spirit = 20;          // trunc(20 / 100 x 128 - 1) = 24 filled
    p.maxFullness = 200;    // 128 long
    p.fullness = 40;        // trunc(40 / 200 x 128 - 1) = 24 filled
    render();
    EXPECT_EQ(at(513, 231), colourOf(bar, 1, 1)) << "the one hit-point pixel";
    EXPECT_EQ(at(514, 231), (Rgb{255, 0, 0})) << "past the fill the bar is red";
    EXPECT_EQ(at(513 + 23, 255), colourOf(bar, 2, 1)) << "last spirit pixel";
    EXPECT_EQ(at(513 + 24, 255), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(513 + 23, 279), colourOf(bar, 3, 1)) << "last fullness pixel";
    EXPECT_EQ(at(513 + 24, 279), (Rgb{255, 0, 0}));
}

TEST_F(Display, AStomachWithNoRoomDrawsNoFill) {
    const Picture bar = loadPicture("vesk/bar.tga");
    g.player().maxFullness = 0;
    g.player().fullness = 0;
    render();
    EXPECT_EQ(count(513, 278, 640, 282, colourOf(bar, 3, 1), 0), 0);
    // The rest of the panel still draws: the spirit bar below it is there.
    EXPECT_GT(count(513, 254, 540, 258, colourOf(bar, 2, 1), 0), 0);
}

TEST_F(Display, TheHitPointIconBlinksFromAQuarterDown) {
    // Shown in frames where frameCounter / 10 is odd; the update step counts the frame first.
    const struct {
        int hp;
        bool blinks;
    } cases[] = {{10, true}, {11, false}};
    for (const auto& c : cases) {
        g.player().maxHp = 40;
        g.player().hp = c.hp;
        g.ctx().frameCounter = 9;
        render();
        auto shown = region(484, 220, 508, 244);
        g.ctx().frameCounter = 19;
        render();
        auto hidden = region(484, 220, 508, 244);
        EXPECT_EQ(shown != hidden, c.blinks) << c.hp;
    }
}

TEST_F(Display, FloorsPastNinetyNineLoseTheirWord) {
    const Rgb word{160, 208, 255};
    g.ctx().dungeon->floorNumber = 99;
    render();
    EXPECT_GT(count(505, 28, 524, 46, word), 10) << "99 is followed by 階";
    g.ctx().dungeon->floorNumber = 100;
    render();
    EXPECT_EQ(count(505, 28, 524, 46, word), 0) << "100 stands alone";
}

TEST_F(Display, TheMinimapShowsWhatThePlayerKnows) {
    const Picture marks = loadPicture("vesk/mapping.tga");
    const Rgb enemy = colourOf(marks, 13, 1), trap = colourOf(marks, 19, 1);
    addMonster(g, 3, 2, 15, 2);
    g.ctx().traps->AddTrap(1, 16, 3);
    render();
    auto [ex, ey] = onMinimap(15, 2);
    EXPECT_NE(at(ex, ey), enemy) << "out of sight, out of the map";
    auto [tx, ty] = onMinimap(16, 3);
    EXPECT_NE(at(tx, ty), trap);
    auto [px, py] = onMinimap(3, 2);
    EXPECT_TRUE(at(px, py) == colourOf(marks, 7, 1) || at(px, py) == colourOf(marks, 10, 1)) << "the player";
    auto [fx, fy] = onMinimap(1, 1);
    auto [ux, uy] = onMinimap(10, 2);
    EXPECT_NE(at(fx, fy), at(ux, uy)) << "the player's room is on the map, the other room not yet";

    // Seeing everything shows the monster and finds the trap for good.
    g.equip(kSword, true, {AA_VISIONALL});
    render();
    EXPECT_EQ(at(ex, ey), enemy);
    EXPECT_EQ(at(tx, ty), trap);
    EXPECT_EQ(g.ctx().traps->slots[0].revealed, 1);
}

TEST_F(Display, ArrowsRingThePlayerWhileAWayIsChosen) {
    // Arrow d is centred 48 pixels from (240, 240) in direction d: d = 0 right, d = 1 down-right.
    auto right = [&] { return region(276, 228, 300, 252); };
    auto downRight = [&] { return region(262, 262, 286, 286); };
    render();
    const auto plainRight = right(), plainDiagonal = downRight();
    g.frame({C});
    screen = g.ctx().gfx->readScreen();
    EXPECT_NE(right(), plainRight) << "turning shows all eight";
    EXPECT_NE(downRight(), plainDiagonal);
    g.frame({Shift});
    screen = g.ctx().gfx->readScreen();
    EXPECT_EQ(right(), plainRight) << "the diagonal button shows only the diagonals";
    EXPECT_NE(downRight(), plainDiagonal);
}

TEST_F(Display, CompactLayoutMovesTheMainNumbersOntoTheFloor) {
    const Rgb band{255, 192, 128};
    render();
    EXPECT_GT(count(484, 4, 560, 20, band), 5) << "the floor's name heads the panel";
    EXPECT_EQ(count(16, 8, 90, 24, band), 0);
    g.ctx().hudOption = 1;
    render();
    EXPECT_GT(count(16, 8, 90, 24, band), 5) << "compact: the name at the top left";
    EXPECT_EQ(count(484, 4, 560, 20, band), 0);
    // The large minimap: the player's 8 x 8 mark at (32 + 8x, 80 + 8y).
    const Picture marks = loadPicture("vesk/mapping.tga");
    const Rgb a = colourOf(marks, 20, 7), b = colourOf(marks, 28, 7);
    EXPECT_TRUE(at(32 + 8 * 3, 80 + 8 * 2) == a || at(32 + 8 * 3, 80 + 8 * 2) == b);
}
