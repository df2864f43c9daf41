#include "support/field_game.h"
#include "support/stand_in.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "#########", //
    "#.......#", //
    "#.@.....#", //
    "#.......#", //
    "#.......#", //
    "#########",
};

} // namespace

TEST(TurnUpkeep, PoisonNeverKillsAMonsterButKillsThePlayer) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, 6, 3);
    m.hp = 1;
    m.condition = COND_POISON;
    m.conditionTurns = 30;
    TurnUpkeep(g.ctx(), m);
    EXPECT_EQ(m.hp, 1);
    EXPECT_EQ(m.deaths, 0);

    CCharaPlayer& p = g.player();
    p.hp = 1;
    p.condition = COND_POISON;
    p.conditionTurns = 30;
    TurnUpkeep(g.ctx(), p);
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(p.homeCountdown, 360);
    EXPECT_EQ(p.killer, ActorRef::cause(3));
}

TEST(TurnUpkeep, AForetoldDreamStrikesWhenItRunsOut) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, 6, 3, 40);
    m.condition = 21;
    m.conditionTurns = 1;
    TurnUpkeep(g.ctx(), m);
    EXPECT_EQ(m.hp, -10);
    EXPECT_EQ(m.deaths, 1);
    EXPECT_EQ(m.lastKiller, ActorRef::cause(8));

    CCharaPlayer& p = g.player();
    p.condition = 19;
    p.conditionTurns = 1;
    TurnUpkeep(g.ctx(), p);
    EXPECT_EQ(p.hp, 5);
    EXPECT_EQ(p.condition, COND_NONE);
    EXPECT_TRUE(g.logged("テッサを予知された夢が襲う！\n10のダメージを受けた。"));
}

TEST(TurnUpkeep, RegenerationCarriesFractionsAndFaroHealsEveryFourthTurn) {
    FieldGame g(PL_FARO, kRoom);
    CCharaPlayer& p = g.player();
    p.hp = 5;
    // 15 / 150 = 0.1 a turn: one point after ten turns; Faro adds one on turns 0, 4 and 8.
    for (int t = 0; t < 10; ++t) {
        g.ctx().turn->turnCount = t;
        TurnUpkeep(g.ctx(), p);
    }
    EXPECT_EQ(p.hp, 5 + 1 + 3);
}

TEST(TurnUpkeep, DarknessNarrowsThePlayersSightEvenInARoom) {
    for (int character : {PL_TESSA, PL_SABEL}) {
        FieldGame g(character, kRoom);
        CCharaPlayer& p = g.player();
        p.SetCondition(COND_DARK, 20);
        p.UpdateSight(g.ctx());
        int r = character == PL_SABEL ? 3 : 1;
        EXPECT_TRUE(p.CanSee(2 + r, 2 + r));
        EXPECT_FALSE(p.CanSee(2 + r + 1, 2));
    }
}

TEST(ActionPlayback, BlowsLandAfterTheStartAndDeathsAfterTheEnd) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, 3, 2, 5);
    std::vector<HitRecord> hits;
    hits.emplace_back(&m, "hit", 7);
    QueueAction(g.ctx(), kMeleeFrames, g.player(), actionOf(2, std::move(hits)));
    PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_EQ(m.hp, 5); // the first frame only starts the action
    PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_EQ(m.hp, -2);
    EXPECT_EQ(m.lastAttacker, ActorRef::to(&g.player()));
    EXPECT_TRUE(g.logged("hit"));
    EXPECT_EQ(m.deaths, 0);
    for (int i = 0; i < kMeleeFrames && !g.ctx().actionQueue.empty(); ++i) PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_EQ(m.deaths, 1);
    EXPECT_EQ(m.lastKiller, ActorRef::to(&g.player()));
    EXPECT_TRUE(g.ctx().actionQueue.empty());
}

TEST(ActionPlayback, AnActorThatLeftTheFloorIsNoLongerReachable) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& a = addStandIn(g, 3, 5, 2);
    StandIn& b = addStandIn(g, 4, 6, 2);
    std::vector<HitRecord> hits;
    hits.emplace_back(&b, "hit", 3);
    QueueAction(g.ctx(), kMeleeFrames, a, actionOf(2, std::move(hits)));
    ActorRef ref = ActorRef::to(&b);
    PlayQueue(*g.ctx().turn, g.ctx());
    // The target leaves before its blow lands; the blow and its reference go with it.
    g.ctx().npcs[4].reset();
    EXPECT_EQ(ref.get(g.ctx()), nullptr);
    for (int i = 0; i < 2 * kMeleeFrames && !g.ctx().actionQueue.empty(); ++i) PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_TRUE(g.ctx().actionQueue.empty());
    EXPECT_FALSE(g.logged("hit"));
    // A new actor in the same slot is a different actor.
    StandIn& c = addStandIn(g, 4, 6, 2);
    EXPECT_EQ(ref.get(g.ctx()), nullptr);
    EXPECT_EQ(ActorRef::to(&c).get(g.ctx()), &c);
    // When the striker itself leaves, its action goes with it.
    std::vector<HitRecord> more;
    more.emplace_back(&c, "again", 3);
    QueueAction(g.ctx(), kMeleeFrames, a, actionOf(2, std::move(more)));
    g.ctx().npcs[3].reset();
    PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_TRUE(g.ctx().actionQueue.empty());
    EXPECT_EQ(c.hp, 10);
}

TEST(ActionPlayback, AKilledMonstersQueuedActionsAreDropped) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, 3, 2, 5);
    std::vector<HitRecord> hits;
    hits.emplace_back(&m, "", 9);
    QueueAction(g.ctx(), kMeleeFrames, g.player(), actionOf(2, std::move(hits)));
    std::vector<HitRecord> back;
    back.emplace_back(&g.player(), "counter", 4);
    QueueAction(g.ctx(), kMeleeFrames, m, actionOf(2, std::move(back)));
    for (int i = 0; i < 100 && !g.ctx().actionQueue.empty(); ++i) PlayQueue(*g.ctx().turn, g.ctx());
    EXPECT_EQ(m.deaths, 1);
    EXPECT_EQ(g.player().hp, 15);
    EXPECT_FALSE(g.logged("counter"));
}

TEST(ActionPlayback, ReplacingThePlayerEndsTheStepThatCausedIt) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().hp = 0;
    g.player().homeCountdown = 1;
    uint32_t before = g.ctx().worldGeneration;
    g.frame();
    // The countdown rebuilt the player: a fresh object, a new floor, nothing queued by the old one.
    EXPECT_NE(g.ctx().worldGeneration, before);
    EXPECT_EQ(g.player().hp, 15);
    EXPECT_EQ(g.player().homeCountdown, 0);
    EXPECT_TRUE(g.ctx().actionQueue.empty());
}
