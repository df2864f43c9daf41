#include "actors/level_table.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "story/end_text.h"
#include "story/message.h"
#include "support/field_game.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "######", //
    "#@...#", //
    "#....#", //
    "######",
};
constexpr int kPlainSword = 1, kPlainShield = 2;

// Turns on which fullness fell while resting from turn 0 to the given turn.
std::vector<int> hungryTurns(FieldGame& g, int turns) {
    std::vector<int> fell;
    for (int t = 0; t < turns; ++t) {
        int before = g.player().fullness;
        int turn = g.ctx().turn->turnCount;
        g.frame({Z, X});
        if (g.player().fullness < before) fell.push_back(turn);
    }
    return fell;
}

} // namespace

TEST(PlayerHunger, FullnessFallsEveryTenthTurnUnlessAbilitiesSlowIt) {
    struct Case {
        std::initializer_list<int> abilities;
        std::vector<int> turns;
    } cases[] = {
        {{}, {9, 19, 29, 39}},
        {{AA_HUNGER50}, {19, 39}},
        {{AA_HUNGER50, AA_HUNGER50}, {}},
    };
    for (const Case& c : cases) {
        FieldGame g(PL_TESSA, kRoom);
        g.equip(kPlainSword, true, c.abilities);
        EXPECT_EQ(hungryTurns(g, 40), c.turns) << c.abilities.size();
    }
}

TEST(PlayerHunger, CrossingTheMarksWarnsAndAnEmptyStomachCostsHitPoints) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().fullness = g.player().prevFullness = 21;
    g.ctx().turn->turnCount = 9;
    g.frame({Z, X});
    EXPECT_EQ(g.player().fullness, 20);
    EXPECT_TRUE(g.logged("空腹になってきた。"));
    g.player().fullness = g.player().prevFullness = 11;
    g.ctx().turn->turnCount = 19;
    g.frame({Z, X});
    EXPECT_TRUE(g.logged("くらくらしてきた……。"));
    g.player().fullness = g.player().prevFullness = 1;
    g.ctx().turn->turnCount = 29;
    int hp = g.player().hp;
    g.frame({Z, X});
    EXPECT_TRUE(g.logged("飢え死にしてしまう！"));
    EXPECT_EQ(g.player().hp, hp - 1);
    // Starving, every spent turn costs a hit point and nothing regenerates.
    g.frames(3, {Z, X});
    EXPECT_EQ(g.player().hp, hp - 4);
}

TEST(PlayerHunger, StarvingToDeathFallsAndStartsAfresh) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().fullness = g.player().prevFullness = 0;
    g.player().hp = 1;
    g.frame({Z, X});
    EXPECT_TRUE(g.logged("テッサは力尽きた。"));
    EXPECT_EQ(g.ctx().deaths, 1);
    EXPECT_EQ(g.player().homeCountdown, 360);
    EXPECT_EQ(EndText(g.ctx(), g.player().killer), "お腹が減って倒れる");
    // The summary fades in over the floor once the countdown passes 300.
    std::vector<uint32_t> floor = g.ctx().gfx->readScreen();
    g.frames(100);
    EXPECT_NE(g.ctx().gfx->readScreen(), floor);
    EXPECT_FALSE(g.logged("テッサは力尽きた。") && g.ctx().message->showing);
    // Z cuts the countdown short only below 240.
    g.frame({Z});
    EXPECT_GT(g.player().homeCountdown, 0);
    g.frames(30);
    g.frame({Z});
    EXPECT_EQ(g.player().homeCountdown, 0);
    EXPECT_EQ(g.player().hp, 15);
    EXPECT_EQ(g.player().fullness, 100);
}

// Starving on a step: the fall comes at the turn's end, and the step played out
// afterwards must not make the player fall a second time.
TEST(PlayerHunger, StarvingOnAStepFallsOnce) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().fullness = g.player().prevFullness = 0;
    g.player().hp = 1;
    g.frame({Right});
    ASSERT_EQ(g.player().homeCountdown, 360);
    g.frames(20);
    EXPECT_EQ(g.ctx().deaths, 1);
    EXPECT_EQ(EndText(g.ctx(), g.player().killer), "お腹が減って倒れる");
}

