/*
 * Fills every tile of a bare dungeon with items of two loaded kinds, then checks the state dump.
 * The checks cover the total line count, the opening floor line, the player and first item lines,
 * and the last two tile lines.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "shell/state_dump.h"
#include "support/context.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

using namespace vesk;

// Every tile holding an item makes the longest dump there can be.
TEST(StateDump, AFloorFullOfItems) {
    test::BareContext c;
    c->items = std::make_unique<CItem>(*c);
    c->items->loadItems("石,ITEM_OTHER,PL_ENEMY,0,0,1,,,,\n草,ITEM_HERB,PL_ENEMY,0,0,1,,,,\n");
    c->player.emplace<CCharaPlayerSabel>();
    c->dungeon.emplace<CDungeon>(*c);
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y)
            c->items->placeOnFloor(c->items->createItem((x + y) % 2, 0, false, false), x, y);
    std::string dump = buildStateDump(*c);
    // That adds to 2374. The 2080 floor lines are one per tile, 52 by 40 as the last tile (51,39)
    // shows. The final line has no newline, so it is not counted.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2 + 2 + 8 + 2 + 256 + 2 + 20 + 2 + 2080);
    EXPECT_EQ(dump.substr(0, 4), " 0F\n");
    EXPECT_NE(dump.find("\n\n■NPC一覧\n\nプレイヤー : サベル\nLv : 1\n"), std::string::npos);
    EXPECT_NE(dump.find("\nアイテム1 : 1 : 1 : 0\n"), std::string::npos);
    const std::string tail = "\n床(51,38) : 1\n床(51,39) : 0";
    EXPECT_EQ(dump.substr(dump.size() - tail.size()), tail);
}
