/*
 * Exercises the item actions on a FieldGame room: eating, drinking, rods, grimoires, throwing,
 * putting down, exchanging, equipping, photographs, refusal of bad slots, the thrown item's
 * animation and list-name formatting. Most tests reach an action through dispatch with a DISPOSE_
 * code after setting the menu's page and row, as use does; the others call UseItem, ThrowItem,
 * PutDownItem or ExchangeItem with an inventory slot. Each action passes a turn, and its upkeep
 * may give back a hit point, so several checks allow a point or two of slack. Foods and Herbs are
 * value-parameterised, giving one named test per table row.
 */
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/text_painter.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string>& kRoom = kMiddleRoom7x5;

constexpr int kFirstRoomRow = 0; // the monster table's first species, a weak one
constexpr int kHidarugami = 32;  // the hungry spirit a thrown food fells at once

// Uses the item in the slot as the menu's use command does.
void use(FieldGame& g, int slot) {
    // Slot 13, for example, becomes page 1, row 3: ten rows to a page.
    g.ctx().itemMenu->page = slot / 10;
    g.ctx().itemMenu->row = slot % 10;
    dispatch(g.ctx(), DISPOSE_USEITEM);
}

} // namespace

// Each food row with the stomach it meets: fullness and maximum afterwards, and the line it writes.
struct FoodCase {
    // season is written to the dungeon before eating; fullness and maxFullness are the stomach
    // before the meal.
    int row, season, fullness, maxFullness;
    int wantFullness, wantMax;
    const char* line;
};

class Foods : public ::testing::TestWithParam<FoodCase> {};

TEST_P(Foods, FillOrGrowTheStomach) {
    const FoodCase& c = GetParam();
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    // Only row 102 is run under two seasons: 30 rises to 100 in season 0, but only to 80 in season
    // 1.
    g.ctx().dungeon->season = c.season;
    p.maxFullness = c.maxFullness;
    p.fullness = c.fullness;
    int slot = g.giveItem(c.row);
    use(g, slot);
    EXPECT_EQ(p.fullness, c.wantFullness);
    EXPECT_EQ(p.maxFullness, c.wantMax);
    EXPECT_TRUE(g.logged(c.line));
    EXPECT_EQ(p.carriedCount(), 0) << "a food is eaten up";
}

// Row 100 adds 25 below the maximum (40 to 65) and raises the maximum by 1 when full; other rows
// fill the stomach up, or raise a full maximum by 2, 3 or 5.
INSTANTIATE_TEST_SUITE_P(EveryRow, Foods,
                         ::testing::Values(FoodCase{100, 0, 40, 100, 65, 100, "少しお腹が満たされた。"},
                                           FoodCase{100, 0, 100, 100, 101, 101, "最大満腹度が1上がった。"},
                                           FoodCase{101, 0, 90, 100, 100, 100, "お腹がいっぱいになった。"},
                                           FoodCase{102, 0, 30, 100, 100, 100, "お腹がいっぱいになった。"},
                                           FoodCase{102, 1, 30, 100, 80, 100, "少しお腹が満たされた。"},
                                           FoodCase{103, 1, 0, 100, 100, 100, "お腹がいっぱいになった。"},
                                           FoodCase{104, 0, 100, 100, 102, 102, "最大満腹度が2上がった。"},
                                           FoodCase{105, 3, 10, 100, 100, 100, "お腹がいっぱいになった。"},
                                           FoodCase{106, 0, 100, 100, 103, 103, "最大満腹度が3上がった。"},
                                           FoodCase{107, 0, 40, 100, 100, 100, "お腹がいっぱいになった。"},
                                           FoodCase{107, 0, 100, 100, 105, 105, "最大満腹度が5上がった。"}),
                         [](const ::testing::TestParamInfo<FoodCase>& info) {
                             const FoodCase& c = info.param;
                             // Names such as Row102Season1At30 must be unique, so no two cases may
                             // share row, season and fullness; the two row-107 cases differ only
                             // in fullness.
                             return "Row" + std::to_string(c.row) + "Season" + std::to_string(c.season) + "At" +
                                    std::to_string(c.fullness);
                         });

