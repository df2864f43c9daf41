/*
 * Tests the spells cast from a grimoire held in the weapon hand, then the rules for the player's
 * defeat and revival. castSpell equips the book by its definition row, sets the attack from its
 * strength, presses Shift+Z in a facing and reads the caster's queued action back from the turn
 * engine; addMonsters places monsters held by COND_STOP so their positions stay fixed, and
 * indexesHit maps the hits onto them. Two parameterized suites cover the damage shapes and the
 * wards; single tests cover pushing, draining, conditions, the rock wall, warping, map reveal,
 * healing, the collapse, book wear and use by a non-caster.
 */
#include "actors/monsters/unusual_classes.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/action_queue.h"
#include "world/map.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

// Room enough to push a monster five tiles down from the player's row.
const std::vector<std::string> kOpen = {
    "#############", //
    "#...........#", //
    "#...........#", //
    "#..@........#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#############",
};
// A pillar three tiles east of the player.
const std::vector<std::string> kPillar = {
    "#############", //
    "#...........#", //
    "#...........#", //
    "#..@..#.....#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#.....#.....#", //
    "#...........#", //
    "#############",
};
// Two rooms: the east one is out of the player's sight.
const std::vector<std::string> kTwoRooms = {
    "##############", //
    "#.....#......#", //
    "#..@..#......#", //
    "#.....#......#", //
    "##############",
};

constexpr int kWeakSpecies = 0;
constexpr int kPotLid = 2; // a plain shield to carry abilities
// Facing codes here: 0 faces east, 2 south and 4 west, as the casts from (5, 3) facing south and
// from (1, 3) toward the west wall show.
constexpr int kEast = 0;

// Row of spell n.
constexpr int spellRow(int n) { return 246 + n; }

// One HitRecord from the queued action, with its target resolved to a pointer so it can be
// compared with the monsters a test placed.
struct Hit {
    const CChara* target;
    int damage;
    std::string message;
};
// What castSpell saw: queued stays false and animation stays -1 when the turn engine holds no
// matching action for the caster.
struct Cast {
    int book = -1; // the grimoire's instance
    bool queued = false;
    int animation = -1;
    std::vector<Hit> hits;
};

// The caster fires the grimoire in her weapon hand (Shift+Z) facing east; the
// spell's action as the turn engine received it.
Cast castSpell(FieldGame& g, int row, int facing = kEast) {
    CCharaPlayer& p = g.player();
    int item = g.equip(row, true);
    // The attack comes from the book's strength and the bonus is zeroed, so every case starts from
    // the same attack whatever the player held before.
    p.attack = g.ctx().items->strengthOf(item);
    p.attackBonus = 0;
    p.facing = facing;
    g.frame({Shift, Z});
    Cast out;
    out.book = item;
    // Every action of the caster's with animKind 3 is collected; if several match, their hits are
    // appended in queue order and animation keeps the last one's kind.
    for (const QueuedAction& a : g.ctx().actionQueue) {
        if (a.actor.get(g.ctx()) != &p || a.animKind != 3) continue;
        out.queued = true;
        out.animation = a.animation ? a.animation->kind : -1;
        for (const HitRecord& h : a.hits) out.hits.push_back({h.target.get(g.ctx()), h.damage, h.message});
    }
    return out;
}

// Turns hits into indexes of the given monsters, sorted so cases may list them in any order; a
// target outside the list adds nothing, and one struck twice appears twice.
std::vector<int> indexesHit(const Cast& c, const std::vector<CCharaNpc*>& monsters) {
    std::vector<int> out;
    for (const Hit& h : c.hits)
        for (std::size_t i = 0; i < monsters.size(); ++i)
            if (h.target == monsters[i]) out.push_back(static_cast<int>(i));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<CCharaNpc*> addMonsters(FieldGame& g, const std::vector<std::pair<int, int>>& at,
                                    const std::vector<int>& allies = {}) {
    std::vector<CCharaNpc*> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
        bool ally = std::find(allies.begin(), allies.end(), static_cast<int>(i)) != allies.end();
        // Monster i goes into slot i + 3, so slots 0 to 2 stay empty.
        CCharaNpc& m = addMonster(g, static_cast<int>(i) + 3, kWeakSpecies, at[i].first, at[i].second, true, ally);
        // Stopped, so that none of them walks off before the test looks.
        m.condition = COND_STOP;
        m.conditionTurns = 9999;
        out.push_back(&m);
    }
    return out;
}

} // namespace

