#include "actors/chara.h"
#include "actors/melee_attack.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "story/animation.h"
#include "support/field_game.h"
#include "support/stand_in.h"

#include <gtest/gtest.h>

#include <functional>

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
constexpr int kSword = 1, kShield = 61;

// A monster of one of the two evasive species.
struct EvasiveStandIn : StandIn {
    bool Evasive() const override { return true; }
};

enum class Who { Player, Monster, Ally };

struct MissCase {
    const char* what;
    Who attacker, target;
    std::function<void(FieldGame&, CChara& attacker, CChara& target)> setUp;
    bool ranged;
    // The n of "rand(n - 1) = 0 misses"; 0 for a sure answer without a draw, given in `sure`.
    int n;
    bool sure = false;
};

void quarterPlayer(FieldGame& g) {
    g.player().maxHp = 40;
    g.player().hp = 10; // exactly a quarter
}

const MissCase kMissCases[] = {
    {"a monster on the player", Who::Monster, Who::Player, nullptr, false, 8},
    {"a dark monster", Who::Monster, Who::Player, [](FieldGame&, CChara& a, CChara&) { a.condition = COND_DARK; },
     false, 4},
    {"a player at a quarter of its hit points", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { quarterPlayer(g); }, false, 16},
    {"the player's best evasion", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {DA_SHIDDING}); }, false, 2},
    {"plain evasion", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {AA_HIDDING}); }, false, 4},
    {"evasion of shots, shot at", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {DA_EHIDDING}); }, true, 4},
    {"evasion of shots, struck", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {DA_EHIDDING}); }, false, 8},
    {"the evasion ward", Who::Monster, Who::Player, [](FieldGame& g, CChara&, CChara&) { g.player().ward = 1; }, false,
     4},
    {"a dark monster on the best evasion: a sure miss", Who::Monster, Who::Player,
     [](FieldGame& g, CChara& a, CChara&) {
         a.condition = COND_DARK;
         g.equip(kShield, false, {DA_SHIDDING});
     },
     false, 1},
    {"the player on a monster", Who::Player, Who::Monster, nullptr, false, 8},
    {"a hurt player", Who::Player, Who::Monster, [](FieldGame& g, CChara&, CChara&) { quarterPlayer(g); }, false, 4},
    {"clumsy hands", Who::Player, Who::Monster,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kSword, true, {AA_HITDOWN}); }, false, 4},
    {"steady hands", Who::Player, Who::Monster,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kSword, true, {AA_HITUP}); }, false, 16},
    {"a monster on an ally that avoids", Who::Monster, Who::Ally,
     [](FieldGame&, CChara&, CChara& t) { t.skills[SK_AVOID] = 1; }, false, 4},
    {"a monster on an ally that avoids well", Who::Monster, Who::Ally,
     [](FieldGame&, CChara&, CChara& t) {
         t.skills[SK_AVOID] = 1;
         t.skills[SK_SUPERAVOID] = 1;
     },
     false, 2},
    {"an ally on a monster", Who::Ally, Who::Monster, nullptr, false, 8},
};

const MissCase kSureCases[] = {
    {"a stopped target is always hit", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.player().condition = COND_STOP; }, false, 0, false},
    {"evasion that takes every shot, shot at", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {DA_EHIDDINGNHIT}); }, true, 0, true},
    {"evasion that takes every shot, struck", Who::Monster, Who::Player,
     [](FieldGame& g, CChara&, CChara&) { g.equip(kShield, false, {DA_EHIDDINGNHIT}); }, false, 0, false},
    {"Tessa hurt never misses", Who::Player, Who::Monster, [](FieldGame& g, CChara&, CChara&) { quarterPlayer(g); },
     false, 0, false},
    {"sure hands", Who::Player, Who::Monster, [](FieldGame& g, CChara&, CChara&) { g.equip(kSword, true, {AA_HIT}); },
     false, 0, false},
    {"an ally with the sure strike", Who::Ally, Who::Monster,
     [](FieldGame&, CChara& a, CChara&) { a.skills[SK_HIT] = 1; }, false, 0, false},
};

CChara& actorFor(FieldGame& g, Who who, int slot, int x) {
    if (who == Who::Player) return g.player();
    StandIn& s = addStandIn(g, slot, x, 3);
    s.isAlly = who == Who::Ally;
    return s;
}

} // namespace

// Each case is tried from many states of the generator: a roll that asks for a
// different bound, or draws twice, disagrees somewhere.
TEST(MissRoll, TheChanceFollowsConditionsAbilitiesAndSkills) {
    for (const MissCase& c : kMissCases) {
        SCOPED_TRACE(c.what);
        FieldGame g(c.attacker == Who::Player || c.target == Who::Player ? PL_SABEL : PL_TESSA, kRoom);
        CChara& a = actorFor(g, c.attacker, 3, 4);
        CChara& t = actorFor(g, c.target, 4, 5);
        if (c.setUp) c.setUp(g, a, t);
        for (int trial = 0; trial < 300; ++trial) {
            Random expected = g.ctx().rng;
            bool miss = expected.rand(c.n - 1) == 0;
            ASSERT_EQ(a.RollMiss(g.ctx(), t, c.ranged), miss) << "trial " << trial;
            ASSERT_EQ(g.ctx().rng.state(), expected.state());
            ASSERT_EQ(g.ctx().rng.index(), expected.index()) << "one draw a roll";
        }
    }
    // An evasive species halves the chance of a monster that is not an ally.
    FieldGame g(PL_SABEL, kRoom);
    auto evasive = std::make_unique<EvasiveStandIn>();
    CChara& t = *evasive;
    g.ctx().npcs[4] = std::move(evasive);
    g.put(t, 5, 3);
    for (bool ally : {false, true}) {
        t.isAlly = ally;
        for (int trial = 0; trial < 300; ++trial) {
            Random expected = g.ctx().rng;
            bool miss = expected.rand((ally ? 8 : 4) - 1) == 0;
            ASSERT_EQ(g.player().RollMiss(g.ctx(), t, false), miss) << "ally " << ally << " trial " << trial;
        }
    }
}