TEST(ItemUse, TheBadFoodFillsALittleAndHarms) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.fullness = 50;
    use(g, g.giveItem(108));
    // Fills the stomach just as row 100 does, from 50 to 75.
    EXPECT_EQ(p.fullness, 75);
    EXPECT_TRUE(g.logged("少しお腹が満たされたが、"));
}

// A herb with a plain effect on the player, besides the 5 fullness every herb gives.
struct HerbCase {
    int row;
    int wantCondition;
    const char* line;
};

class Herbs : public ::testing::TestWithParam<HerbCase> {};

TEST_P(Herbs, ActOnWhoeverDrinksThem) {
    const HerbCase& c = GetParam();
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.fullness = 50;
    // A condition is set first so that rows which keep it, clear it or replace it can be told
    // apart: row 400 keeps COND_POWERDOWN, while row 401 clears it to COND_NONE.
    p.SetCondition(COND_POWERDOWN, 50);
    // The herb is unidentified before drinking, so the reveal line logged afterwards joins the
    // name shown before with the row's own name.
    g.ctx().items->definition(c.row).known = 0;
    int herb = p.inventory[static_cast<std::size_t>(g.giveItem(c.row))];
    const std::string shownBefore = g.ctx().items->displayName(herb);
    use(g, 0);
    // 50 plus the 5 that every herb gives.
    EXPECT_EQ(p.fullness, 55);
    EXPECT_EQ(p.condition, c.wantCondition);
    EXPECT_TRUE(g.logged(c.line)) << c.line;
    // Drunk once, the kind is known and its own name shows.
    EXPECT_TRUE(g.ctx().items->definition(c.row).known);
    EXPECT_TRUE(g.logged(shownBefore + "は" + g.ctx().items->definition(c.row).name + "だった。"));
}

INSTANTIATE_TEST_SUITE_P(Conditions, Herbs,
                         ::testing::Values(HerbCase{400, COND_POWERDOWN, "何も起こらなかった。"},
                                           HerbCase{401, COND_NONE, "全ての状態異常を回復した。"},
                                           HerbCase{402, COND_CHAOS, "混乱状態になった。"},
                                           HerbCase{406, COND_SPEEDUP, "速く動けるようになった。"},
                                           HerbCase{418, COND_POISON, "は毒状態になった。"}),
                         [](const ::testing::TestParamInfo<HerbCase>& info) {
                             return "Row" + std::to_string(info.param.row);
                         });

TEST(ItemUse, HerbsOnTheStatistics) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.maxFullness = 100;
    p.fullness = 50;
    // Row 407 raises the maximum from 100 to 110; row 408 lowers it back to 100 and pulls the
    // fullness of 110 down with it.
    use(g, g.giveItem(407));
    EXPECT_EQ(p.maxFullness, 110);
    p.fullness = 110;
    use(g, g.giveItem(408));
    EXPECT_EQ(p.maxFullness, 100);
    EXPECT_EQ(p.fullness, 100) << "fullness is kept within the lower maximum";
    p.spirit = 50;
    // Rows 411 and 420 move spirit by 25 in each direction: from 50 to 75, then back to 50.
    use(g, g.giveItem(411));
    EXPECT_EQ(p.spirit, 75);
    use(g, g.giveItem(420));
    EXPECT_EQ(p.spirit, 50);
    p.maxHp = 40;
    p.hp = 40;
    // The first row-409 herb, at full health, raises 40 to 41; the second, at 5 hit points, heals
    // about 30; row 414 from 5 restores the full 41 that the first use set.
    use(g, g.giveItem(409));
    EXPECT_EQ(p.maxHp, 41) << "at full health the healing herb raises the maximum";
    EXPECT_EQ(p.hp, 41);
    p.hp = 5;
    use(g, g.giveItem(409));
    EXPECT_NEAR(p.hp, 35, 1); // the turn's upkeep may give back a point
    p.hp = 5;
    use(g, g.giveItem(414));
    EXPECT_EQ(p.hp, 41);
    g.ctx().turn->turnCount = 200;
    use(g, g.giveItem(419));
    EXPECT_TRUE(g.logged("あと1000ターンで不思議な力が働く。"));
}

