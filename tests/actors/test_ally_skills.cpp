// Allies on small floors: each takes its phase (its chance made to come up
// where one is drawn), the actions play out, and the test looks at what the
// player would see.
#include "actors/ally/making.h"
#include "actors/player.h"
#include "data/monster_table.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "story/choice.h"
#include "support/field_game.h"
#include "support/monster_turns.h"
#include "support/monsters.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/trap.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// A 9 x 5 room whose floor runs over x 1..9 and y 1..5, as the warp test's bounds show; the player
// stands in its middle at (5, 3).
const std::vector<std::string>& kRoom = kMiddleRoom9x5;
constexpr int kPX = 5, kPY = 3;
// Four ability slots each once the extra slot is opened.
constexpr int kWeaponDef = 0, kShieldDef = 61;
// The first monster-table row: a plain monster with no skill that acts by itself at low levels.
constexpr int kPlainRow = 0;

// Whether the next draws of the two generators are the same.
bool sameDraws(Random a, Random b) {
    // Both generators are taken by value, so drawing from the copies leaves the originals
    // untouched; four matching draws count as the same state.
    for (int i = 0; i < 4; ++i)
        if (a.next() != b.next()) return false;
    return true;
}

struct Floor {
    FieldGame g;
    CCharaPlayer& p = g.player();
    // Tessa on one floor, with pixels not drawn; 300 hit points keep the player alive through
    // every blow in these tests.
    explicit Floor(const std::vector<std::string>& rows = kRoom) : g(PL_TESSA, rows, 1, FieldGame::Pixels::Skipped) {
        g.put(p, kPX, kPY);
        p.maxHp = p.hp = 300;
    }
    // A monster of the row, with no skill of its own and no healing from the season.
    CCharaNpc& monster(int row, int x, int y, int slot, bool ally, int hp = 200, int level = 1) {
        CCharaNpc& m = addMonster(g, slot, row, x, y, true, ally, level);
        m.skills.fill(0);
        // Season set one past the dungeon's (mod 4) and element one past it (mod 5) never match,
        // so no case gains the own-element bonus unless it sets one.
        m.season = (g.ctx().dungeon->season + 1) % 4;
        m.element = (g.ctx().dungeon->element + 1) % 5;
        // pendingHp is filled as well: at zero an actor stops blocking its tile, as the
        // actor-rules tests show.
        m.maxHp = m.hp = m.pendingHp = hp;
        return m;
    }
    CCharaNpc& ally(int x, int y, int slot, std::initializer_list<int> skills, int hp = 200, int level = 1) {
        CCharaNpc& a = monster(kPlainRow, x, y, slot, true, hp, level);
        for (int s : skills) a.skills[static_cast<std::size_t>(s)] = 1;
        return a;
    }
    CCharaNpc& hostile(int x, int y, int slot, int hp = 200) { return monster(kPlainRow, x, y, slot, false, hp); }
    // A slot is empty once its pointer is null, which is how a felled or spent actor shows.
    bool slotEmpty(int slot) { return !g.ctx().npcs[static_cast<std::size_t>(slot)]; }
};

} // namespace

