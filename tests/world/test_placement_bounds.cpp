// Placement on a random room tile ends on every floor: a floor read from a
// file may have no free room tile at all, or none near its stairs.
#include "actors/player.h"
#include "support/field_game.h"
#include "support/game_root.h"
#include "support/monsters.h"
#include "support/run.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kWoodenSword = 0; // a weapon with slots
constexpr int kFirstSpawnId = 0;

std::string farRow() { return "#>" + std::string(30, '#') + "..#"; }

} // namespace

TEST(PlacementBounds, EveryPlacementEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool monster;     // place a monster (the player stands on '@'), else the player
        bool nearStairs;  // the player carries the near-stairs ability
        int wantX, wantY; // -1: the floor's start tile
    };
    const std::vector<Case> cases = {
        {"no room tile at all", {"####", "#,,#", "####"}, false, false, -1, -1},
        {"the only room tile is taken", {"###", "#@#", "###"}, true, false, -1, -1},
        // Room tiles exist, but none within reach of the stairs: the ability cannot be kept.
        {"none near the stairs", {std::string(35, '#'), farRow(), std::string(35, '#')}, false, true, 32, 1},
        {"one tile near the stairs", {"######", "#>..##", "######"}, false, true, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldGame g(PL_TESSA, c.rows);
        GameContext& ctx = g.ctx();
        if (c.nearStairs) g.equip(kWoodenSword, true, {DA_NEARSTAIR});
        CChara* placed = &g.player();
        if (c.monster) placed = &addMonster(g, 3, kFirstSpawnId, 0, 0);
        placed->PlaceOnFloor(ctx);
        const FloorDef& floor = ctx.dungeon->CurrentFloor();
        int x = static_cast<int>(placed->x), y = static_cast<int>(placed->y);
        if (c.wantX == -1) {
            EXPECT_EQ(x, static_cast<int>(floor.startX));
            EXPECT_EQ(y, static_cast<int>(floor.startY));
        } else if (c.wantX == -2) {
            EXPECT_TRUE(x == 2 || x == 3) << x;
            EXPECT_EQ(y, c.wantY);
        } else {
            EXPECT_TRUE(x == c.wantX || x == c.wantX + 1) << x;
            EXPECT_EQ(y, c.wantY);
        }
    }
}

// The village drawn all of wall: entering it sets up its floor and plays on.
TEST(PlacementBounds, AVillageOfWallsStillStarts) {
    LinkedGameRoot root("wall-village");
    std::string map(2368, '\0');
    for (int k = 0; k < 256; ++k) map[32 + k] = 1;
    root.replace("vesk/md_city2.map", map);
    VeskRun run = runVeskSaying(root.root() + " --headless --render none --frames 30 --enter 33", "timeout 120");
    EXPECT_EQ(run.code, 0) << run.err;
}