TEST(ItemUse, CalyxTakesNoMedicine) {
    FieldGame g(PL_CALYX, kRoom);
    CCharaPlayer& p = g.player();
    p.fullness = 50;
    // Calyx still gains the 5 fullness, but the herb's effect is replaced by the refusal line.
    use(g, g.giveItem(402));
    EXPECT_EQ(p.fullness, 55);
    EXPECT_EQ(p.condition, COND_NONE) << "the confusing herb does nothing";
    EXPECT_TRUE(g.logged("しかしカリクスには一切の薬は効かない。"));
}

TEST(ItemUse, LosingEveryLevelLeavesOneHitPointOfMaximum) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    // Four level-ups, then row 417 takes the player back to level 1 with a maximum of 1; five uses
    // of row 416 then leave that maximum at 1.
    for (int i = 0; i < 4; ++i) p.LevelUp();
    use(g, g.giveItem(417));
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.maxHp, 1);
    for (int i = 0; i < 5; ++i) use(g, g.giveItem(416));
    EXPECT_EQ(p.maxHp, 1) << "the maximum never falls below one";
}

TEST(ItemUse, RodsSpendChargesAndAreNotIdentifiedByUse) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    CCharaNpc& m = addMonster(g, 3, kFirstRoomRow, g.px() + 3, g.py());
    // 100 extra hit points keep the monster alive through both charged uses.
    int hp = m.GetHp() + 100;
    m.SetMaxHp(hp);
    m.SetHp(hp);
    // The second argument is the rod's bonus, which it spends as charges: 2 falls to 1 after the
    // first use and to 0 after the second.
    int slot = g.giveItem(202, 2);
    int rod = p.inventory[static_cast<std::size_t>(slot)];
    // Left unidentified to show that using a rod does not identify it.
    g.ctx().items->definition(202).known = 0;
    use(g, slot);
    int lost = hp - m.GetHp();
    // A turn passes with the use, and its upkeep may give back one point.
    EXPECT_GE(lost, 24);
    EXPECT_LE(lost, 35);
    EXPECT_EQ(g.ctx().items->instance(rod)->bonus, 1);
    EXPECT_FALSE(g.ctx().items->definition(202).known);
    EXPECT_EQ(p.inventory[static_cast<std::size_t>(slot)], rod) << "the rod stays";
    g.settle();
    use(g, slot);
    g.settle();
    EXPECT_EQ(g.ctx().items->instance(rod)->bonus, 0);
    // An empty rod is only waved: the use line and nothing more.
    use(g, slot);
    // With bonus 0 the last logged line is the wave line alone: the player's name, the rod's shown
    // name and the verb.
    EXPECT_EQ(std::string(g.ctx().message->queue.back().text),
              std::string(p.name) + "は" + g.ctx().items->displayName(rod) + "を振った。");
}

TEST(ItemUse, AnAllyThatSendsBoltsBackTurnsTheRodOnThePlayer) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    p.maxHp = p.hp = 100;
    // The ally stands two tiles along +x, the line that facing 0 fires along, as the rod test
    // shows with its monster at px + 3.
    CCharaNpc& ally = addMonster(g, 0, kFirstRoomRow, g.px() + 2, g.py(), true, true);
    ally.skills[SK_REFLECTROD] = 1;
    int allyHp = ally.GetHp();
    use(g, g.giveItem(202, 3));
    EXPECT_LE(p.hp, 76); // 25 to 35 damage, and a point of upkeep at most
    EXPECT_GE(p.hp, 65);
    EXPECT_EQ(ally.GetHp(), allyHp);
}

