// Every spawn id makes the monster of its table row: the species, the variant, the
// statistics, what it is born with, and the exceptions for the shop's people.
#include "actors/npc.h"
#include "actors/npc_marlow.h"
#include "support/field_game.h"
#include "support/monsters.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

// A small floor walled in by '#' that each test here hands to FieldGame; the spawns only need a
// game context, and no test depends on the layout.
const std::vector<std::string> kRoom = {
    "############", "#@.........#", "#..........#", "#..........#", "############",
};

} // namespace

TEST(Species, EverySpawnIdMakesTheMonsterOfItsRow) {
    FieldGame g(PL_TESSA, kRoom);
    // Spawn ids run from 0 to 223 inclusive. The loop after this one shows that -1, 224 and 300
    // give null.
    for (int id = 0; id <= 223; ++id) {
        std::unique_ptr<CCharaNpc> m = CreateSpeciesMonster(g.ctx(), id, false, 1, 0);
        if (id == 109) {
            EXPECT_EQ(m, nullptr) << "spawn id 109 makes nobody";
            continue;
        }
        ASSERT_NE(m, nullptr) << id;
        // Ids and table rows match except at four ids. Id 109 makes nobody, 110 reads row 109 and
        // 111 reads row 110. Id 108 falls through both ternaries as 108 and is then moved to row
        // 111.
        int record = id == 110 ? 109 : id == 111 ? 110 : id;
        if (id == 108) record = 111;
        EXPECT_EQ(m->Record(), record) << id;
        EXPECT_STREQ(m->name, g.ctx().monsters.record(record).name) << id;
        // A hostile spawn at level 1 carries its row's base hit points, attack and experience
        // unscaled.
        EXPECT_EQ(m->GetHp(), g.ctx().monsters.record(record).hpBase) << id;
        EXPECT_EQ(m->attack, g.ctx().monsters.record(record).attackBase) << id;
        EXPECT_EQ(m->expValue, g.ctx().monsters.record(record).expBase) << id;
        // Every spawn is marked PL_ENEMY and holds no item (-1), because the loop passes false for
        // the ally flag.
        EXPECT_EQ(m->plCode, PL_ENEMY);
        EXPECT_EQ(m->heldItem, -1);
        // A sheet holds every variant's three frames in each of the four facing rows.
        EXPECT_EQ(static_cast<int>(m->frames.size()), (m->maxVariant + 1) * 12) << id;
    }
    for (int id : {-1, 224, 300}) EXPECT_EQ(CreateSpeciesMonster(g.ctx(), id, false, 1, 0), nullptr) << id;
}

TEST(Species, BlocksAndTheirClasses) {
    // Gives, for one spawn id, the class name it must build, its own variant and the highest
    // variant of its species.
    struct Case {
        int id;
        const char* className;
        int variant, maxVariant;
    } cases[] = {
        {0, "CCharaNpcTutinoko", 0, 2}, {2, "CCharaNpcTutinoko", 2, 2}, {74, "CCharaNpcFox", 5, 5},
        {123, "CCharaNpcBit", 2, 4},    {108, "CCharaNpcMarlow", 0, 0}, {110, "CCharaNpcFerrin", 1, 1},
        {111, "CCharaNpcJusta", 0, 0},  {168, "CCharaNpcTessa", 0, 0},  {223, "CCharaNpcVexa", 0, 0},
        {86, "CCharaNpcTaosi", 2, 2},
    };
    FieldGame g(PL_TESSA, kRoom);
    for (const Case& k : cases) {
        std::unique_ptr<CCharaNpc> m = CreateSpeciesMonster(g.ctx(), k.id, false, 1, 0);
        ASSERT_NE(m, nullptr) << k.id;
        EXPECT_STREQ(m->species.className, k.className) << k.id;
        EXPECT_EQ(m->variant, k.variant) << k.id;
        EXPECT_EQ(m->maxVariant, k.maxVariant) << k.id;
        // For a hostile spawn the level equals the variant: id 74 is variant 5, so its level is 5.
        // Id 108 is the exception and stands at level 200.
        EXPECT_EQ(m->GetLevel(), k.id == 108 ? 200 : k.variant) << "a hostile monster's level is its variant";
    }
    // Asking for id 108 as a level-5 ally still builds a CCharaNpcMarlow, and the next line shows
    // isAlly stays false.
    EXPECT_NE(dynamic_cast<CCharaNpcMarlow*>(CreateSpeciesMonster(g.ctx(), 108, true, 5, 0).get()), nullptr)
        << "the shopkeeper is never an ally";
    EXPECT_FALSE(CreateSpeciesMonster(g.ctx(), 108, true, 5, 0)->isAlly);
}

