#include "actors/player.h"
#include "story/choice.h"
#include "support/field_game.h"
#include "support/stand_in.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// A room of 12 x 5 with a corridor leaving its right wall and stairs in a corner.
const std::vector<std::string> kRoom = {
    "##############",      //
    "#............#",      //
    "#.@..........#",      //
    "#............,,,,,,", //
    "#............#    ,", //
    "#...........>#    ,", //
    "##############",
};

} // namespace

TEST(PlayerWalk, AFreshPressStepsOnceAndHoldingWalksOn) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame({Right});
    EXPECT_EQ(g.px(), 3);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);
    // The step plays out over 12 frames; held past the repeat delay, Right walks again.
    g.frames(11, {Right});
    EXPECT_EQ(g.px(), 3);
    g.frames(12, {Right});
    EXPECT_EQ(g.px(), 4);
    g.frames(12, {Right});
    EXPECT_EQ(g.px(), 5);
    EXPECT_EQ(g.ctx().turn->turnCount, 3);
}

TEST(PlayerWalk, TurningWithCChangesFacingOnly) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame({C, Down});
    EXPECT_EQ(g.player().facing, 2);
    EXPECT_EQ(g.px(), 2);
    EXPECT_EQ(g.py(), 2);
    EXPECT_EQ(g.ctx().turn->turnCount, 0);
    // One facing change per five frames while C is held.
    g.frame({C});
    g.frame({C, Left});
    EXPECT_EQ(g.player().facing, 2);
    g.frames(3, {C});
    g.frame({C, Left});
    EXPECT_EQ(g.player().facing, 4);
    EXPECT_EQ(g.ctx().turn->turnCount, 0);
}

TEST(PlayerWalk, DiagonalStepsStopAtWallCorners) {
    FieldGame g(PL_TESSA, {
                              "######",
                              "#.#..#",
                              "#@...#",
                              "######",
                          });
    // Up and right together: the wall at (2, 1) cuts the corner.
    g.frame({Up, Right});
    EXPECT_EQ(g.px(), 1);
    EXPECT_EQ(g.py(), 2);
    EXPECT_EQ(g.ctx().turn->turnCount, 0);
    g.settle();
    for (int i = 0; i < 2; ++i) {
        g.frame({Right});
        g.settle();
    }
    g.frame({Shift, Up, Right});
    EXPECT_EQ(g.px(), 4);
    EXPECT_EQ(g.py(), 1);
    // With Shift held a single direction moves nothing.
    g.settle();
    g.frame({Shift, Down});
    EXPECT_EQ(g.py(), 1);
}

TEST(PlayerWalk, RestingPassesTurnsWithoutMoving) {
    FieldGame g(PL_TESSA, kRoom);
    g.frames(5, {Z, X});
    EXPECT_EQ(g.ctx().turn->turnCount, 5);
    EXPECT_EQ(g.px(), 2);
}

TEST(PlayerWalk, AttackingTheAirLungesAndSpendsTheTurn) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame({Z});
    EXPECT_EQ(g.ctx().totalAttacks, 1);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);
    EXPECT_EQ(g.player().animKind, 2);
    g.settle();
    EXPECT_EQ(g.player().animKind, 0);
    EXPECT_EQ(g.px(), 2);
}

TEST(PlayerWalk, DashRunsUntilTheCorridorOpensToTheSide) {
    FieldGame g(PL_TESSA, kRoom);
    g.put(g.player(), 2, 3);
    g.frame({X, Right});
    // One tile a frame, each a turn, and no step animations.
    g.frames(30);
    // It stops beside the opening: the tile ahead is the corridor.
    EXPECT_EQ(g.px(), 12);
    EXPECT_EQ(g.py(), 3);
    EXPECT_EQ(g.player().running, 0);
    EXPECT_EQ(g.ctx().turn->turnCount, 10);
}

TEST(PlayerWalk, DashStopsBesideAnItemAndNeedsAFreshPressAfter) {
    FieldGame g(PL_TESSA, kRoom);
    g.dropItem(0, 7, 1);
    // (6, 2) has the item diagonally ahead.
    g.frame({X, Right});
    g.frames(20, {Right});
    EXPECT_EQ(g.px(), 6);
    // After a dash start, holding Right does not walk on; a fresh press does.
    g.frame();
    g.frame({Right});
    EXPECT_EQ(g.px(), 7);
}

TEST(PlayerWalk, DashStopsBesideStairsAndSteppingOnThemOffersTheWayDown) {
    FieldGame g(PL_TESSA, kRoom);
    g.put(g.player(), 11, 1);
    g.frame({X, Down});
    g.frames(5);
    EXPECT_EQ(g.py(), 4);
    g.frame({Down, Right});
    g.settle();
    EXPECT_EQ(g.px(), 12);
    EXPECT_EQ(g.py(), 5);
    ASSERT_TRUE(g.ctx().choice->active);
    EXPECT_EQ(g.ctx().choice->count, 2);
    EXPECT_STREQ(g.ctx().choice->texts[0].data(), "下りる");
}

TEST(PlayerWalk, CorridorDashStopsAtAJunction) {
    FieldGame g(PL_TESSA, {
                              "#########",
                              "#@,,,,,,#",
                              "####,####",
                              "####,####",
                          });
    // A room tile to start from; the corridor branches at x = 4.
    g.frame({X, Right});
    g.frames(10);
    EXPECT_EQ(g.px(), 4);
}

TEST(PlayerWalk, StunnedPlayerCannotMoveButSpendsTheTurn) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().SetCondition(COND_STUN, 5);
    g.frame({Right});
    EXPECT_EQ(g.px(), 2);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);
    EXPECT_TRUE(g.logged("動けない！"));
}

TEST(PlayerWalk, OrlaAtFullHealthMovesTwicePerTurn) {
    FieldGame g(PL_ORLA, kRoom);
    g.frame({Right});
    g.settle();
    g.frame({Right});
    g.settle();
    EXPECT_EQ(g.px(), 4);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);
    // One point of damage and she is back to one move per turn.
    g.player().TakeDamage(1);
    g.frame({Right});
    g.settle();
    EXPECT_EQ(g.ctx().turn->turnCount, 2);
}

TEST(PlayerWalk, AStrikeAtAMonsterLandsWhenTheLungeHasStarted) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, 3, 2, 100);
    g.frame({Z});
    // Decided at once: the pending hit points drop, the real ones wait for the playback.
    EXPECT_EQ(m.hp, 100);
    g.settle();
    if (g.logged("テッサの攻撃は外れた。")) {
        EXPECT_EQ(m.hp, 100);
    } else {
        // Level 1, no weapon, spirit 50: 5.5 at most, 4.4 at least.
        EXPECT_GE(m.hp, 95);
        EXPECT_LE(m.hp, 96);
        EXPECT_TRUE(g.logged("ポイントのダメージを与えた。"));
    }
    EXPECT_EQ(m.pendingHp, m.hp);
}