TEST(AllySkills, TheBombCostsTheBomberHalfItsMaximumForEveryoneItHits) {
    struct Case {
        const char* what;
        bool playerBeside;
        int quarters; // DA_BOMB25 counts worn
    };
    // The two cases differ only in what stands west of the bomber; in the first, the player is
    // moved to (2, 1), out of reach.
    for (const Case& c : {Case{"a hostile and an ally that ignores bombs", false, 0},
                          Case{"a hostile and the player with one quarter off", true, 1}}) {
        SCOPED_TRACE(c.what);
        Floor f;
        // One DA_BOMB25 on the weapon takes a quarter off the blast the player takes.
        if (c.quarters > 0) f.g.equip(kWeaponDef, true, {DA_BOMB25});
        // The bomber stands at (7, 3): the hostile east of it, and west of it
        // either an ally that ignores bombs or the player.
        f.g.put(f.p, c.playerBeside ? 6 : 2, c.playerBeside ? 3 : 1);
        CCharaNpc& bomber = f.ally(7, 3, 0, {SK_BOMB}, 40);
        std::string bomberName = bomber.name;
        CCharaNpc& foe = f.hostile(8, 3, 3, 10);
        CCharaNpc* shielded = c.playerBeside ? nullptr : &f.ally(6, 3, 1, {SK_IGNOREBOMB}, 30);
        // Forces the one-in-64 chance so the bomb goes off in this phase.
        ChanceComesUp(f.g.ctx(), 64);
        bomber.PhaseAction(f.g.ctx());
        // Two actors hit, 40 / 2 off for each: nothing is left of it.
        EXPECT_EQ(bomber.hp, 0);
        // actionsDone stays 0 after the blast, unlike the single-action skills below, which leave
        // it at 1.
        EXPECT_EQ(bomber.actionsDone, 0);
        // Spent, it takes no further phase while its blast waits to play.
        std::size_t queued = f.g.ctx().actionQueue.size();
        bomber.PhaseAction(f.g.ctx());
        EXPECT_EQ(f.g.ctx().actionQueue.size(), queued);
        std::string foeLine = HitLine(bomber, foe, 20);
        std::string besideLine =
            c.playerBeside ? HitLine(bomber, f.p, static_cast<int>(20 - 20 * 0.25)) : HitLine(bomber, *shielded, 0);
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(Text("%sは爆発した！", bomberName.c_str())));
        EXPECT_TRUE(f.g.logged(foeLine));
        EXPECT_TRUE(f.g.logged(besideLine));
        // The bomber and the monster it felled are gone; the bomb-proof ally stands unhurt.
        EXPECT_TRUE(f.slotEmpty(0));
        // The foe had 10 hit points against 20 of blast.
        EXPECT_TRUE(f.slotEmpty(3));
        if (shielded) {
            EXPECT_EQ(shielded->hp, 30);
        }
        if (c.playerBeside) {
            EXPECT_EQ(f.p.hp, 300 - 15);
        }
        // The turn goes on without it.
        f.g.frames(3, {Down});
        f.g.settle();
    }
}

TEST(AllySkills, AConfusedAllyTurnsOnWhoeverIsBesideItAndNeverShoots) {
    Floor f;
    CCharaNpc& a = f.ally(6, 3, 0, {SK_SHOOT, SK_ATKMAGIC, SK_FIRE});
    // The player at (5, 3) is the ally's only neighbour; the foe at (9, 3) is three tiles off but
    // in line.
    CCharaNpc& foe = f.hostile(9, 3, 3);
    a.SetCondition(COND_CHAOS, 20);
    a.PhaseAction(f.g.ctx());
    // It turns on the player and lunges; an ally's blow never lands on the player.
    ASSERT_FALSE(f.g.ctx().actionQueue.empty());
    const QueuedAction& strike = f.g.ctx().actionQueue.back();
    EXPECT_EQ(strike.actor.get(f.g.ctx()), &a);
    EXPECT_EQ(strike.animKind, 2);
    EXPECT_TRUE(strike.hits.empty());
    // Facing 4 is -x in the eight-way order, toward the player on its left.
    EXPECT_EQ(a.facing, 4);
    EXPECT_EQ(a.actionsDone, 1);
    PlayQueue(f.g);
    EXPECT_EQ(foe.hp, 200);

    // Alone, it wanders instead of shooting at the monster in line.
    f.g.put(f.p, 2, 1);
    // Reset so the ally may take another phase in the same test.
    a.actionsDone = 0;
    a.PhaseAction(f.g.ctx());
    for (const QueuedAction& q : f.g.ctx().actionQueue) EXPECT_TRUE(q.hits.empty());
    PlayQueue(f.g);
    EXPECT_EQ(foe.hp, 200);
}