TEST(ItemUse, AGrimoireAboveThePlayersLevelIsLost) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int slot = g.giveItem(308); // asks for level 15
    use(g, slot);
    EXPECT_TRUE(g.logged("しかし要求レベルが足りない。"));
    // A grimoire refused for level is used up all the same.
    EXPECT_EQ(p.carriedCount(), 0);
}

TEST(ItemUse, GrimoiresOfTheFloor) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    for (int i = 0; i < 20; ++i) p.LevelUp();
    g.ctx().dungeon->floorNumber = 1;
    use(g, g.giveItem(306));
    EXPECT_TRUE(g.logged("しかし、何も起こらなかった。"));
    CDungeon& d = *g.ctx().dungeon;
    // Row 309 resets element, season and light, set here to 4, 3 and 2, all to 0.
    d.element = 4, d.season = 3, d.light = 2;
    use(g, g.giveItem(309));
    EXPECT_EQ(d.element, 0);
    EXPECT_EQ(d.season, 0);
    EXPECT_EQ(d.light, 0);
    CCharaNpc& a = addMonster(g, 3, kFirstRoomRow, g.px() + 1, g.py());
    CCharaNpc& b = addMonster(g, 4, kFirstRoomRow, g.px() - 2, g.py() + 1);
    // 60 extra hit points keep both monsters alive; row 320 takes 50 from each, from the one
    // beside the player and from the one two columns away and a row down.
    int ha = a.GetHp() + 60, hb = b.GetHp() + 60;
    a.SetMaxHp(ha), a.SetHp(ha), b.SetMaxHp(hb), b.SetHp(hb);
    use(g, g.giveItem(320));
    EXPECT_NEAR(a.GetHp(), ha - 50, 1); // the turn's upkeep may give back a point
    EXPECT_NEAR(b.GetHp(), hb - 50, 1);
    use(g, g.giveItem(314));
    // Row 314 seals the player and the adjacent monster.
    EXPECT_EQ(p.condition, COND_SEAL);
    EXPECT_EQ(a.condition, COND_SEAL);
}

TEST(Throwing, WhatTheItemDoesToTheMonsterItHits) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    CCharaNpc& m = addMonster(g, 3, kFirstRoomRow, g.px() + 2, g.py());
    int hp = 100;
    m.SetMaxHp(hp), m.SetHp(hp);
    ThrowItem(g.ctx(), g.giveItem(8));  // a sword of base 12
    EXPECT_NEAR(m.GetHp(), hp - 12, 1); // the turn's upkeep may give back a point
    EXPECT_TRUE(g.logged("12ポイントのダメージを与えた。"));
    g.settle();
    // A weed has no thrown effect: one to three points.
    int before = m.GetHp();
    ThrowItem(g.ctx(), g.giveItem(400));
    int lost = before - m.GetHp();
    EXPECT_GE(lost, 0);
    EXPECT_LE(lost, 3);
    EXPECT_EQ(p.carriedCount(), 0) << "what hits is used up";
}

TEST(Throwing, AFoodFellsTheHungrySpirit) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().facing = 0;
    CCharaNpc& m = addMonster(g, 3, kHidarugami, g.px() + 1, g.py());
    m.SetMaxHp(300), m.SetHp(300);
    ThrowItem(g.ctx(), g.giveItem(100));
    // A food hits the hungry spirit for 255, leaving 45 of its 300.
    EXPECT_NEAR(m.GetHp(), 300 - 255, 2); // and up to two points of the turn's upkeep
}

TEST(Throwing, WithNobodyInTheWayTheItemLandsShortOfTheWall) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    int slot = g.giveItem(400);
    int herb = p.inventory[static_cast<std::size_t>(slot)];
    ThrowItem(g.ctx(), slot);
    // With nothing in the way, the herb lands on column 7 of the player's row.
    int record = g.ctx().items->floorItemAt(7, g.py());
    ASSERT_GE(record, 0);
    EXPECT_EQ(g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance, herb);
    EXPECT_TRUE(g.logged("は地面に落ちた。"));
}