// A damage spell: who it reaches from (3, 3) facing east, and its base.
struct DamageCase {
    const char* label;
    int n;
    const std::vector<std::string>* rows;
    std::vector<std::pair<int, int>> monsters;
    std::vector<int> allies;
    // Sorted, as indexesHit returns them.
    std::vector<int> hit; // indexes into monsters
    // Every hit must land within [base, base + 10].
    int base;
};

class DamageSpells : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageSpells, StrikeWhoTheyReachForBasePlusUpToTen) {
    const DamageCase& c = GetParam();
    FieldGame g(PL_OMBRA, *c.rows, 1, FieldGame::Pixels::Skipped);
    std::vector<CCharaNpc*> monsters = addMonsters(g, c.monsters, c.allies);
    // The full definition name is read before the cast; the short name sits inside its brackets.
    const std::string spell = g.ctx().items->definition(spellRow(c.n)).name;
    Cast cast = castSpell(g, spellRow(c.n));
    ASSERT_TRUE(cast.queued);
    // Spell 0 animates as kind 11 and every other damage spell as 15 + n, so spell 8 shows as 23.
    EXPECT_EQ(cast.animation, c.n == 0 ? 11 : 15 + c.n);
    EXPECT_EQ(indexesHit(cast, monsters), c.hit);
    for (const Hit& h : cast.hits) {
        EXPECT_GE(h.damage, c.base);
        EXPECT_LE(h.damage, c.base + 10);
        // The name inside the brackets names the spell.
        std::string shortName = spell.substr(spell.find("「") + std::string("「").size());
        shortName = shortName.substr(0, shortName.find("」"));
        EXPECT_EQ(h.message, Format("%sを使った！\n%sは%sに\n%dポイントのダメージを与えた。", shortName.c_str(),
                                    g.player().name, h.target->name, h.damage));
    }
    // Plays the queued action out once the checks are done.
    g.settle();
}

// All cases cast from (3, 3) facing east. The lance reaches x 4 to 8, so (9, 3) is missed and the
// pillar at (6, 3) shields (7, 3); the wave covers rows 2 to 4 over x 4 to 8, missing (9, 3), (3,
// 2) beside the caster and (4, 1) two rows up; the spire strikes the eight neighbours but not (5,
// 3); rain skips the ally and the east room behind the wall at x 6.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, DamageSpells,
    ::testing::Values(
        DamageCase{"PebbleOneAhead", 0, &kOpen, {{4, 3}, {5, 3}}, {}, {0}, 5},
        DamageCase{"LanceFiveAhead", 1, &kOpen, {{4, 3}, {8, 3}, {9, 3}}, {}, {0, 1}, 45},
        DamageCase{"LanceEndsBeforeAWall", 1, &kPillar, {{5, 3}, {7, 3}}, {}, {0}, 45},
        DamageCase{"SlashOneAhead", 2, &kOpen, {{4, 3}, {3, 4}}, {}, {0}, 75},
        DamageCase{"SpireAllAround", 7, &kOpen, {{2, 2}, {4, 4}, {3, 4}, {5, 3}}, {}, {0, 1, 2}, 30},
        DamageCase{"RainOnMonstersSeen", 8, &kOpen, {{9, 8}, {10, 2}}, {1}, {0}, 20},
        DamageCase{"RainNotIntoAnotherRoom", 8, &kTwoRooms, {{5, 1}, {10, 2}}, {}, {0}, 20},
        DamageCase{
            "WaveThreeWideFiveLong", 11, &kOpen, {{4, 2}, {8, 4}, {6, 3}, {9, 3}, {3, 2}, {4, 1}}, {}, {0, 1, 2}, 40},
        DamageCase{"CrownOnMonstersSeen", 18, &kOpen, {{11, 9}}, {}, {0}, 115}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.label); });

TEST(PlayerSpells, TheDoublingWardDoublesOnlyTheFirstBlow) {
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    std::vector<CCharaNpc*> m = addMonsters(g, {{4, 3}, {5, 3}});
    g.player().ward = 5;
    Cast cast = castSpell(g, spellRow(1));
    // Two monsters in the lance's line give a first and a second blow.
    ASSERT_EQ(cast.hits.size(), 2u);
    EXPECT_EQ(cast.hits[0].target, m[0]);
    // 2 x rand(10) + 2 x 45, then rand(10) + 45.
    EXPECT_GE(cast.hits[0].damage, 90);
    EXPECT_LE(cast.hits[0].damage, 110);
    // An even total shows the whole first blow was doubled, roll included.
    EXPECT_EQ(cast.hits[0].damage % 2, 0);
    EXPECT_GE(cast.hits[1].damage, 45);
    EXPECT_LE(cast.hits[1].damage, 55);
    // The ward is spent by that first blow.
    EXPECT_EQ(g.player().ward, 0);
}