TEST(AllySkills, ARayHitsTheFirstActorOnTheLine) {
    enum Between { Nobody, AnAlly, AFireProofAlly, ThePlayer };
    struct Case {
        const char* what;
        int skill;
        Between between;
        int quarters; // DA_FIRE25 counts worn
        int level;
        int damage;
    };
    // Damage at level 7: magic 7, doubled magic 14, fire (7 / 5 + 2) x 5 = (1 + 2) x 5 = 15. One
    // quarter off leaves 15 - 3.75 = 11.25, cut to 11, and five quarters leave nothing.
    const Case cases[] = {
        {"magic at the monster", SK_ATKMAGIC, Nobody, 0, 7, 7},
        {"doubled magic at the monster", SK_8MAGIC, Nobody, 0, 7, 7 * 2},
        {"magic into an ally in the way", SK_ATKMAGIC, AnAlly, 0, 7, 7},
        {"fire at the monster", SK_FIRE, Nobody, 0, 7, (7 / 5 + 2) * 5},
        {"fire into an ally that ignores it", SK_FIRE, AFireProofAlly, 0, 7, 0},
        {"fire into the player, one quarter off", SK_FIRE, ThePlayer, 1, 7, static_cast<int>(15 - 15 * 0.25)},
        {"fire into the player, five quarters off", SK_FIRE, ThePlayer, 5, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        // Five quarters need all four weapon slots plus one slot on the shield.
        if (c.quarters == 1) f.g.equip(kWeaponDef, true, {DA_FIRE25});
        if (c.quarters == 5) {
            f.g.equip(kWeaponDef, true, {DA_FIRE25, DA_FIRE25, DA_FIRE25, DA_FIRE25});
            f.g.equip(kShieldDef, false, {DA_FIRE25});
        }
        ASSERT_EQ(AbilityCount(f.g.ctx(), DA_FIRE25), c.quarters);
        // The ally fires east from (2, 3) at the foe on (8, 3); whoever stands on (5, 3) is struck
        // first.
        CCharaNpc& a = f.ally(2, 3, 0, {c.skill}, 200, c.level);
        CCharaNpc& foe = f.hostile(8, 3, 3);
        CChara* hit = &foe;
        // The player starts on (5, 3), so it is moved off the line unless it is the one in the
        // way.
        if (c.between != ThePlayer) f.g.put(f.p, 5, 1);
        if (c.between == AnAlly) hit = &f.ally(5, 3, 1, {});
        if (c.between == AFireProofAlly) hit = &f.ally(5, 3, 1, {SK_IGNOREFIRE});
        if (c.between == ThePlayer) hit = &f.p;
        // The corridor test shows that with narrowSight 1 the ally neither shoots nor casts, so
        // this keeps the ray available.
        ASSERT_EQ(a.narrowSight, 0);
        int hpBefore = hit->GetHp();
        a.PhaseAction(f.g.ctx());
        EXPECT_EQ(a.actionsDone, 1);
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(HitLine(a, *hit, c.damage)));
        EXPECT_EQ(hit->GetHp(), hpBefore - c.damage);
        // When something stands between, the foe beyond it is left untouched.
        if (hit != &foe) {
            EXPECT_EQ(foe.hp, 200);
        }
    }
}

TEST(AllySkills, AnAllyInACorridorNeverShootsOrCasts) {
    // The same line of sight along a corridor and across a room.
    const std::vector<std::string> corridor = {
        "############", //
        "#..........#", //
        "#@.........#", //
        "#..........#", //
        "############", //
        "#,,,,,,,,,,#", //
        "############",
    };
    // Row 2 lies in the room and row 5 in the corridor. The ally and the foe stand two tiles
    // apart, not side by side, so any hit recorded on the queue comes from afar.
    for (bool inRoom : {false, true}) {
        SCOPED_TRACE(inRoom ? "room" : "corridor");
        Floor f(corridor);
        f.g.put(f.p, 1, 1);
        int row = inRoom ? 2 : 5;
        CCharaNpc& a =
            f.ally(3, row, 0, {SK_SHOOT, SK_FIRE, SK_THUNDER, SK_ATKMAGIC, SK_RODMAGIC, SK_ROOMMAGIC}, 200, 20);
        CCharaNpc& foe = f.hostile(5, row, 3);
        EXPECT_EQ(a.narrowSight, inRoom ? 0 : 1);
        a.PhaseAction(f.g.ctx());
        bool struckFromAfar = false;
        for (const QueuedAction& q : f.g.ctx().actionQueue) struckFromAfar |= !q.hits.empty();
        EXPECT_EQ(struckFromAfar, inRoom);
        PlayQueue(f.g);
        if (!inRoom) {
            EXPECT_EQ(foe.hp, 200);
        }
    }
}

