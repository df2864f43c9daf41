#include "actors/chara.h"
#include "actors/player.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "support/stand_in.h"
#include "turn/turn.h"
#include "world/dungeon.h"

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

// Two rooms: from the left one the player does not see into the right one.
const std::vector<std::string> kTwoRooms = {
    "###########", //
    "#.....#...#", //
    "#.@...#...#", //
    "#.....#...#", //
    "###########",
};

constexpr int kHungerEffect = 9; // a level-0 monster of another light: fullness -10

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

// Two regeneration abilities make 1.4: max HP 75 regains 0.7 a turn, 150 regains 1.4. Carried in a float and
// added in double, the sum reaches 7 on the tenth and on the fifth turn.
TEST(TurnUpkeep, RegenerationAddsItsIncrementInDouble) {
    for (auto [maxHp, turns] : {std::pair{75, 10}, std::pair{150, 5}}) {
        FieldGame g(PL_TESSA, kRoom);
        CCharaPlayer& p = g.player();
        g.equip(61, false, {DA_HEALSPEED20, DA_HEALSPEED20});
        p.maxHp = maxHp;
        p.hp = 1;
        for (int t = 0; t < turns; ++t) TurnUpkeep(g.ctx(), p);
        EXPECT_EQ(p.hp, 1 + 7) << "max HP " << maxHp;
    }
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

// A blow out of the player's sight is over in two frames; when it kills a
// monster whose step is still playing ahead of it, the step goes, and the
// blow and whatever follows it play exactly once.
TEST(ActionPlayback, ADeathAheadOfTheCurrentActionKeepsItsPlace) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "three actions" : "two actions");
        FieldGame g(PL_TESSA, kTwoRooms);
        g.ctx().dungeon->light = 1;
        CCharaNpc& walker = addMonster(g, 3, 0, 4, 2);
        StandIn& hidden = addStandIn(g, 4, 8, 2);
        hidden.attributes.light = 0;
        StandIn& other = addStandIn(g, 5, 3, 3);
        ASSERT_TRUE(g.player().CanSee(4, 2));
        ASSERT_FALSE(g.player().CanSee(8, 2));

        QueueAction(g.ctx(), kStepFrames, walker, actionOf(1));
        std::vector<HitRecord> kill;
        kill.emplace_back(&walker, "", 100000);
        QueueAction(g.ctx(), kMeleeFrames, hidden, actionOf(2, std::move(kill), kHungerEffect));
        if (third) {
            std::vector<HitRecord> graze;
            graze.emplace_back(&g.player(), "third", 0);
            QueueAction(g.ctx(), kMeleeFrames, other, actionOf(2, std::move(graze)));
        }
        for (int i = 0; i < 100 && !g.ctx().actionQueue.empty(); ++i) PlayQueue(*g.ctx().turn, g.ctx());
        EXPECT_TRUE(g.ctx().actionQueue.empty());
        EXPECT_EQ(g.ctx().npcs[3], nullptr) << "the walker died";
        EXPECT_EQ(g.player().fullness, 90) << "the blow's end effect ran once";
        EXPECT_EQ(g.ctx().effect, nullptr);
        EXPECT_EQ(g.logged("third"), third);
    }
}

// The player's 12-frame step and a monster's blow queued behind it: while the
// monsters only moved in the phase the blow may start with the step; once one
// did more, the step plays alone and the blow lands in frame 12 + 2.
TEST(ActionPlayback, ThePlayersStepPlaysAloneBesideAStrikingMonster) {
    for (auto [movesOnly, landsIn] : {std::pair{0, 14}, std::pair{1, 2}}) {
        FieldGame g(PL_TESSA, kRoom);
        StandIn& m = addStandIn(g, 3, 4, 2);
        g.ctx().phaseMovesOnly = static_cast<uint8_t>(movesOnly);
        QueueAction(g.ctx(), kStepFrames, g.player(), actionOf(1));
        std::vector<HitRecord> hits;
        hits.emplace_back(&g.player(), "blow", 3);
        QueueAction(g.ctx(), kMeleeFrames, m, actionOf(2, std::move(hits)));
        int frame = 0;
        while (g.player().hp == 15 && frame < 100) {
            PlayQueue(*g.ctx().turn, g.ctx());
            ++frame;
        }
        EXPECT_EQ(frame, landsIn) << "phaseMovesOnly " << movesOnly;
    }
}