TEST(PlayerSpells, TheLogPushesSidewaysWhereThereIsRoom) {
    FieldGame g(PL_OMBRA, kPillar, 1, FieldGame::Pixels::Skipped);
    // In line: (4, 3) has room five tiles south, (5, 3) finds (5, 8) taken,
    // the pillar stops the line before (7, 3).
    std::vector<CCharaNpc*> m = addMonsters(g, {{4, 3}, {5, 3}, {5, 8}, {7, 3}});
    Cast cast = castSpell(g, spellRow(14));
    // The monster at (5, 8) is not in the line, so it is not struck; it only takes the tile that
    // (5, 3) would be pushed onto.
    EXPECT_EQ(indexesHit(cast, m), (std::vector<int>{0, 1}));
    for (const Hit& h : cast.hits) {
        EXPECT_GE(h.damage, 25);
        EXPECT_LE(h.damage, 35);
    }
    // Facing east pushes south: (4, 3) lands five tiles down at (4, 8).
    EXPECT_EQ(std::make_pair(m[0]->x, m[0]->y), std::make_pair(4.f, 8.f));
    EXPECT_EQ(std::make_pair(m[1]->x, m[1]->y), std::make_pair(5.f, 3.f));
    EXPECT_EQ(std::make_pair(m[3]->x, m[3]->y), std::make_pair(7.f, 3.f));

    // Facing south the push goes west; the outer wall there keeps the target in place.
    FieldGame h(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    h.put(h.player(), 5, 3);
    std::vector<CCharaNpc*> n = addMonsters(h, {{5, 4}, {6, 5}});
    Cast down = castSpell(h, spellRow(14), 2);
    EXPECT_EQ(indexesHit(down, n), (std::vector<int>{0}));
    // Five tiles west of (5, 4) is column 0, the outer wall, so the target stays; (6, 5) is off
    // the line and untouched.
    EXPECT_EQ(std::make_pair(n[0]->x, n[0]->y), std::make_pair(5.f, 4.f));
}

TEST(PlayerSpells, TheLeechDrainsWhatItDeals) {
    struct Case {
        int hp, maxHp;
        bool clamped;
    } cases[] = {{10, 200, false}, {195, 200, true}};
    for (const Case& c : cases) {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        addMonsters(g, {{4, 3}});
        CCharaPlayer& p = g.player();
        g.equip(kPotLid, false, {DA_HPSTOP}); // no regeneration at the turn's end
        p.maxHp = c.maxHp;
        p.hp = c.hp;
        Cast cast = castSpell(g, spellRow(15));
        ASSERT_EQ(cast.hits.size(), 1u);
        int d = cast.hits[0].damage;
        EXPECT_GE(d, 35);
        EXPECT_LE(d, 45);
        // With 10 of 200 the whole drain is added; with 195 of 200 even the smallest drain, 35,
        // would give 230, so hp stops at maxHp.
        EXPECT_EQ(p.hp, c.clamped ? c.maxHp : c.hp + d);
        EXPECT_EQ(cast.hits[0].message, Format("%sを使った！\n%sは%sに\n%dポイントのダメージを吸収した。",
                                               "毒蛭の口づけ", p.name, cast.hits[0].target->name, d));
    }
}

// A ward spell: the ward it leaves, whatever was there before, and its line.
struct WardCase {
    int n, ward;
    const char* line;
};

class WardSpells : public ::testing::TestWithParam<WardCase> {};

TEST_P(WardSpells, ReplaceTheWardInForce) {
    const WardCase& c = GetParam();
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    // The ward set first always differs from the one expected, so the check shows the old ward
    // replaced rather than kept.
    g.player().ward = c.ward == 3 ? 7 : 3;
    Cast cast = castSpell(g, spellRow(c.n));
    ASSERT_TRUE(cast.queued);
    EXPECT_EQ(cast.animation, 15 + c.n);
    // Wards strike no one.
    EXPECT_TRUE(cast.hits.empty());
    EXPECT_EQ(g.player().ward, c.ward);
    const std::string& def = g.ctx().items->definition(spellRow(c.n)).name;
    std::string shortName = def.substr(def.find("「") + std::string("「").size());
    shortName = shortName.substr(0, shortName.find("」"));
    EXPECT_TRUE(g.logged(Format("%sを使った！\n%s%s", shortName.c_str(), g.player().name, c.line))) << c.n;
}

// Spells 9 and 10 leave different wards, 3 and 4, yet log the same line.
INSTANTIATE_TEST_SUITE_P(
    EveryWard, WardSpells,
    ::testing::Values(WardCase{5, 1, "は回避率が上がった。"}, WardCase{6, 2, "は回復速度が上がった。"},
                      WardCase{9, 3, "はダメージ半減になった。"}, WardCase{10, 4, "はダメージ半減になった。"},
                      WardCase{19, 5, "は次のダメージが2倍。"}, WardCase{20, 7, "は3回までダメージ無効。"}),
    [](const ::testing::TestParamInfo<WardCase>& info) { return "Spell" + std::to_string(info.param.n); });

TEST(PlayerSpells, TheWardsActWhereThePlayerIsHit) {
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    CCharaPlayer& p = g.player();
    p.maxHp = p.hp = 100;
    castSpell(g, spellRow(20)); // three blows nullified
    g.settle();
    for (int i = 0; i < 3; ++i) p.TakeDamage(10);
    EXPECT_EQ(p.hp, 100);
    p.TakeDamage(10);
    EXPECT_EQ(p.hp, 90);
    p.ward = 3; // halved
    p.TakeDamage(11);
    // Ward 3 halves 11 to 5, rounding down, so 90 falls to 85.
    EXPECT_EQ(p.hp, 85);
}

TEST(PlayerSpells, ConditionSpells) {
    // The veil curses everyone in sight for 25 turns, allies too.
    {
        FieldGame g(PL_OMBRA, kTwoRooms, 1, FieldGame::Pixels::Skipped);
        std::vector<CCharaNpc*> m = addMonsters(g, {{5, 1}, {1, 3}, {10, 2}}, {1});
        castSpell(g, spellRow(3));
        for (int i : {0, 1}) {
            EXPECT_EQ(m[static_cast<std::size_t>(i)]->condition, COND_SPEEDDOWN) << i;
            // 25 turns, the first already counted by the upkeep that ends this turn.
            EXPECT_EQ(m[static_cast<std::size_t>(i)]->conditionTurns, 24) << i;
            EXPECT_TRUE(g.logged(
                Format("淀み水の帳を使った！\n%sはのろい状態になった。", m[static_cast<std::size_t>(i)]->name)));
        }
        EXPECT_NE(m[2]->condition, COND_SPEEDDOWN) << "out of sight";
    }
    // The lullaby puts the eight neighbours to sleep for 10 turns.
    {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        std::vector<CCharaNpc*> m = addMonsters(g, {{2, 4}, {5, 3}});
        castSpell(g, spellRow(4));
        EXPECT_EQ(m[0]->condition, COND_SLEEP);
        EXPECT_EQ(m[0]->conditionTurns, 9) << "10 turns, one gone by the turn's end";
        // (5, 3) is two tiles east of the caster at (3, 3), outside the ring of eight neighbours.
        EXPECT_NE(m[1]->condition, COND_SLEEP);
        EXPECT_TRUE(g.logged(Format("湖畔の子守唄を使った！\n%sは睡眠状態になった。", m[0]->name)));
    }
    // The moon's dash hastes the caster for 9999 turns.
    {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        castSpell(g, spellRow(16));
        EXPECT_EQ(g.player().condition, COND_SPEEDUP);
        // Unlike the monsters' counts above, the caster's 9999 reads back unreduced.
        EXPECT_EQ(g.player().conditionTurns, 9999);
        EXPECT_TRUE(g.logged(Format("静月の疾駆を使った！\n%sは加速状態になった。", g.player().name)));
    }
}

TEST(PlayerSpells, TheJadeWallRaisesARockInTheFirstFreeSlot) {
    const std::string made = "翡翠の岩壁を使った！\n目の前に障害物が出来た。";
    const std::string failed = "翡翠の岩壁を使った！\nしかし、失敗した。";
    {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        addMonster(g, 0, kWeakSpecies, 9, 8);
        Cast cast = castSpell(g, spellRow(12));
        // Spell 12 animates as kind 27, that is 15 + 12.
        EXPECT_EQ(cast.animation, 27);
        // Slot 0 holds the monster, so the rock takes slot 1, the first free one, on the tile east
        // of the caster.
        auto* rock = dynamic_cast<CCharaNpcIwa*>(g.ctx().npcs[1].get());
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(4.f, 3.f));
        EXPECT_TRUE(g.logged(made));
        g.settle();
    }
    {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        addMonster(g, 3, kWeakSpecies, 4, 3);
        castSpell(g, spellRow(12));
        EXPECT_TRUE(g.logged(failed)) << "someone stands there";
        // Slots 0 to 2 stay empty, so no rock was made anywhere.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.ctx().npcs[static_cast<std::size_t>(i)], nullptr);
    }
    {
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        g.put(g.player(), 1, 3);
        // From (1, 3) facing west, the tile ahead is the outer wall at (0, 3).
        castSpell(g, spellRow(12), 4);
        EXPECT_TRUE(g.logged(failed)) << "a wall is there";
        EXPECT_EQ(g.ctx().npcs[0], nullptr);
    }
    {
        // Every slot taken: nothing is placed and nobody is replaced.
        FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        std::vector<const CChara*> before;
        for (int i = 0; i < kNpcSlots; ++i)
            before.push_back(&addMonster(g, i, kWeakSpecies, 1 + i % 11, 5 + i / 11, false));
        castSpell(g, spellRow(12));
        EXPECT_TRUE(g.logged(failed));
        for (int i = 0; i < kNpcSlots; ++i) EXPECT_EQ(g.ctx().npcs[static_cast<std::size_t>(i)].get(), before[i]);
        EXPECT_EQ(ActorAt(g.ctx(), 4, 3), nullptr);
    }
}