TEST(AllySkills, TheHospitalCuresEveryConditionButPowerAndSpeedWithoutAChance) {
    for (int code : {COND_POWERDOWN, COND_STUN, COND_POISON, COND_PHANTOM, COND_DARK, COND_CHAOS, COND_SEAL,
                     COND_SPEEDDOWN, COND_POWERUP, COND_SPEEDUP}) {
        SCOPED_TRACE(code);
        Floor f;
        CCharaNpc& a = f.ally(6, 3, 0, {SK_HOSPITAL});
        f.p.SetCondition(code, 20);
        ASSERT_EQ(f.p.condition, code);
        // The two raised conditions are the only ones the cure leaves alone.
        bool kept = code == COND_POWERUP || code == COND_SPEEDUP;
        // A copy of the generator taken before the phase, to compare draws afterwards.
        Random before = f.g.ctx().rng;
        a.PhaseAction(f.g.ctx());
        if (kept) {
            EXPECT_EQ(f.p.condition, code);
            continue;
        }
        // No chance is drawn for the cure: the one draw taken is the player's
        // own chance to refuse a condition.
        before.rand(99);
        EXPECT_TRUE(sameDraws(before, f.g.ctx().rng));
        EXPECT_EQ(f.p.condition, COND_NONE);
        // The player is on (5, 3), left of the ally at (6, 3), so the ally faces 4.
        EXPECT_EQ(a.facing, 4);
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(Text("%sは%sに治療を施した。\n状態異常が回復した。", a.name, f.p.name)));
    }
}

TEST(AllySkills, AMakerTurnsItsItemAfterTheUpkeepsItTakes) {
    struct Case {
        int def;
        int upkeeps;
        int result; // -1: it is never made into anything
    };
    // Item 310 becomes 311 after 16 upkeeps and 414 becomes 412 after 4096, while 7 has no
    // product, so its counter simply reaches 5000.
    for (const Case& c : {Case{310, 16, 311}, Case{414, 4096, 412}, Case{7, 5000, -1}}) {
        SCOPED_TRACE(c.def);
        Floor f;
        f.g.put(f.p, 2, 1);
        CCharaNpc& a = f.ally(8, 5, 0, {SK_MAKE});
        a.heldItem = f.g.ctx().items->createItem(c.def, 0, false, false);
        a.makeCounter = 0; // as when it catches the item
        // One upkeep short of the count, the item must still be unchanged; the last upkeep makes
        // it.
        for (int i = 1; i < c.upkeeps; ++i) a.AllyUpkeep(f.g.ctx());
        EXPECT_EQ(f.g.ctx().items->defOf(a.heldItem), c.def);
        a.AllyUpkeep(f.g.ctx());
        if (c.result < 0) {
            EXPECT_EQ(f.g.ctx().items->defOf(a.heldItem), c.def);
            EXPECT_EQ(a.makeCounter, c.upkeeps);
        } else {
            EXPECT_EQ(f.g.ctx().items->defOf(a.heldItem), c.result);
            // A finished make parks the counter at kMakeIdle, as an item picked up does in the
            // next test.
            EXPECT_EQ(a.makeCounter, kMakeIdle);
        }
    }
}

TEST(AllySkills, AnItemPickedUpIsNeverMadeIntoAnything) {
    Floor f;
    f.g.put(f.p, 2, 1);
    CDungeon& d = *f.g.ctx().dungeon;
    // Item 310 lies on the current floor; it is the same item that becomes 311 after 16 upkeeps
    // when caught.
    d.floors[static_cast<std::size_t>(d.floorIndex)].itemList = {310};
    CCharaNpc& a = f.ally(8, 5, 0, {SK_PICKITEM, SK_MAKE});
    // Forces the one-in-257 chance drawn in this move.
    ChanceComesUp(f.g.ctx(), 257);
    a.AllyMove(f.g.ctx());
    ASSERT_NE(a.heldItem, -1);
    EXPECT_EQ(f.g.ctx().items->defOf(a.heldItem), 310);
    EXPECT_EQ(a.makeCounter, kMakeIdle);
    // A hundred upkeeps, far past the 16 that would turn 310 into 311, still leave it alone.
    for (int i = 0; i < 100; ++i) a.AllyUpkeep(f.g.ctx());
    EXPECT_EQ(f.g.ctx().items->defOf(a.heldItem), 310);
}

