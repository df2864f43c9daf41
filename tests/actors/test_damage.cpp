// How hard a blow lands: the player's against monsters with the characters'
// own rules, a monster's against the player and its shield, monsters and allies
// against each other; and what taking a blow does to a monster.
#include "actors/player.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vesk;
using namespace vesk::test;

namespace {

// A single open row: the tests place the monsters by hand and never move anyone.
const std::vector<std::string> kRoom = {
    "########",
    "#@.....#",
    "########",
};

constexpr int kAnyShield = 1; // a shield row of the item table

} // namespace

TEST(Damage, ThePlayersBlowByCharacterAndFloor) {
    // Weapon 10, level 1, spirit 50, no defence and a sure 100 per cent: 1.1 x (10 / 2 + 5) = 11 before e.
    struct Case {
        const char* what;
        int character;
        // Floor 20 and light 2 trigger none of the characters' special cases, so only the rows
        // that change them see a change.
        int floorNumber = 20, light = 2;
        bool exForm = false, parasol = false;
        int expected;
    } cases[] = {
        {"Wren never varies", PL_WREN, 20, 2, false, false, 11},
        {"Mirel below floor 10 is halved", PL_MIREL, 5, 2, false, false, 5},
        {"Mirel from floor 10", PL_MIREL, 10, 2, false, false, 11},
        {"Rosveth in sunlight is halved", PL_ROSVETH, 20, 0, false, false, 5},
        {"Rosveth's parasol keeps the sun off", PL_ROSVETH, 20, 0, false, true, 11},
        {"Rosveth under the moon is doubled", PL_ROSVETH, 20, 1, false, false, 22},
        {"Tamsin's second form is doubled", PL_TAMSIN, 20, 2, true, false, 22},
        {"Tamsin's first form", PL_TAMSIN, 20, 2, false, false, 11},
    };
    for (const Case& k : cases) {
        FieldGame g(k.character, kRoom);
        // Every character except Wren gets AA_DAMAGEMAX, which makes the roll a sure 100 per cent.
        // Wren is left unequipped because its blow never varies anyway.
        if (k.character != PL_WREN) g.equip(0, true, {AA_DAMAGEMAX});
        if (k.parasol) g.equip(kAnyShield, false, {DA_PARASOL});
        CCharaPlayer& p = g.player();
        p.attack = 10;
        p.attackBonus = 0;
        p.spirit = 50;
        p.exForm = k.exForm ? 1 : 0;
        g.ctx().dungeon->floorNumber = k.floorNumber;
        g.ctx().dungeon->light = k.light;
        CCharaNpc& m = addMonster(g, 3, 0, 3, 1);
        m.defence = 0;
        // The halved rows are 11 / 2 = 5 with integer division. The doubled rows are 22. Mirel's
        // floor 10 row shows that the halving stops at 10 itself.
        EXPECT_EQ(p.ComputeDamage(g.ctx(), m, true), k.expected) << k.what;
    }
}

TEST(Damage, FixedBlowsOfThePlayer) {
    FieldGame g(PL_TESSA, kRoom);
    // The name is checked first, so the fixed-damage expectations below fail loudly if row 59
    // stops being this monster.
    CCharaNpc& rock = addMonster(g, 3, 59, 3, 1);
    ASSERT_STREQ(rock.name, "福岩");
    // This monster takes exactly 1 from the player's blows whatever the attack, and DA_DAMAGE66
    // raises that fixed figure to 66.
    EXPECT_EQ(g.player().ComputeDamage(g.ctx(), rock, true), 1);
    g.equip(kAnyShield, false, {DA_DAMAGE66});
    EXPECT_EQ(g.player().ComputeDamage(g.ctx(), rock, true), 66);
}

TEST(Damage, AMonstersBlowOnThePlayer) {
    struct Case {
        const char* what;
        int character;
        int attack, shield, plus;
        bool exForm = false;
        int expected;
    } cases[] = {
        // (100 - G) A / 100 - G / 2 - P - G (1 - A / 255), times e / 100.
        {"no shield", PL_WREN, 20, 0, 0, false, 20},
        {"a shield of 10 +2 against 100", PL_WREN, 100, 10, 2, false, 76},
        {"the floor of 1", PL_WREN, 5, 50, 9, false, 1},
        {"the ceiling of 255", PL_WREN, 900, 0, 0, false, 255},
        {"Linde's shield counts for nothing", PL_LINDE, 100, 10, 2, false, 80},
        {"Tamsin's second form halves it", PL_TAMSIN, 100, 0, 0, true, 40},
    };
    // Worked example for the shield row, with G = 10, P = 2 and A = 100. That gives 90 - 5 - 2 -
    // 10 × (1 - 100/255) ≈ 76.9, truncated to 76. Linde's row drops every shield term, giving 100
    // × 80 / 100 = 80.
    for (const Case& k : cases) {
        FieldGame g(k.character, kRoom);
        // Wren's e is 100 with no equipment. The others wear DA_MINIMUM so that their e is pinned
        // at 80 instead of rolling.
        if (k.character != PL_WREN) g.equip(kAnyShield, false, {DA_MINIMUM}); // e = 80 for the others
        CCharaPlayer& p = g.player();
        p.defence = k.shield;
        p.defenceBonus = k.plus;
        p.exForm = k.exForm ? 1 : 0;
        CCharaNpc& m = addMonster(g, 3, 0, 2, 1);
        m.attack = k.attack;
        EXPECT_EQ(m.ComputeDamage(g.ctx(), p, true), k.expected) << k.what;
    }
}