TEST(PlayerSpells, TheBrookSpriteWarpsWhoStandsAhead) {
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    std::vector<CCharaNpc*> m = addMonsters(g, {{4, 3}});
    castSpell(g, spellRow(13));
    const int x = static_cast<int>(m[0]->x), y = static_cast<int>(m[0]->y);
    EXPECT_NE(std::make_pair(x, y), std::make_pair(4, 3));
    EXPECT_EQ(g.ctx().map->TileAt(x, y), TILE_ROOM);
    EXPECT_NE(std::make_pair(x, y), std::make_pair(g.px(), g.py()));
    EXPECT_TRUE(g.logged(Format("小川の精の誘いを使った！\n。%sはワープした。", m[0]->name)));
}

TEST(PlayerSpells, TheSunWheelShowsTheWholeFloorAndTheSageStoneHeals) {
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    CCharaPlayer& p = g.player();
    // Everything is marked unexplored first, so the two corners checked below can only have been
    // revealed by the cast.
    g.ctx().map->SetAllExplored(false);
    castSpell(g, spellRow(17));
    EXPECT_TRUE(g.ctx().map->Explored(0, 0));
    EXPECT_TRUE(g.ctx().map->Explored(51, 39));
    EXPECT_TRUE(g.logged(Format("日輪の照覧を使った！\n%sはマップが見えるようになった。", p.name)));
    g.settle();

    struct Case {
        int hp, want;
    } cases[] = {{10, 60}, {80, 100}};
    for (const Case& c : cases) {
        FieldGame h(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
        h.player().maxHp = 100;
        h.player().hp = c.hp;
        // Spell 21 heals 50, capped at maxHp: 10 becomes 60, while 80 stops at 100.
        castSpell(h, spellRow(21));
        EXPECT_EQ(h.player().hp, c.want);
        EXPECT_TRUE(h.logged(Format("賢者の石を使った！\n%sは回復した。", h.player().name)));
    }
}

TEST(PlayerSpells, TheCollapseStrikesEverySlotAndLeavesOneHitPoint) {
    for (int ward : {0, 5}) {
        FieldGame g(PL_OMBRA, kTwoRooms, 1, FieldGame::Pixels::Skipped);
        // Seen or not, every actor in the slots is struck.
        std::vector<CCharaNpc*> m = addMonsters(g, {{4, 2}, {10, 2}, {12, 3}});
        CCharaPlayer& p = g.player();
        p.maxHp = p.hp = 80;
        p.ward = ward;
        Cast cast = castSpell(g, spellRow(22));
        EXPECT_EQ(indexesHit(cast, m), (std::vector<int>{0, 1, 2}));
        // With ward 5 every hit of this spell is doubled to 19998, not just the first, and the
        // ward is still cleared afterwards.
        for (const Hit& h : cast.hits) EXPECT_EQ(h.damage, ward == 5 ? 19998 : 9999);
        EXPECT_EQ(p.hp, 1);
        EXPECT_EQ(p.ward, 0);
        g.settle();
        for (const auto& slot : g.ctx().npcs) EXPECT_EQ(slot, nullptr) << "every one of them falls";
    }
}

TEST(PlayerSpells, OnlyTheCasterCastsAndEveryCastWearsTheBook) {
    FieldGame g(PL_OMBRA, kOpen, 1, FieldGame::Pixels::Skipped);
    CCharaPlayer& p = g.player();
    p.maxHp = 100;
    p.hp = 10;
    Cast cast = castSpell(g, spellRow(21));
    // The book's bonus and the player's attackBonus both drop from 0 to -1 with this one cast.
    EXPECT_EQ(g.ctx().items->instance(cast.book)->bonus, -1) << "one less with every cast";
    EXPECT_EQ(p.attackBonus, -1);
    EXPECT_EQ(p.hp, 60);

    // Anyone else fires the book as a plain weapon: a bolt, no spell.
    FieldGame h(PL_TESSA, kOpen, 1, FieldGame::Pixels::Skipped);
    addMonsters(h, {{5, 3}});
    // Tessa fires the same book, yet no action with animKind 3 is queued for her and no spell line
    // is logged.
    Cast shot = castSpell(h, spellRow(21));
    EXPECT_FALSE(shot.queued);
    EXPECT_FALSE(h.logged("賢者の石を使った！"));
}

TEST(PlayerDefeat, TwoLifeHerbsReviveOnlyWithTheEverlastingAbility) {
    constexpr int kLifeHerb = 412, kSpentHerb = 400;
    FieldGame g(PL_TESSA, kOpen, 1, FieldGame::Pixels::Skipped);
    CCharaPlayer& p = g.player();
    g.equip(kPotLid, false, {DA_EVERLIFE2});
    int first = g.giveItem(kLifeHerb), second = g.giveItem(kLifeHerb);
    p.hp = 0;
    // The last argument allows revival; with 0 the player falls and homeCountdown starts at 360.
    p.OnDeath(g.ctx(), ActorRef::cause(1), 1);
    EXPECT_EQ(p.homeCountdown, 0);
    EXPECT_EQ(p.hp, p.maxHp);
    EXPECT_EQ(g.ctx().items->defOf(p.inventory[static_cast<std::size_t>(first)]), kLifeHerb);
    // With the ability, only the later herb is spent and the earlier one stays whole.
    EXPECT_EQ(g.ctx().items->defOf(p.inventory[static_cast<std::size_t>(second)]), kSpentHerb) << "the last one";
    EXPECT_TRUE(g.logged(Format("%sは力尽きたが、\n永寿草で復活した！", p.name)));

    // Revival not allowed: the fall.
    p.hp = 0;
    p.OnDeath(g.ctx(), ActorRef::cause(1), 0);
    EXPECT_EQ(p.homeCountdown, 360);
}

TEST(PlayerDefeat, TheCursedDollLeavesEveryoneConfusedAtOneHitPoint) {
    constexpr int kCursedDoll = 371;
    FieldGame g(PL_TESSA, kOpen, 1, FieldGame::Pixels::Skipped);
    std::vector<CCharaNpc*> m = addMonsters(g, {{6, 6}, {9, 2}});
    g.giveItem(kCursedDoll);
    CCharaPlayer& p = g.player();
    p.hp = 0;
    // A carried cursed doll revives the player at 1 hp instead of letting her fall.
    p.OnDeath(g.ctx(), ActorRef::cause(1), 1);
    EXPECT_EQ(p.hp, 1);
    EXPECT_TRUE(g.logged(Format("%sは力尽きたが、\nスペルの効果で復活した！", p.name)));
    for (CCharaNpc* n : m) {
        EXPECT_EQ(n->condition, COND_CHAOS);
        // Every placed monster is left confused at 1 hp.
        EXPECT_EQ(n->GetHp(), 1);
    }
}

TEST(PlayerDefeat, MaximumHitPointsNeverFallBelowOne) {
    FieldGame g(PL_TESSA, kOpen, 1, FieldGame::Pixels::Skipped);
    CCharaPlayer& p = g.player();
    // SetMaxHp clamps both 0 and negative values to 1.
    p.SetMaxHp(0);
    EXPECT_EQ(p.maxHp, 1);
    p.SetMaxHp(-40);
    EXPECT_EQ(p.maxHp, 1);
    // Five level-downs from that floor keep both maxHp and hp at 1.
    for (int i = 0; i < 5; ++i) p.LevelDown();
    EXPECT_EQ(p.maxHp, 1);
    EXPECT_EQ(p.hp, 1);
}
