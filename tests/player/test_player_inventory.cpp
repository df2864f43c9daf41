/*
 * Tests a player's inventory and limits through the FieldGame harness, each test building its own
 * game in a small walled room. giveItem and equip add items, and the tests then check how removing
 * slots and sorting move the weapon and shield indices with their items. They also check clamps on
 * bonuses and statistics, how unpaid shop stock is counted and cleared, and how items are
 * scattered or all dropped.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The player stands at column 2, row 2, so all eight neighbours are floor; the scatter test counts
// items on those cells.
const std::vector<std::string> kRoom = {
    "#####", //
    "#...#", //
    "#.@.#", //
    "#...#", //
    "#####",
};
constexpr int kSword = 1, kShield = 2, kHerb = 400, kFood = 100;

} // namespace

// The inventory starts as herb 0, sword 1, shield 2. Removing slot 0 moves the weapon to 0 and the
// shield to 1. Removing slot 0 again takes the sword, so the weapon index becomes -1, attack drops
// to 0, the shield moves to 0 and slot 1 empties to -1.
TEST(PlayerInventory, RemovingASlotClosesTheGapAndFollowsTheHands) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    g.giveItem(kHerb);
    g.equip(kSword, true);
    g.equip(kShield, false);
    g.frame(); // the player step sets the hand values
    EXPECT_GT(p.attack, 0);
    p.removeSlot(g.ctx(), 0);
    EXPECT_EQ(p.weaponSlot, 0);
    EXPECT_EQ(p.shieldSlot, 1);
    EXPECT_EQ(p.carriedCount(), 2);
    p.removeSlot(g.ctx(), 0);
    EXPECT_EQ(p.weaponSlot, -1);
    EXPECT_EQ(p.attack, 0);
    EXPECT_EQ(p.shieldSlot, 0);
    EXPECT_EQ(p.inventory[1], -1);
}

// The sword and shield come first, followed by food before herb, and the hand indices follow their
// items.
TEST(PlayerInventory, SortingOrdersByRowAndKeepsTheHands) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    g.giveItem(kHerb);
    g.giveItem(kFood);
    int sword = g.equip(kSword, true);
    int shield = g.equip(kShield, false);
    p.sortInventory(g.ctx());
    EXPECT_EQ(p.inventory[0], sword);
    EXPECT_EQ(p.inventory[1], shield);
    EXPECT_EQ(p.weaponSlot, 0);
    EXPECT_EQ(p.shieldSlot, 1);
    EXPECT_EQ(g.ctx().items->defOf(p.inventory[2]), kFood);
    EXPECT_EQ(g.ctx().items->defOf(p.inventory[3]), kHerb);
}

// An attack bonus caps at 99 and, going down, stops at minus the sword's strength.
TEST(PlayerInventory, BonusesAndStatisticsStayWithinTheirLimits) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.adjustAttackBonus(g.ctx(), 5); // nothing in hand: nothing happens
    EXPECT_EQ(p.attackBonus, 0);
    int sword = g.equip(kSword, true);
    p.adjustAttackBonus(g.ctx(), 200);
    EXPECT_EQ(g.ctx().items->instance(sword)->bonus, 99);
    p.adjustAttackBonus(g.ctx(), -500);
    EXPECT_EQ(g.ctx().items->instance(sword)->bonus, -g.ctx().items->strengthOf(sword));

    // Each case pairs a setter with the field it writes: money is held in 0 to 999,999, fullness
    // in 0 to 100, maximum fullness at most 200, and spirit in 1 to 100.
    struct Case {
        void (CCharaPlayer::*set)(int);
        int CCharaPlayer::*field;
        int value, expected;
    } cases[] = {
        {&CCharaPlayer::addMoney, &CCharaPlayer::money, 2'000'000, 999'999},
        {&CCharaPlayer::addMoney, &CCharaPlayer::money, -3'000'000, 0},
        {&CCharaPlayer::setFullness, &CCharaPlayer::fullness, 150, 100},
        {&CCharaPlayer::setFullness, &CCharaPlayer::fullness, -4, 0},
        {&CCharaPlayer::setMaxFullness, &CCharaPlayer::maxFullness, 250, 200},
        {&CCharaPlayer::setSpirit, &CCharaPlayer::spirit, 0, 1},
        {&CCharaPlayer::setSpirit, &CCharaPlayer::spirit, 120, 100},
    };
    for (const Case& c : cases) {
        (p.*c.set)(c.value);
        EXPECT_EQ(p.*c.field, c.expected) << c.value;
    }
}

// Carried shop stock adds its price to the owed total: 30 plus the herb's price. Leaving the shop
// state clears that total along with the thief and inShop flags.
TEST(PlayerInventory, ShopStockCountsAsOwedUntilTheFloorChanges) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int herb = p.inventory[g.giveItem(kHerb)];
    g.ctx().items->instance(herb)->shopStock = 1;
    p.unpaidTotal = 30;
    EXPECT_EQ(p.unpaidTotalNow(g.ctx()), 30 + g.ctx().items->priceOf(herb));
    p.thief = p.inShop = 1;
    p.leaveShopState(g.ctx());
    EXPECT_EQ(p.unpaidTotalNow(g.ctx()), 0);
    EXPECT_EQ(p.thief, 0);
    EXPECT_EQ(p.inShop, 0);
}

// Scattering 2 of 3 herbs leaves 1 in the pack and puts exactly 2 on neighbouring cells. Dropping
// everything then empties the pack, clears the weapon index and frees the last herb's instance.
TEST(PlayerInventory, ScatteringDropsItemsAroundAndDroppingEverythingFreesThem) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    for (int i = 0; i < 3; ++i) g.giveItem(kHerb);
    p.scatter(g.ctx(), 2, true);
    EXPECT_EQ(p.carriedCount(), 1);
    int onFloor = 0;
    for (int d = 0; d < 8; ++d) onFloor += g.ctx().items->floorItemAt(2 + kDirX[d], 2 + kDirY[d]) >= 0;
    EXPECT_EQ(onFloor, 2);
    int last = p.inventory[0];
    g.equip(kSword, true);
    p.dropEverything(g.ctx());
    EXPECT_EQ(p.carriedCount(), 0);
    EXPECT_EQ(p.weaponSlot, -1);
    EXPECT_EQ(g.ctx().items->instance(last)->inUse, 0);
}