TEST(PuttingDown, OnTheTileOrTheNearestThatTakesIt) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int first = p.inventory[static_cast<std::size_t>(g.giveItem(400))];
    int second = p.inventory[static_cast<std::size_t>(g.giveItem(401))];
    // Both puts use slot 0: once the first item leaves, the second moves up into slot 0.
    PutDownItem(g.ctx(), 0);
    EXPECT_EQ(g.ctx().items->floorItems[static_cast<std::size_t>(g.ctx().items->floorItemAt(g.px(), g.py()))].instance,
              first);
    PutDownItem(g.ctx(), 0);
    // The tile underfoot is taken: the first ring, direction 0 (east).
    int record = g.ctx().items->floorItemAt(g.px() + 1, g.py());
    ASSERT_GE(record, 0);
    EXPECT_EQ(g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance, second);
    EXPECT_EQ(p.carriedCount(), 0);
    EXPECT_TRUE(g.logged("を足元に置いた。"));
}

TEST(PuttingDown, ExchangeSwapsTheSlotWithTheItemUnderfoot) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int carried = p.inventory[static_cast<std::size_t>(g.giveItem(400))];
    int lying = g.dropItem(100, g.px(), g.py());
    // The carried herb and the food underfoot swap places.
    ExchangeItem(g.ctx(), 0);
    EXPECT_EQ(p.inventory[0], lying);
    EXPECT_EQ(p.underfootItem(g.ctx()), carried);
}

TEST(Equipping, TheHandsTakeAndGiveBack) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int sword = g.giveItem(8);
    // Using the slot equips the sword in the weapon hand, and a second use takes it off; attack
    // follows the sword's base of 12.
    use(g, sword);
    EXPECT_EQ(p.weaponSlot, sword);
    EXPECT_EQ(p.attack, 12);
    EXPECT_TRUE(g.logged("を装備した。"));
    use(g, sword);
    EXPECT_EQ(p.weaponSlot, -1);
    EXPECT_EQ(p.attack, 0);
    EXPECT_TRUE(g.logged("装備を外した。"));
    // The off hand takes any item; its base counts as defence.
    int herb = g.giveItem(400);
    // The off-hand command reads its slot from page 0 and this row.
    g.ctx().itemMenu->page = 0, g.ctx().itemMenu->row = herb;
    dispatch(g.ctx(), DISPOSE_LHAND);
    EXPECT_EQ(p.shieldSlot, herb);
    EXPECT_EQ(p.defence, g.ctx().items->definition(400).base);
}

TEST(Equipping, AWeaponUnderfootCannotBeUsedWhereItLies) {
    FieldGame g(PL_TESSA, kRoom);
    g.dropItem(8, g.px(), g.py());
    UseItem(g.ctx(), CCharaPlayer::kUnderfoot, true);
    EXPECT_TRUE(g.logged("地面に置いてあるままでは出来ない。"));
    EXPECT_EQ(g.player().weaponSlot, -1);
}

TEST(Equipping, LindeChoosesAHandForAWeapon) {
    FieldGame g(PL_LINDE, kRoom);
    g.ctx().characterIndex = PL_LINDE;
    g.giveItem(8);
    g.ctx().mode = MODE_ITEMMENU;
    use(g, 0);
    // Using the weapon opens a two-way choice of hand instead of equipping it at once.
    ASSERT_TRUE(g.ctx().choice->active);
    EXPECT_STREQ(g.ctx().choice->texts[0].data(), "右手");
    EXPECT_STREQ(g.ctx().choice->texts[1].data(), "左手");
}