TEST(MissRoll, SomeRollsAreDecidedWithoutADraw) {
    for (const MissCase& c : kSureCases) {
        SCOPED_TRACE(c.what);
        FieldGame g(PL_TESSA, kRoom);
        CChara& a = actorFor(g, c.attacker, 3, 4);
        CChara& t = actorFor(g, c.target, 4, 5);
        c.setUp(g, a, t);
        Random before = g.ctx().rng;
        EXPECT_EQ(a.RollMiss(g.ctx(), t, c.ranged), c.sure);
        EXPECT_EQ(g.ctx().rng.index(), before.index());
    }
}

// A monster's blow on the player, and the player's blow on a monster, with the
// side effects the player's equipment adds to each.
TEST(Strike, CounterRecoilAndDrainFollowTheBlow) {
    FieldGame g(PL_WREN, kRoom); // nobody misses while Wren plays
    CCharaPlayer& p = g.player();
    p.maxHp = p.hp = 200;
    g.equip(kShield, false, {AA_COUNTER2, DA_COUNTER8});
    auto m = CreateSpeciesMonster(g.ctx(), 2, false, 1, 0);
    CCharaNpc& monster = *m;
    g.ctx().npcs[3] = std::move(m);
    monster.SetCondition(0, 0);
    g.put(monster, 3, 2);
    monster.facing = 4; // towards the player at (2, 2)
    monster.maxHp = monster.hp = monster.pendingHp = 500;

    MeleeAttack(monster, g.ctx(), false);
    ASSERT_EQ(g.ctx().actionQueue.size(), 1u);
    const QueuedAction& blow = g.ctx().actionQueue.back();
    ASSERT_EQ(blow.hits.size(), 1u);
    int damage = blow.hits[0].damage;
    ASSERT_GT(damage, 0);
    EXPECT_EQ(blow.animKind, 2);
    EXPECT_EQ(blow.counter, kMeleeFrames);
    // Four per counter of the first kind and one per counter of the last, times an eighth of the blow.
    int counter = (4 * 1 + 1 * 1) * (damage / 8);
    EXPECT_EQ(monster.pendingCounter, counter);
    EXPECT_EQ(blow.endEffect, counter != 0 ? 25 : 0);
    g.settle();
    EXPECT_EQ(p.hp, 200 - damage);
    EXPECT_EQ(monster.hp, 500 - counter);
    EXPECT_EQ(monster.pendingCounter, 0);

    // The player's blow: half of it comes back with two recoils, a quarter is drained back with one heal.
    g.ctx().actionQueue.clear();
    p.facing = 0;
    p.hp = 100;
    g.equip(kSword, true, {AA_RETURN2, AA_HEAL4});
    int pendingBefore = monster.pendingHp;
    MeleeAttack(p, g.ctx(), false);
    ASSERT_EQ(g.ctx().actionQueue.size(), 1u);
    int dealt = g.ctx().actionQueue.back().hits[0].damage;
    EXPECT_EQ(monster.pendingHp, pendingBefore - dealt);
    int afterRecoil = 100 - static_cast<int>(2 * dealt * 0.25);
    EXPECT_EQ(p.hp, std::min(p.maxHp, afterRecoil + static_cast<int>(4 * dealt * 0.0625)));
}

// Linde's shot is her off hand's blow: with nothing in that hand at level 1 it
// comes to Q x 0.5 x (1.1 x 100 x 5 / 100) / 100 = Q x 0.0275, 2 for any Q of 80..100,
// where the main hand's formula would give about ten.
TEST(Shot, LindeShootsWithHerOffHandsFormula) {
    FieldGame g(PL_LINDE, kRoom);
    g.equip(kSword, true);
    StandIn& t = addStandIn(g, 3, 5, 2);
    t.condition = COND_STOP; // never missed
    g.player().facing = 0;
    g.frame({Shift, Z});
    ASSERT_EQ(g.ctx().actionQueue.size(), 1u);
    ASSERT_EQ(g.ctx().actionQueue.front().hits.size(), 1u);
    EXPECT_EQ(g.ctx().actionQueue.front().hits[0].damage, 2);
    EXPECT_EQ(t.pendingHp, 10 - 2);
    EXPECT_EQ(g.ctx().totalAttacks, 1);
    // The bolt's light flies to the tile it stopped on.
    const CAnimation* bolt = g.ctx().actionQueue.front().animation.get();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->kind, 11);
    EXPECT_EQ(bolt->tileX, 5);
    EXPECT_EQ(bolt->tileY, 2);
}

TEST(Shot, ABoltThatMeetsNobodyIsNoAttack) {
    FieldGame g(PL_TESSA, kRoom);
    g.equip(kSword, true);
    g.player().facing = 0;
    g.frame({Shift, Z});
    EXPECT_TRUE(g.ctx().actionQueue.empty());
    EXPECT_EQ(g.ctx().totalAttacks, 0);
}
