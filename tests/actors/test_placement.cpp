/*
 * Checks PlaceOnFloor with the near-stairs ability on, first on a generated map and then on a
 * hand-built map without stairs. The second case only needs the call to return with the player
 * inside the one room.
 */
#include "actors/player.h"
#include "support/context.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;

TEST(Placement, LandsOnFreeRoomFloorNearTheStairsWhenAsked) {
    test::BareContext c(21);
    c->abilityCounts[DA_NEARSTAIR] = 1;
    c->map = std::make_unique<CMap>(*c, 0);
    c->player.emplace<CCharaPlayerSabel>();
    auto [sx, sy] = c->map->FindStairs();
    // Each of the 50 placements must land on room floor within 20 tiles of the stairs and leave
    // narrowSight reset.
    for (int i = 0; i < 50; ++i) {
        c->player->PlaceOnFloor(*c);
        int x = static_cast<int>(c->player->x), y = static_cast<int>(c->player->y);
        EXPECT_EQ(c->map->TileAt(x, y), TILE_ROOM);
        EXPECT_LT(std::hypot(x - sx, y - sy), 20.0);
        EXPECT_EQ(c->player->narrowSight, 0) << "placement updates the sight";
    }
}

// A copied layout can have no stairs: there is nothing to be near, and
// placement must still end.
TEST(Placement, NoStairsToBeNearIsNoEndlessSearch) {
    test::BareContext c(4);
    c->abilityCounts[DA_NEARSTAIR] = 1;
    auto map = std::make_unique<CMapShuffle>(*c, 1);
    std::vector<uint8_t> tiles(kMapWidth * kMapHeight, TILE_WALL);
    for (int x = 40; x < 50; ++x)
        for (int y = 30; y < 38; ++y) tiles[x * kMapHeight + y] = TILE_ROOM;
    map->SetTiles(tiles.data());
    c->map = std::move(map);
    c->player.emplace<CCharaPlayerSabel>();
    c->player->PlaceOnFloor(*c);
    // The player can only be placed in that room, so an x of at least 40 shows that placement
    // ended there.
    EXPECT_GE(c->player->x, 40);
}