TEST(Species, WhatTheyAreBornWith) {
    FieldGame g(PL_TESSA, kRoom);
    // Builds a hostile spawn at level 1 with no ally experience, so each call starts a fresh
    // monster and draws from the context's random stream again.
    auto make = [&](int id) { return CreateSpeciesMonster(g.ctx(), id, false, 1, 0); };
    EXPECT_EQ(make(84)->visible, 0) << "the ghosts are invisible";
    EXPECT_EQ(make(0)->visible, 1);
    for (int id : {39, 54, 99}) EXPECT_EQ(make(id)->burning, 1) << id;
    EXPECT_EQ(make(0)->burning, 0);
    EXPECT_FALSE(make(57)->Regenerates()) << "a rock does not heal";
    EXPECT_TRUE(make(27)->Evasive());
    // The guards, the judge and the shopkeeper never start dormant; the others half of the time.
    for (int i = 0; i < 20; ++i)
        for (int id : {108, 110, 111}) EXPECT_EQ(make(id)->condition, 0) << id;
    int dormant = 0;
    // There are 400 spawns with a dormant chance of one in two, so about 200 are expected. The 150
    // to 250 band leaves room for chance without letting a skewed draw pass.
    for (int i = 0; i < 400; ++i) dormant += make(0)->condition == COND_DORMANT;
    EXPECT_GT(dormant, 150);
    EXPECT_LT(dormant, 250);
    // With DA_ALLSLEEP equipped, the half chance is overridden: every spawn starts dormant, with
    // 9999 condition turns.
    g.equip(1, false, {DA_ALLSLEEP});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(make(0)->condition, COND_DORMANT);
    EXPECT_EQ(make(0)->conditionTurns, 9999);
}

TEST(Species, ConstructionDrawsTheSleepThenTheFacing) {
    FieldGame g(PL_TESSA, kRoom);
    // Copying the generator before the spawn lets the test replay its draws in order. rand(1) == 0
    // decides dormancy first, then rand(7) gives the facing. Swapping the two draws would pair
    // each value with the wrong field.
    Random twin = g.ctx().rng;
    std::unique_ptr<CCharaNpc> m = CreateSpeciesMonster(g.ctx(), 3, false, 1, 0);
    bool dormant = twin.rand(1) == 0;
    EXPECT_EQ(m->condition, dormant ? COND_DORMANT : 0);
    EXPECT_EQ(m->facing, twin.rand(7));
    // The copy and the real stream give the same next value only if construction drew exactly
    // those two numbers and nothing more.
    EXPECT_EQ(g.ctx().rng.next(), twin.next());
}

TEST(Species, AnAllyGrowsWithItsLevelAndKnowsTheSkillsOfItsLevel) {
    FieldGame g(PL_TESSA, kRoom);
    const MonsterRecord& rec = g.ctx().monsters.record(4);
    // Builds species 4 as an ally at level 10 with 3 ally experience. Its statistics are then
    // derived from the row's growth figures instead of the base ones.
    std::unique_ptr<CCharaNpc> m = CreateSpeciesMonster(g.ctx(), 4, true, 10, 3);
    EXPECT_TRUE(m->isAlly);
    EXPECT_EQ(m->GetLevel(), 10);
    EXPECT_EQ(m->allyExp, 3);
    // Worked example, taking each growth figure as 50. Max HP is 10 × (350 / 100) + 15 = 50.
    // Attack is 10 × (100 / 100) + 5 = 15. Defence is 10 × (15 / 100) + 5 = 6.5, which int
    // truncates to 6.
    EXPECT_EQ(m->GetMaxHp(), static_cast<int>(10 * (rec.growthHp * 7 / 100.0) + 15));
    EXPECT_EQ(m->attack, static_cast<int>(10 * (rec.growthAttack * 2 / 100.0) + 5));
    EXPECT_EQ(m->defence, static_cast<int>(10 * (rec.growthDefence * 0.3 / 100) + 10 * 0.5));
    // An ally is worth no experience and has speed 1, whatever its row gives a hostile monster.
    EXPECT_EQ(m->expValue, 0);
    EXPECT_EQ(m->speed, 1);
    // Skills are set when the monster is placed, not when it is built. A row's skill is on only if
    // its skillValue is at most 10, the ally's level here. Slots with a negative code are skipped.
    m->PlaceOnFloor(g.ctx());
    for (int k = 0; k < 4; ++k) {
        if (rec.skillCode[k] < 0) continue;
        EXPECT_EQ(m->skills[rec.skillCode[k]], rec.skillValue[k] <= 10 ? 1 : 0) << k;
    }
    // A hostile monster keeps no skills at all.
    std::unique_ptr<CCharaNpc> h = CreateSpeciesMonster(g.ctx(), 4, false, 1, 0);
    // Setting SK_AVOID by hand before placement shows that PlaceOnFloor clears a hostile monster's
    // skills, not just that it never sets them.
    h->skills[SK_AVOID] = 1;
    h->PlaceOnFloor(g.ctx());
    EXPECT_EQ(h->skills[SK_AVOID], 0);
}