// Under the puppet condition a third of the turns would use a random carried
// item; with nothing carried nothing happens and the player acts as usual.
TEST(PlayerConditions, APuppetWithEmptyHandsStillDecides) {
    int decided = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        FieldGame g(PL_TESSA, kRoom, seed);
        g.player().SetCondition(COND_PUPPET, 50);
        Random probe = g.ctx().rng;
        if (probe.rand(2) != 2) continue;
        g.frame({Right});
        EXPECT_EQ(g.px(), 2) << "seed " << seed << ": the step was taken";
        EXPECT_EQ(g.ctx().totalTurns, 1) << "seed " << seed << ": and no turn passed besides";
        ++decided;
    }
    EXPECT_GT(decided, 0);
}

TEST(PlayerSpirit, DriftsTowardFiftyOnePointPerInterval) {
    struct Case {
        std::initializer_list<int> abilities;
        int start, turns, expected;
    } cases[] = {
        {{}, 60, 40, 58},               // turns 19 and 39
        {{DA_POWERMOVE30}, 60, 42, 57}, // every 14 turns: 13, 27, 41
        {{AA_POWER100}, 60, 40, 62},    // toward 100 instead
        {{DA_POWERSTOP}, 60, 40, 60},   // no drift at all
        {{}, 50, 40, 50},
    };
    for (const Case& c : cases) {
        FieldGame g(PL_TESSA, kRoom);
        g.equip(kPlainSword, true, c.abilities);
        g.player().spirit = c.start;
        g.frames(c.turns, {Z, X});
        EXPECT_EQ(g.player().spirit, c.expected) << c.start << " over " << c.turns;
    }
}

TEST(PlayerConditions, CharactersAndEquipmentFilterConditions) {
    struct Case {
        int character;
        int def;
        std::initializer_list<int> abilities;
        int code, turns;
        int expectedCode, expectedTurns;
    } cases[] = {
        {PL_TESSA, kPlainShield, {}, COND_SLEEP, 10, COND_SLEEP, 10},
        {PL_PIA, kPlainShield, {}, COND_SLEEP, 10, COND_SLEEP, 5},
        {PL_CALYX, kPlainShield, {}, COND_POISON, 30, COND_NONE, 0},
        {PL_TESSA, kPlainShield, {}, COND_ICE, 9999, COND_ICE, 50},
        {PL_TESSA, kPlainShield, {DA_IGNORENOMOVE}, COND_STOP, 10, COND_NONE, 0},
        {PL_TESSA, kPlainShield, {DA_IGNORESICK}, COND_CHAOS, 20, COND_NONE, 0},
        {PL_TESSA, kPlainShield, {DA_HARFEYE}, COND_DARK, 20, COND_DARK, 10},
        {PL_TESSA, kPlainShield, {DA_HARFEYE, DA_HARFSICK}, COND_DARK, 20, COND_DARK, 10},
        {PL_TESSA, kPlainShield, {DA_HARFSICK}, COND_POISON, 30, COND_POISON, 15},
        {PL_TESSA, kPlainShield, {DA_PLUSSICKX2}, COND_SPEEDUP, 25, COND_SPEEDUP, 50},
        {PL_TESSA,
         kPlainShield,
         {DA_SLEEP20, DA_SLEEP20, DA_SLEEP20, DA_SLEEP20, DA_SLEEP20},
         COND_SLEEP,
         10,
         COND_NONE,
         0},
    };
    for (const Case& c : cases) {
        FieldGame g(c.character, kRoom);
        g.equip(c.def, false, c.abilities);
        g.player().SetCondition(c.code, c.turns);
        EXPECT_EQ(g.player().condition, c.expectedCode) << c.character << " " << c.code;
        EXPECT_EQ(g.player().conditionTurns, c.expectedTurns) << c.character << " " << c.code;
    }
}

TEST(PlayerConditions, AConditionRunsOutAndSaysSo) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().SetCondition(COND_POWERUP, 2);
    g.frames(2, {Z, X});
    EXPECT_EQ(g.player().condition, COND_NONE);
    EXPECT_TRUE(g.logged("普通の状態に戻った。"));
}

TEST(PlayerConditions, CalyxShrugsOffATrapsSleep) {
    FieldGame g(PL_CALYX, kRoom);
    g.player().SetCondition(COND_SLEEP, 9999);
    EXPECT_EQ(g.player().condition, COND_NONE);
}