TEST(AllySkills, PassiveSkillsSetAttackAndDefenceFromTheLevelValues) {
    constexpr int kLevel = 10;
    struct Case {
        const char* what;
        std::function<void(Floor&, CCharaNpc&)> setup;
        std::function<int(int)> attack;
        std::function<int(int)> defence;
    };
    // divided(by) shrinks the gap to 100: defence 20 with 1.2 gives 100 - 80 / 1.2 = 33.3, cut to
    // 33. times(by) scales attack: 15 x 1.25 = 18.75, cut to 18.
    auto divided = [](double by) { return [by](int d) { return static_cast<int>(100 - (100 - d) / by); }; };
    auto times = [](double by) { return [by](int a) { return static_cast<int>(a * by); }; };
    auto same = [](int v) { return v; };
    const Case cases[] = {
        {"alone in harmony", [](Floor&, CCharaNpc& a) { a.skills[SK_HARMOND] = 1; }, same, same},
        {"two in harmony",
         [](Floor& f, CCharaNpc& a) {
             a.skills[SK_HARMOND] = 1;
             f.ally(2, 5, 1, {SK_HARMOND});
         },
         times(1.25), divided(1.1)},
        {"three in harmony",
         [](Floor& f, CCharaNpc& a) {
             a.skills[SK_HARMOND] = 1;
             f.ally(2, 5, 1, {SK_HARMOND});
             f.ally(3, 5, 2, {SK_HARMOND});
         },
         times(1.5), divided(1.2)},
        {"a doll with its master",
         [](Floor& f, CCharaNpc& a) {
             a.skills[SK_DOLL] = 1;
             f.ally(2, 5, 1, {SK_DOLLMASTER});
         },
         times(1.5), divided(1.2)},
        {"its own element", [](Floor& f, CCharaNpc& a) { a.element = f.g.ctx().dungeon->element; }, times(1.2),
         divided(1.2)},
        {"a vampire under the sun",
         [](Floor& f, CCharaNpc& a) {
             a.skills[SK_VAMPIRE] = 1;
             f.g.ctx().dungeon->light = 0;
         },
         times(0.75), same},
        {"a vampire under the moon",
         [](Floor& f, CCharaNpc& a) {
             a.skills[SK_VAMPIRE] = 1;
             f.g.ctx().dungeon->light = 1;
         },
         times(1.5), same},
        {"rallying below half its hit points",
         [](Floor&, CCharaNpc& a) {
             a.skills[SK_HERFAPP] = 1;
             // With maxHp 200 this gives hp 99, one below half.
             a.hp = a.maxHp / 2 - 1;
         },
         times(1.5), divided(1.2)},
        {"copying the player's attack and defence changes nothing",
         [](Floor&, CCharaNpc& a) {
             a.skills[SK_COPYATK] = 1;
             a.skills[SK_COPYDEF] = 1;
         },
         same, same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        f.g.put(f.p, 2, 1);
        // Each case starts a fresh floor with the player away at (2, 1), so only the case's own
        // set-up moves the numbers.
        CCharaNpc& a = f.ally(8, 5, 0, {}, 200, kLevel);
        c.setup(f, a);
        const MonsterRecord& rec = a.Table().record(a.Record());
        // Base values from the record's growth at level 10: a growthAttack of 50 gives 50 x 2 /
        // 100 x 10 + 5 = 15, and a growthDefence of 50 gives 50 x 0.3 / 100 x 10 + 5 = 6.5, cut to
        // 6.
        int attack = static_cast<int>(rec.growthAttack * 2 / 100.0 * kLevel + 5);
        int defence = static_cast<int>(rec.growthDefence * 0.3 / 100 * kLevel + kLevel * 0.5);
        a.AllyUpkeep(f.g.ctx());
        EXPECT_EQ(a.attack, c.attack(attack));
        EXPECT_EQ(a.defence, c.defence(defence));
    }
}

TEST(AllySkills, TheGoalFollowsTheWayTheRecordMoves) {
    struct Case {
        int moveType;
        bool hostileInSight;
        const char* goal; // "hostile", "player" or "own" (a room without exits to wander to)
    };
    const Case cases[] = {
        {0, true, "hostile"}, {0, false, "player"}, {1, true, "player"},
        {2, true, "hostile"}, {2, false, "own"},    {3, true, "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveType << (c.hostileInSight ? " with a hostile" : ""));
        Floor f;
        int row = -1;
        // Takes the first named row among the first 100 that has the wanted move type; the test
        // fails if none has it.
        for (int r = 0; r < 100 && row < 0; ++r) {
            const MonsterRecord& rec = f.g.ctx().monsters.record(r);
            if (rec.name[0] && rec.moveType == c.moveType) row = r;
        }
        ASSERT_GE(row, 0);
        // The ally stands at (2, 3), the hostile at (8, 1) and the player at (5, 3), so each goal
        // has its own tile.
        CCharaNpc& a = f.monster(row, 2, 3, 0, true);
        if (c.hostileInSight) f.hostile(8, 1, 3);
        a.AllyChooseGoal(f.g.ctx());
        std::string goal = "elsewhere";
        if (static_cast<int>(a.goalX) == 8 && static_cast<int>(a.goalY) == 1) goal = "hostile";
        if (static_cast<int>(a.goalX) == kPX && static_cast<int>(a.goalY) == kPY) goal = "player";
        if (static_cast<int>(a.goalX) == 2 && static_cast<int>(a.goalY) == 3) goal = "own";
        EXPECT_EQ(goal, c.goal);
    }
}

TEST(AllySkills, AfterASwapTheAllyOnlyTurnsToItsNewWay) {
    Floor f;
    CCharaNpc& a = f.ally(6, 3, 0, {});
    CCharaNpc& foe = f.hostile(4, 4, 3); // beside the ally once they have changed places
    // It faces 0 first, so that the later turn to 4, the way it moved from 6 to 5, can be seen.
    a.facing = 0;
    // X with Right makes the player step onto the ally's tile, and the two change places.
    f.g.frame({X, Right});
    EXPECT_EQ(f.g.px(), 6);
    EXPECT_EQ(static_cast<int>(a.x), 5);
    f.g.settle();
    // In its phase it turned the way it came and did nothing else.
    EXPECT_EQ(a.forcedDirection, -1);
    EXPECT_EQ(a.facing, 4);
    // The foe at (4, 4) is diagonally beside the ally's new tile, yet it is not attacked.
    EXPECT_EQ(foe.hp, 200);
    EXPECT_EQ(static_cast<int>(a.x), 5);
    EXPECT_EQ(static_cast<int>(a.y), 3);
}

TEST(AllySkills, BumpingIntoAnAllyOffersItsMenu) {
    for (bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "holding an item" : "empty-handed");
        Floor f;
        CCharaNpc& a = f.ally(6, 3, 0, {});
        if (holding) a.heldItem = f.g.ctx().items->createItem(310, 0, false, false);
        // Facing 0 points at the ally on (6, 3). Z on that frame is the bump, and the next, empty
        // frame lets the menu come up.
        f.p.facing = 0;
        f.g.frame({Z});
        f.g.frame();
        const CChoice& choice = *f.g.ctx().choice;
        ASSERT_TRUE(choice.active);
        // The menu has no cancel entry here, and a held item adds a third entry after the two
        // fixed ones.
        EXPECT_EQ(choice.cancelIndex, -1);
        ASSERT_EQ(choice.count, holding ? 3 : 2);
        EXPECT_STREQ(choice.texts[0].data(), "ステータス");
        EXPECT_EQ(choice.codes[0], 105);
        EXPECT_STREQ(choice.texts[1].data(), "写真に戻す");
        EXPECT_EQ(choice.codes[1], 107);
        if (holding) {
            EXPECT_STREQ(choice.texts[2].data(), "アイテム");
            EXPECT_EQ(choice.codes[2], 108);
        }
    }
}

TEST(AllySkills, TheCurseHalvesTheHitPointsOfTheMonsterBesideIt) {
    Floor f;
    f.g.put(f.p, 2, 1);
    CCharaNpc& a = f.ally(6, 3, 0, {SK_HERFHP});
    // Halving uses integer division: 101 / 2 = 50 is taken, leaving 51.
    CCharaNpc& foe = f.hostile(7, 3, 3, 101);
    ASSERT_GE(foe.hp, a.attack);
    ChanceComesUp(f.g.ctx(), 17);
    a.PhaseAction(f.g.ctx());
    // The curse leaves actionsDone at 0, as the bomb does.
    EXPECT_EQ(a.actionsDone, 0);
    PlayQueue(f.g);
    EXPECT_EQ(foe.hp, 101 - 101 / 2);
    EXPECT_TRUE(f.g.logged(Text("%sは怨念を掛けた！\n%sのHPが半分になった。", a.name, foe.name)));
}

TEST(AllySkills, BlessingsForThePlayerBesideItAndDeedsOfItsOwn) {
    struct Case {
        const char* what;
        int skill;
        int oneIn; // n of the chance of one in n made to come up (rand(n - 1) = 0); 0 when none is drawn
        std::function<void(Floor&, CCharaNpc&)> setup;
        const char* line; // with the ally's name and then the player's
        std::function<void(Floor&, CCharaNpc&)> check;
    };
    // Each blessing lands on the player at (5, 3), beside the ally at (6, 3): fullness 10 + 20,
    // spirit 40 + 20, hit points 150 + 50. The trap at (7, 4) is diagonally beside the ally and
    // needs no chance.
    const Case cases[] = {
        {"food", SK_HANGER, 257, [](Floor& f, CCharaNpc&) { f.p.fullness = 10; },
         "%sの食物の祝福！\n%sの満腹度が少し回復。", [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.p.fullness, 10 + 20); }},
        {"spirit", SK_PLUSPOWER, 257, [](Floor& f, CCharaNpc&) { f.p.spirit = 90 - 50; },
         "%sの霊的な祝福！\n%sの霊力が少し上がった。", [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.p.spirit, 40 + 20); }},
        {"power", SK_POWERUP, 257, [](Floor&, CCharaNpc&) {}, "%sの筋力強化！\n%sはパワーアップ状態になった。",
         [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.p.condition, COND_POWERUP); }},
        {"speed", SK_SPEEDUP, 257, [](Floor&, CCharaNpc&) {}, "%sの敏捷強化！\n%sはスピードアップ状態になった。",
         [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.p.condition, COND_SPEEDUP); }},
        {"healing", SK_HEAL, 4, [](Floor& f, CCharaNpc&) { f.p.hp = 300 / 2; },
         "%sは%sの傷を癒した。\nHPが少し回復した。", [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.p.hp, 150 + 50); }},
        {"a trap broken", SK_BREAKTRAP, 0, [](Floor& f, CCharaNpc&) { f.g.ctx().traps->AddTrap(0, 7, 4); },
         "%sは罠を破壊した！", [](Floor& f, CCharaNpc&) { EXPECT_FALSE(f.g.ctx().traps->TrapAt(7, 4)); }},
        {"the floor changed", SK_CHANGEPROP, 513, [](Floor&, CCharaNpc&) {}, "%sはフロアの属性を変えた！",
         [](Floor& f, CCharaNpc&) {
             const CDungeon& d = *f.g.ctx().dungeon;
             // Element, season and light stay within 0..4, 0..3 and 0..2; which values come out is
             // left open.
             EXPECT_TRUE(d.element >= 0 && d.element <= 4 && d.season >= 0 && d.season <= 3 && d.light >= 0 &&
                         d.light <= 2);
         }},
        {"a rest", SK_VACATION, 257, [](Floor&, CCharaNpc& a) { a.hp = a.maxHp / 2 - 1; }, "%sは休息を取り始めた。",
         [](Floor&, CCharaNpc& a) {
             EXPECT_EQ(a.hp, a.maxHp);
             EXPECT_EQ(a.condition, COND_SLEEP);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        CCharaNpc& a = f.ally(6, 3, 0, {c.skill});
        c.setup(f, a);
        if (c.oneIn) ChanceComesUp(f.g.ctx(), c.oneIn);
        a.PhaseAction(f.g.ctx());
        EXPECT_EQ(a.actionsDone, 1);
        // The expected line takes the ally's name first and the player's second, the order each
        // format uses.
        std::string line = Text(c.line, a.name, f.p.name);
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(line)) << line;
        c.check(f, a);
    }
}

