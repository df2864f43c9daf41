/*
 * Tests how the player deals with what is around her in a small room: an ally in the dash path,
 * turning toward a neighbour with C, shop and monster-house areas set on the dungeon, a trap
 * underfoot, the give-up choice on all four buttons, and the puppet condition with only two items
 * carried. Each test sets fields on the context, the dungeon or a StandIn actor, feeds frames and
 * reads the results.
 */
#include "actors/player.h"
#include "story/choice.h"
#include "support/field_game.h"
#include "support/stand_in.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/trap.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "##########", //
    "#@.......#", //
    "#........#", //
    "#........#", //
    "##########",
};

} // namespace

TEST(PlayerSurroundings, DashingIntoAnAwakeAllySwapsPlacesAndASleepingOneIsPassedBy) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& ally = addStandIn(g, 0, 2, 1);
    ally.isAlly = 1;
    g.frame({X, Right});
    EXPECT_EQ(g.px(), 2);
    // The two trade places: the player moves to x 2 and the ally back to x 1, turned to face 4.
    EXPECT_EQ(static_cast<int>(ally.x), 1);
    EXPECT_EQ(ally.facing, 4);
    EXPECT_EQ(g.player().repeatMode, 2);
    // Asleep, the ally is not moved: the dash starts and stops against it.
    g.settle();
    ally.condition = COND_SLEEP;
    // Dashing left from (2, 1) meets the sleeping ally at (1, 1), and the player does not move.
    g.frame({X, Left});
    EXPECT_EQ(g.px(), 2);
    EXPECT_EQ(static_cast<int>(ally.x), 1);
}

TEST(PlayerSurroundings, CTurnsTowardTheFirstNeighbour) {
    FieldGame g(PL_TESSA, kRoom);
    addStandIn(g, 5, 2, 2);
    g.frame({C});
    // (2, 2) is the diagonal neighbour; facing 1 lies between east and south, and turning costs no
    // turn.
    EXPECT_EQ(g.player().facing, 1);
    EXPECT_EQ(g.ctx().turn->turnCount, 0);
}

TEST(PlayerSurroundings, ShopsGreetAndMonsterHousesAnnounceThemselvesOnce) {
    FieldGame g(PL_TESSA, kRoom);
    CDungeon& d = *g.ctx().dungeon;
    d.shopBox = {2, 0, 5, 4};
    d.houseBox = {5, 0, 9, 4};
    d.houseTheme = 2;
    StandIn& sleeper = addStandIn(g, 16, 8, 3);
    sleeper.condition = COND_DORMANT;
    sleeper.conditionTurns = 9999;
    // Two steps bring the player to x 3, inside the shop box.
    for (int i = 0; i < 2; ++i) {
        g.frame({Right});
        g.settle();
    }
    EXPECT_EQ(g.player().inShop, 1);
    EXPECT_TRUE(g.logged("いらっしゃい。"));
    for (int i = 0; i < 3; ++i) {
        g.frame({Right});
        g.settle();
    }
    EXPECT_EQ(g.player().inShop, 0);
    EXPECT_EQ(g.player().houseAnnounced, 1);
    EXPECT_TRUE(g.logged("ケミカルハウスだ！"));
    EXPECT_EQ(sleeper.condition, COND_NONE);
}

TEST(PlayerSurroundings, ATrapUnderfootIsSprungAndEndsTheDash) {
    FieldGame g(PL_TESSA, kRoom);
    TrapSlot& trap = g.ctx().traps->slots[7];
    trap = TrapSlot{1, 0, 3, 1, 0};
    g.frame({X, Right});
    // The dash ends at x 3 with the trap revealed.
    g.frames(3);
    EXPECT_EQ(trap.revealed, 1);
    EXPECT_EQ(g.px(), 3);
    EXPECT_EQ(g.player().running, 0);
}

TEST(PlayerSurroundings, AllFourButtonsOfferToGiveUpOnceTheStoryAllows) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().storyFlags[6] = 0; // until the herb tutorial has been seen, nobody gives up
    g.frame({Z, X, Shift, Ctrl});
    EXPECT_FALSE(g.ctx().choice->active);
    g.ctx().storyFlags[6] = 1;
    g.frame({Z, X, Shift, Ctrl});
    ASSERT_TRUE(g.ctx().choice->active);
    EXPECT_STREQ(g.ctx().choice->texts[0].data(), "冒険をやめる");
}

TEST(PlayerSurroundings, APuppetCarryingOnlyBoxesLetsTheTurnPass) {
    FieldGame g(PL_TESSA, kRoom);
    g.giveItem(120);
    g.giveItem(121);
    // Draw until the puppet's roll picks "use an item".
    for (int i = 0; i < 20; ++i) {
        // The condition is reset each round so it never runs out during the loop.
        g.player().condition = COND_PUPPET;
        g.player().conditionTurns = 5;
        int turn = g.ctx().turn->turnCount;
        g.frame();
        g.settle();
        EXPECT_GT(g.ctx().turn->turnCount, turn);
    }
    // Neither item is used up.
    EXPECT_EQ(g.player().carriedCount(), 2);
}