// Tessa rises at 10 and at 30, and gains 4 hit points (5 on odd levels) a level.
TEST(PlayerLevels, ExperienceCrossesThresholdsAndStopsAtTheTop) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.AddExperience(9);
    EXPECT_EQ(p.level, 1);
    p.AddExperience(21);
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.exp, 30);
    EXPECT_EQ(p.maxHp, 15 + 4 + 5);
    EXPECT_EQ(p.hp, p.maxHp);
    EXPECT_EQ(p.pendingSound, 11);
    // At 99 no amount of experience raises anything, but a level-up item still adds hit points.
    p.level = 99;
    int top = p.maxHp;
    p.AddExperience(100'000'000);
    EXPECT_EQ(p.level, 99);
    EXPECT_EQ(p.maxHp, top);
    p.LevelUp();
    EXPECT_EQ(p.level, 99);
    EXPECT_EQ(p.maxHp, top + 5);
}

// Three copies of the ability that halves experience for money make the factor
// 1 - 3 x 0.5 = -0.5: a gain of 50 takes 25 away, and the money it would give is kept at 0.
TEST(PlayerLevels, AbilitiesCanTakeExperienceBelowZero) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    g.equip(kPlainSword, true, {DA_EXPMONEY50, DA_EXPMONEY50, DA_EXPMONEY50});
    p.AddExperience(50);
    EXPECT_EQ(p.exp, -25);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.money, 0);
}

TEST(PlayerLevels, LevelDownsNeverTakeMaximumHitPointsBelowOne) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.maxHp = p.hp = 1;
    for (int i = 0; i < 5; ++i) p.LevelDown();
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.maxHp, 1);
    EXPECT_EQ(p.hp, 1);
    EXPECT_EQ(p.exp, 10 - 1);
    // The game goes on: a turn passes and the player still stands.
    g.frame({Z, X});
    EXPECT_EQ(p.maxHp, 1);
}

TEST(PlayerDamage, WardsAndAbilitiesSoftenBlows) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.ward = 7;
    for (int i = 0; i < 3; ++i) p.TakeDamage(5);
    EXPECT_EQ(p.hp, 15);
    EXPECT_EQ(p.ward, 0);
    p.TakeDamage(5);
    EXPECT_EQ(p.hp, 10);
    p.ward = 3;
    p.TakeDamage(5);
    EXPECT_EQ(p.hp, 8);
    // A lethal blow at full health leaves one hit point with the sash.
    g.equip(kPlainShield, false, {DA_TASUKI});
    p.hp = p.maxHp;
    p.TakeDamage(100);
    EXPECT_EQ(p.hp, 1);
    p.TakeDamage(100);
    EXPECT_EQ(p.hp, 0);
}

TEST(PlayerDefeat, ACarriedCharmOrHerbRevivesExceptForSorrel) {
    constexpr int kLifeHerb = 412, kSpentHerb = 400, kStandInShield = 80;
    struct Case {
        int character;
        std::initializer_list<int> carried;
        bool shieldInHand;
        int hpAfter; // -1: fell
    } cases[] = {
        {PL_TESSA, {kLifeHerb}, false, 15},    {PL_TESSA, {kLifeHerb, kLifeHerb}, false, -1},
        {PL_TESSA, {kStandInShield}, true, 1}, {PL_TESSA, {kStandInShield, kStandInShield}, false, -1},
        {PL_SORREL, {kLifeHerb}, false, -1},
    };
    for (const Case& c : cases) {
        FieldGame g(c.character, kRoom);
        CCharaPlayer& p = g.player();
        for (int def : c.carried) g.giveItem(def);
        if (c.shieldInHand) p.shieldSlot = 0;
        p.hp = 0;
        p.OnDeath(g.ctx(), ActorRef::cause(1), 1);
        if (c.hpAfter < 0) {
            EXPECT_EQ(p.homeCountdown, 360) << c.character << " " << c.carried.size();
            continue;
        }
        EXPECT_EQ(p.homeCountdown, 0);
        EXPECT_EQ(p.hp, c.hpAfter);
        EXPECT_EQ(g.ctx().items->defOf(p.inventory[0]), kSpentHerb);
        EXPECT_EQ(p.shieldSlot, -1);
        EXPECT_EQ(g.ctx().dungeon->score, -20'000);
    }
}