TEST(AllySkills, UpkeepSkillsSetSpeedStrikesLightAndHitPoints) {
    struct Case {
        const char* what;
        std::initializer_list<int> skills;
        std::function<void(Floor&, CCharaNpc&)> check;
    };
    const Case cases[] = {
        {"the later speed wins", {SK_HERFSPEED, SK_3SPEED}, [](Floor&, CCharaNpc& a) { EXPECT_EQ(a.speed, 3); }},
        {"half speed", {SK_HERFSPEED}, [](Floor&, CCharaNpc& a) { EXPECT_EQ(a.speed, 0); }},
        {"the later strikes win",
         {SK_2ATTACK, SK_4ATTACK},
         [](Floor&, CCharaNpc& a) { EXPECT_EQ(a.actionsPerTurn, 4); }},
        {"the later light wins",
         {SK_SUN, SK_STAR},
         [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.g.ctx().dungeon->light, 2); }},
        {"the moon", {SK_MOON}, [](Floor& f, CCharaNpc&) { EXPECT_EQ(f.g.ctx().dungeon->light, 1); }},
        {"the player's hit points copied, within 255",
         {SK_COPYHP},
         [](Floor&, CCharaNpc& a) {
             // The player's 300 is capped to 255.
             EXPECT_EQ(a.maxHp, 255);
             EXPECT_EQ(a.hp, 255);
         }},
        {"healing by itself", {SK_AUTOHEAL}, [](Floor&, CCharaNpc& a) { EXPECT_EQ(a.hp, 100 + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        f.g.put(f.p, 2, 1);
        CCharaNpc& a = f.ally(8, 5, 0, c.skills);
        // hp 100 of 200 leaves room for the one point of self-healing and shows that copying the
        // player's hit points overwrites it.
        a.hp = 100;
        a.AllyUpkeep(f.g.ctx());
        c.check(f, a);
    }
}

TEST(AllySkills, AWarpingAllyMakesARoomTileItsGoalAndWalks) {
    Floor f;
    f.g.put(f.p, 2, 1);
    CCharaNpc& a = f.ally(8, 5, 0, {SK_WARP});
    // Forces the one-in-65 chance drawn in this move.
    ChanceComesUp(f.g.ctx(), 65);
    a.AllyMove(f.g.ctx());
    int gx = static_cast<int>(a.goalX), gy = static_cast<int>(a.goalY);
    // Any floor tile of the room is allowed, x 1..9 and y 1..5; the ally walks toward it rather
    // than jumping there.
    EXPECT_TRUE(gx >= 1 && gx <= 9 && gy >= 1 && gy <= 5) << gx << "," << gy;
    // One step at most, toward it.
    EXPECT_LE(std::abs(static_cast<int>(a.x) - 8), 1);
    EXPECT_LE(std::abs(static_cast<int>(a.y) - 5), 1);
}

TEST(AllySkills, RoomSkillsFallOnTheLastMonsterOfTheRoomAndThunderOnItsNeighbours) {
    for (int skill : {SK_ROOMMAGIC, SK_THUNDER}) {
        SCOPED_TRACE(skill);
        Floor f;
        // The shield's DA_THUNDER is what keeps the player at 300 below.
        f.g.equip(kShieldDef, false, {DA_THUNDER});
        // The player at (7, 3) and the neighbour at (7, 1) both touch the target at (6, 2)
        // diagonally; the first hostile at (2, 1) touches none of them.
        f.g.put(f.p, 7, 3);
        CCharaNpc& first = f.hostile(2, 1, 3);
        CCharaNpc& neighbour = f.hostile(7, 1, 4);
        CCharaNpc& target = f.hostile(6, 2, 5, 300); // the last in slot order, not in line with the ally
        CCharaNpc& a = f.ally(4, 5, 0, {skill}, 200, 9);
        ASSERT_EQ(a.narrowSight, 0);
        a.PhaseAction(f.g.ctx());
        EXPECT_EQ(a.actionsDone, 1);
        PlayQueue(f.g);
        EXPECT_EQ(first.hp, 200);
        if (skill == SK_ROOMMAGIC) {
            // The ally's level in damage, on the target alone.
            EXPECT_EQ(target.hp, 300 - 9);
            EXPECT_EQ(neighbour.hp, 200);
        } else {
            // (variant + 1) x 15 on the target and round it; the player's ward takes all of it.
            int v = (a.variant + 1) * 15;
            EXPECT_EQ(target.hp, 300 - v);
            EXPECT_EQ(neighbour.hp, 200 - v);
            EXPECT_EQ(f.p.hp, 300);
            EXPECT_TRUE(f.g.logged(HitLine(a, f.p, 0)));
        }
    }
}