TEST(Photos, APhotographTakesTheWeakenedMonsterOffTheFloor) {
    FieldGame g(PL_BRENNA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    g.ctx().dungeon->floorNumber = 7;
    CCharaNpc& m = addMonster(g, 3, kFirstRoomRow, g.px() + 1, g.py());
    // Weakens the monster to one point below half its maximum.
    m.SetHp(m.GetMaxHp() / 2 - 1);
    int slot = g.giveItem(500);
    UseItem(g.ctx(), slot, true);
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
    int record = g.ctx().items->floorItemAt(g.px() + 1, g.py());
    ASSERT_GE(record, 0);
    int photo = g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance;
    const ItemInstance* it = g.ctx().items->instance(photo);
    EXPECT_EQ(it->def, 500);
    // The photo's bonus records floor 7 and its first place records the species row; the monster's
    // slot is emptied, and the photo lies where the monster stood.
    EXPECT_EQ(it->bonus, 7);
    EXPECT_EQ(it->slotValues[0], kFirstRoomRow);
    EXPECT_EQ(p.carriedCount(), 0) << "the film is used";
    EXPECT_EQ(g.ctx().storyFlags[9], 1);

    // Picked up and released, the monster comes back as an ally beside the player.
    g.ctx().items->liftFromFloor(record);
    // Lifting the record and writing the photo into slot 0 puts it in hand without a pickup
    // action.
    p.inventory[0] = photo;
    UseItem(g.ctx(), 0, true);
    ASSERT_NE(g.ctx().npcs[0], nullptr);
    EXPECT_TRUE(g.ctx().npcs[0]->isAlly);
    EXPECT_EQ(p.carriedCount(), 0);
}

TEST(Photos, APhotoOfNoSpeciesIsNotReleased) {
    FieldGame g(PL_TESSA, kRoom);
    int slot = g.giveItem(500);
    // Species row 300 is written into the photo's first place: using it releases nothing, and the
    // photo stays.
    g.ctx().items->instance(g.player().inventory[static_cast<std::size_t>(slot)])->slotValues[0] = 300;
    UseItem(g.ctx(), slot, true);
    EXPECT_EQ(g.player().carriedCount(), 1) << "the photo stays";
    for (const auto& npc : g.ctx().npcs) EXPECT_EQ(npc, nullptr);
}

TEST(ItemUse, BadSlotsAndGoneItemsAreRefused) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int turn = g.ctx().turn->turnCount;
    // None of these slots names a carried item, and each one is tried with every action.
    for (int slot : {-5, 19, 20, 21, 9999}) {
        UseItem(g.ctx(), slot, true);
        ThrowItem(g.ctx(), slot);
        PutDownItem(g.ctx(), slot);
        ExchangeItem(g.ctx(), slot);
    }
    int slot = g.giveItem(400);
    // Freeing the instance leaves slot 0 holding an index to nothing.
    g.ctx().items->freeInstance(p.inventory[static_cast<std::size_t>(slot)]);
    UseItem(g.ctx(), slot, true);
    // No action was counted and the turn did not advance.
    EXPECT_EQ(p.actionsDone, 0);
    EXPECT_EQ(g.ctx().turn->turnCount, turn);
}

TEST(Throwing, TheItemFliesWithItsIconUntilItArrives) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().facing = 0;
    CCharaNpc& m = addMonster(g, 3, kFirstRoomRow, g.px() + 2, g.py(), false);
    m.SetMaxHp(100), m.SetHp(100);
    ThrowItem(g.ctx(), g.giveItem(400));
    int waited = 0;
    while (!g.ctx().effect && waited++ < 100) g.frame();
    ASSERT_TRUE(g.ctx().effect) << "the flight starts once the throw has played";
    EXPECT_EQ(g.ctx().effect->kind, 13);
    EXPECT_EQ(g.ctx().effect->iconIndex, ITEM_HERB);
    // At 8 pixels a frame it is drawn at 0, 8, ... short of the monster (48
    // pixels a tile away), arrives at the next draw and is gone after it.
    int distance = 48 * (static_cast<int>(m.x) - g.px());
    ASSERT_GT(distance, 0);
    int frames = 0;
    while (g.ctx().effect && frames < 100) g.frame(), ++frames;
    // The monster is two tiles away, 96 pixels: drawn at 0 through 88 over 12 frames, plus one
    // more frame for arrival, makes 13.
    EXPECT_EQ(frames, distance / 8 + 1);
}