// Every row has an attack of 20 with e = 100. Defence 50 gives 20 × 50 / 100 = 10, and ice halves
// it to 25, giving 20 × 75 / 100 = 15. Defence 100 would give 0, so it is lifted to 1. The race
// skill multiplies by 1.5 (30), and the target's skill and SK_HANDE each give 15.
TEST(Damage, MonstersAndAlliesAgainstEachOther) {
    struct Case {
        const char* what;
        bool attackerAlly, raceSkill, targetAlly, targetSkill, hande, iced;
        int defence;
        int expected;
    } cases[] = {
        {"plain", false, false, false, false, false, false, 0, 20},
        {"defence 50", false, false, false, false, false, false, 50, 10},
        {"ice halves the defence", false, false, false, false, false, true, 50, 15},
        {"defence 100 still hurts 1", false, false, false, false, false, false, 100, 1},
        {"an ally's race skill", true, true, false, false, false, false, 0, 30},
        {"a target ally's race skill", false, false, true, true, false, false, 0, 15},
        {"an ally holding back on the weaker", true, false, false, false, true, false, 0, 15},
    };
    for (const Case& k : cases) {
        FieldGame g(PL_WREN, kRoom); // e = 100
        CCharaNpc& a = addMonster(g, 3, 0, 2, 1, true, k.attackerAlly);
        CCharaNpc& t = addMonster(g, 4, 3, 3, 1, true, k.targetAlly); // a puff of race 7
        a.attack = 20;
        a.isAlly = k.attackerAlly;
        t.isAlly = k.targetAlly;
        t.attack = 5;
        t.defence = k.defence;
        if (k.raceSkill) a.skills[SK_NATURE] = 1;
        if (k.targetSkill) t.skills[SK_APPANIMAL] = 1; // the attacker's race: 妖獣
        if (k.hande) a.skills[SK_HANDE] = 1;
        if (k.iced) t.condition = COND_ICE;
        // Only one factor changes per row, so a wrong expected value points to that single rule.
        EXPECT_EQ(a.ComputeDamage(g.ctx(), t, true), k.expected) << k.what;
    }
}

TEST(Damage, WhatABlowWakesInAMonster) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& m = addMonster(g, 3, 2, 3, 1);
    // Sleep, ice and dormancy each break on a blow of just 1, whatever turns they had left.
    for (int c : {COND_SLEEP, COND_ICE, COND_DORMANT}) {
        m.SetCondition(c, 99);
        m.TakeDamage(1);
        EXPECT_EQ(m.condition, 0) << c;
    }
    // Poison is not one of the conditions a blow clears, so it survives the hit.
    m.SetCondition(COND_POISON, 10);
    m.TakeDamage(1);
    EXPECT_EQ(m.condition, COND_POISON) << "other conditions stay";
    // With AA_NOBREAKICE equipped, the blow leaves ice in place.
    g.equip(0, true, {AA_NOBREAKICE});
    m.SetCondition(COND_ICE, 9999);
    m.TakeDamage(1);
    EXPECT_EQ(m.condition, COND_ICE);
    // A silent blow leaves it dozing one time in eight: only the turns run out.
    g.equip(kAnyShield, false, {DA_SILENTATTACK});
    int dozing = 0;
    // Over 400 trials at one in eight, about 50 are expected, and the 20 to 90 band allows for
    // chance. A monster that stays dormant after a zero blow must have its turns set to 0.
    for (int i = 0; i < 400; ++i) {
        m.SetCondition(COND_DORMANT, 9999);
        m.TakeDamage(0);
        if (m.condition == COND_DORMANT) {
            EXPECT_EQ(m.conditionTurns, 0);
            ++dozing;
        }
    }
    EXPECT_GT(dozing, 20);
    EXPECT_LT(dozing, 90);
}

TEST(Damage, HitPointsMayGoBelowZeroAndAFewHoldOn) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& m = addMonster(g, 3, 0, 3, 1);
    m.TakeDamage(1000);
    EXPECT_LT(m.hp, 0);
    // Two blows of two billion would overflow an int if simply subtracted. Hit points must stay
    // negative instead, which shows the subtraction saturates.
    m.TakeDamage(2'000'000'000);
    m.TakeDamage(2'000'000'000);
    EXPECT_LT(m.hp, 0) << "saturates instead of wrapping round";
    // The figure reserved for blows still to land saturates the same way, so the
    // monster stays marked as doomed and does not block its tile for ever.
    m.pendingHp = m.maxHp;
    m.ReserveDamage(2'000'000'000);
    m.ReserveDamage(2'000'000'000);
    // The reserve bottoms out at INT_MIN rather than wrapping to a large positive figure.
    EXPECT_EQ(m.GetPendingHp(), INT_MIN);
    int held = 0;
    // Each of 640 trials refills hit points and grants SK_TASUKI before a 9999 blow. A hit-point
    // count of 1 means the monster held on. The bounds demand that this happens sometimes, but
    // rarely.
    for (int i = 0; i < 640; ++i) {
        m.hp = m.maxHp;
        m.skills[SK_TASUKI] = 1;
        m.TakeDamage(9999);
        held += m.hp == 1;
    }
    EXPECT_GT(held, 2);
    EXPECT_LT(held, 25);
}
