/*
 * Checks how actors pick a direction toward a point, which steps walls, corners and other actors
 * refuse, and how far the player sees with and without darkness. The map for these checks holds
 * one 5 x 5 room of floor. Each test starts from the fixture's map, with the player parked at (20,
 * 20), out of the way.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "support/context.h"
#include "support/stand_in.h"
#include "world/map.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

using Dummy = test::StandIn;

struct ActorRules : ::testing::Test {
    test::BareContext c{1};
    void SetUp() override {
        // A copied layout: one room of floor 10..14, inside the nominal room (1, 1)-(20, 20).
        auto map = std::make_unique<CMapShuffle>(*c, 1);
        // Tiles are stored column by column at index x * kMapHeight + y, so tile (10, 12) sits at
        // 10 * 40 + 12 = 412.
        std::vector<uint8_t> tiles(kMapWidth * kMapHeight, TILE_WALL);
        for (int x = 10; x <= 14; ++x)
            for (int y = 10; y <= 14; ++y) tiles[x * kMapHeight + y] = TILE_ROOM;
        map->SetTiles(tiles.data());
        c->map = std::move(map);
        c->player.emplace<CCharaPlayerSabel>();
        put(*c->player, 20, 20);
    }
    static void put(CChara& a, int x, int y) {
        a.x = static_cast<float>(x);
        a.y = static_cast<float>(y);
    }
};

} // namespace

TEST_F(ActorRules, DirectionToFollowsTheSectors) {
    Dummy a;
    put(a, 10, 10);
    struct Case {
        float x, y;
        int d;
    } cases[] = {{11, 10, 0}, {11, 11, 1}, {10, 11, 2}, {9, 11, 3},  {9, 10, 4},  {9, 9, 5},
                 {10, 9, 6},  {11, 9, 7},  {13, 11, 0}, {12, 11, 1}, {10, 10, 0}, {7, 11, 4}};
    // The cases show eight sectors clockwise from +x. (13, 11), at offset (3, 1), still counts as
    // 0, while (12, 11), at offset (2, 1), counts as 1; the actor's own tile gives 0.
    for (const Case& k : cases) EXPECT_EQ(DirectionTo(a, k.x, k.y), k.d) << k.x << "," << k.y;
}

TEST_F(ActorRules, StepsAreRefusedByWallsCornersAndLivingActors) {
    Dummy a;
    put(a, 10, 10);
    bool open[8];
    // In the room's top-left corner: right, down-right and down are open.
    EXPECT_EQ(OpenDirections(a, *c, open), 3);
    EXPECT_TRUE(open[0] && open[1] && open[2]);
    // A monster on the way blocks it, until its pending hit points run out.
    auto blocker = std::make_unique<Dummy>();
    put(*blocker, 11, 10);
    c->npcs[0] = std::move(blocker);
    EXPECT_FALSE(a.CanStep(*c, 0));
    static_cast<Dummy*>(c->npcs[0].get())->pendingHp = 0;
    EXPECT_TRUE(a.CanStep(*c, 0)) << "a dying monster no longer blocks its tile";
    // An ally that walks through walls, within the grid.
    a.isAlly = 1;
    a.skills[SK_IGNOREWALL] = 1;
    // Directions 4 and 5 lead into the walls at (9, 10) and (9, 9).
    EXPECT_TRUE(a.CanStep(*c, 4));
    EXPECT_TRUE(a.CanStep(*c, 5));
}

TEST_F(ActorRules, ThePlayerWalksThroughWallsWithTheAbility) {
    put(*c->player, 10, 10);
    // Direction 6 is the step (0, -1), into the wall at (10, 9).
    EXPECT_FALSE(c->player->CanStep(*c, 6));
    c->abilityCounts[DA_KABE] = 1;
    EXPECT_TRUE(c->player->CanStep(*c, 6));
    Dummy other;
    put(other, 10, 10);
    EXPECT_FALSE(other.CanStep(*c, 6)) << "only the player carries the equipment";
}

TEST_F(ActorRules, DarknessNarrowsThePlayersSight) {
    put(*c->player, 12, 12);
    c->player->UpdateSight(*c);
    EXPECT_TRUE(c->player->CanSee(23, 23)) << "the room and its ring, widened by two for the lantern";
    EXPECT_FALSE(c->player->CanSee(24, 12));
    c->player->SetCondition(COND_DARK, 20);
    c->player->UpdateSight(*c);
    // Around (12, 12), dark sight spans 9..15 on each axis for the lantern and 11..13 otherwise.
    EXPECT_TRUE(c->player->CanSee(15, 15)) << "a 7 x 7 box for the lantern";
    EXPECT_FALSE(c->player->CanSee(16, 12));
    c->player->plCode = PL_TESSA;
    EXPECT_FALSE(c->player->CanSee(14, 12)) << "3 x 3 for everyone else";
    EXPECT_TRUE(c->player->CanSee(13, 13));
}
