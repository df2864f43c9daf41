#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"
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
    "#########",
};
constexpr int kSword = 1, kShield = 61; // strong enough to wear by four

struct Effects : ::testing::Test {
    FieldGame g{PL_TESSA, kRoom};
    StandIn& monster = addStandIn(g, 3, 4, 2);
    // Returns RunEffect's result; the target stays null unless a test names one.
    bool run(int code, CChara* target = nullptr) { return RunEffect(*g.ctx().turn, &monster, g.ctx(), code, target); }
};

} // namespace

TEST_F(Effects, WearHungerAndSpiritHitHarderUnderTheMonstersOwnLight) {
    int sword = g.equip(kSword, true);
    int shield = g.equip(kShield, false);
    auto bonus = [&](int item) { return static_cast<int>(g.ctx().items->instance(item)->bonus); };
    // At level 2, with the dungeon's light matching the monster's, one use of code 7 takes 3 from
    // both bonuses. At level 1 with light 0, a second use leaves the sword at -3 and lowers only
    // the shield, to -4.
    g.ctx().dungeon->light = 1;
    monster.attributes.light = 1; // same light
    monster.level = 2;
    run(7);
    EXPECT_EQ(bonus(sword), -3);
    EXPECT_EQ(bonus(shield), -3);
    monster.attributes.light = 0;
    monster.level = 1;
    run(7);
    EXPECT_EQ(bonus(sword), -3);
    EXPECT_EQ(bonus(shield), -4);
    // Code 9 at level 1 leaves fullness at 80; at level 2 it brings fullness to 50 and the maximum
    // to 90.
    run(9);
    EXPECT_EQ(g.player().fullness, 80);
    run(10);
    EXPECT_EQ(g.player().spirit, 40);
    monster.level = 2;
    run(9);
    EXPECT_EQ(g.player().fullness, 50);
    EXPECT_EQ(g.player().maxFullness, 90);
}

TEST_F(Effects, LeavingActorsAreGoneAndTheirEffectsReportIt) {
    StandIn& other = addStandIn(g, 4, 6, 2);
    other.condition = COND_LEAVING;
    // Code 11 removes the leaving actor in slot 4 and returns true. Code 5 removes the caster
    // itself, returns false, and leaves the earlier reference unresolvable.
    EXPECT_TRUE(run(11));
    EXPECT_EQ(g.ctx().npcs[4], nullptr);
    ActorRef ref = ActorRef::to(&monster);
    EXPECT_FALSE(run(5));
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
    EXPECT_EQ(ref.get(g.ctx()), nullptr);
}

TEST_F(Effects, ASummonedStrengthLevelsUpTheTargetAndTheSummonerLeaves) {
    StandIn& target = addStandIn(g, 5, 6, 2);
    // Code 17 on the player returns false and keeps the caster; on a monster target the caster
    // leaves and the level-up line is logged.
    EXPECT_FALSE(run(17, &g.player())); // only a monster can be raised
    EXPECT_NE(g.ctx().npcs[3], nullptr);
    EXPECT_FALSE(run(17, &target));
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
    EXPECT_TRUE(g.logged("レベルが上がって、\n"));
}

TEST_F(Effects, JumpsCountersAndSwaps) {
    EXPECT_TRUE(run(18, &g.player()));
    // The first free room tile around the player, in direction order: right of it.
    EXPECT_EQ(static_cast<int>(monster.x), 3);
    EXPECT_EQ(static_cast<int>(monster.y), 2);
    monster.hp = 5;
    monster.pendingCounter = 9;
    // With 5 hit points and a pending counter of 9, code 25 leaves the caster at 1 rather than at
    // 5 - 9 = -4, and clears the counter.
    run(25);
    EXPECT_EQ(monster.hp, 1);
    EXPECT_EQ(monster.pendingCounter, 0);
    // Code 1 swaps the two: the player moves to (3, 2) and the monster back to (2, 2).
    run(1, &g.player());
    EXPECT_EQ(g.px(), 3);
    EXPECT_EQ(static_cast<int>(monster.x), 2);
}

TEST_F(Effects, ConditionsOnThePlayerGoThroughItsOwnFilters) {
    monster.level = 1;
    // At level 1, code 21 sets a death sentence for 7 turns and code 32 sets ice for 50.
    run(21);
    EXPECT_EQ(g.player().condition, COND_DEATH_SENTENCE);
    EXPECT_EQ(g.player().conditionTurns, 7);
    run(32);
    EXPECT_EQ(g.player().condition, COND_ICE);
    EXPECT_EQ(g.player().conditionTurns, 50);
    StandIn stranger; // in no slot: a random spell needs a target on the floor
    EXPECT_FALSE(run(27, &stranger));
}

TEST_F(Effects, ThrownBackAFloorTheDungeonChangesFloorBehindItsBanner) {
    CDungeon& d = *g.ctx().dungeon;
    // Code 2 moves both floor counters from 5 down to 4, starts the 128-frame banner countdown,
    // stops the turn after the action, and returns false.
    d.floorIndex = d.floorNumber = 5;
    EXPECT_FALSE(run(2));
    EXPECT_EQ(d.floorIndex, 4);
    EXPECT_EQ(d.floorNumber, 4);
    EXPECT_EQ(d.floorChangeCountdown, 128);
    EXPECT_EQ(g.ctx().turn->stopAfterAction, 1);
    EXPECT_EQ(g.ctx().npcs[3], nullptr); // the floor was emptied
}