TEST(Photos, AFloorWithNoRoomForThePhotoKeepsItsMonster) {
    // Every tile the photo could lie on already holds an item.
    FieldGame g(PL_BRENNA, {"#####", "#@..#", "#####"});
    g.player().facing = 0;
    CCharaNpc& m = addMonster(g, 3, kFirstRoomRow, 2, 1);
    m.SetHp(1);
    // The player's tile, the monster's tile and the last floor tile each hold a herb.
    g.dropItem(400, 1, 1), g.dropItem(400, 2, 1), g.dropItem(400, 3, 1);
    UseItem(g.ctx(), g.giveItem(500), true);
    // The monster keeps its slot, and the film is spent all the same.
    EXPECT_EQ(g.ctx().npcs[3].get(), &m);
    EXPECT_TRUE(g.logged("撮影できなかった。"));
    EXPECT_EQ(g.player().carriedCount(), 0) << "the film is used all the same";
}

TEST(ItemUse, ACursorOffTheListNamesNothing) {
    FieldGame g(PL_TESSA, kRoom);
    g.giveItem(100);
    // Page 7, row 3 is slot 73, far past the inventory.
    g.ctx().itemMenu->page = 7, g.ctx().itemMenu->row = 3;
    for (int code : {DISPOSE_USEITEM, DISPOSE_RHAND, DISPOSE_LHAND, DISPOSE_THROW, DISPOSE_PUT, DISPOSE_SHOOT,
                     DISPOSE_CHANGE, DISPOSE_OUT, DISPOSE_OPEN, DISPOSE_CLOSE, DISPOSE_INSERT}) {
        // Reset before each code, so every command starts from the same off-list cursor.
        g.ctx().itemMenu->page = 7, g.ctx().itemMenu->row = 3;
        dispatch(g.ctx(), code);
    }
    EXPECT_EQ(g.player().carriedCount(), 1);
    EXPECT_EQ(g.ctx().turn->turnCount, 0);
}

TEST(ItemNames, KindsWithoutAPlusShowNoneInTheListName) {
    FieldGame g(PL_TESSA, kRoom);
    CItem& items = *g.ctx().items;
    int herb = items.createItem(400, CItem::kRandomBonus, false, false);
    ASSERT_EQ(items.instance(herb)->bonus, CItem::kRandomBonus) << "the stored value stays";
    // A herb's stored -127 is not shown as a bonus, while a weapon's -3 is.
    EXPECT_EQ(items.listName(herb).find("-127"), std::string::npos);
    int sword = items.createItem(8, 0, false, false);
    items.setBonus(sword, -3);
    EXPECT_NE(items.listName(sword).find("-3"), std::string::npos);
}

TEST(ItemMenu, TheExplanationOfAWeaponWithEightLongAbilitiesFits) {
    FieldGame g(PL_TESSA, kRoom);
    CItem& items = *g.ctx().items;
    int slot = g.giveItem(13);
    int weapon = g.player().inventory[static_cast<std::size_t>(slot)];
    // Every place is filled with the ability whose short name has the most bytes, counting codes
    // from 1.
    items.instance(weapon)->extraSlot = 1;
    int longest = 1;
    for (int code = 1; code < CItem::kAbilities; ++code)
        if (std::strlen(items.ability(code).shortName) > std::strlen(items.ability(longest).shortName)) longest = code;
    for (int& v : items.instance(weapon)->slotValues) v = longest;
    g.ctx().mode = MODE_ITEMMENU;
    g.ctx().itemMenu->reset();
    g.ctx().itemMenu->explaining = true;
    // A few frames let the explanation view draw.
    g.frames(3);
    // The wrapped text must stay within 4 × 40 + 3 = 163 bytes.
    EXPECT_LE(wrapText20(items.listName(weapon)).size(), 4u * 40u + 3u);
}
