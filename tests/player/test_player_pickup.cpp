/*
 * Checks what happens when the player steps onto, dashes onto or reaches for items in a small
 * walled room, driving the FieldGame harness one frame of input at a time. Each test puts items on
 * the floor or into the inventory, plays a frame, often lets the game settle, then reads the
 * inventory, the floor, money, story flags, the game mode and the message log. The last test shows
 * that an empty inventory or the seal condition keeps the item menu shut.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The @ puts the player at (1, 1), so a single Right step lands on (2, 1), where the tests drop
// their items.
const std::vector<std::string> kRoom = {
    "########", //
    "#@.....#", //
    "#......#", //
    "########",
};
constexpr int kWoodenSword = 0, kMoney = 600, kHerb = 400;

} // namespace

TEST(PlayerPickUp, SteppingOnAnItemPicksItUpAndRunsItsTutorialOnce) {
    FieldGame g(PL_TESSA, kRoom);
    int sword = g.dropItem(kWoodenSword, 2, 1);
    g.frame({Right});
    g.settle();
    EXPECT_EQ(g.player().inventory[0], sword);
    EXPECT_EQ(g.ctx().items->floorItemAt(2, 1), -1);
    EXPECT_EQ(g.ctx().storyFlags[4], 1);
    EXPECT_TRUE(g.logged("を拾った。"));
}

TEST(PlayerPickUp, AFullInventoryLeavesTheItemWhereItLies) {
    FieldGame g(PL_TESSA, kRoom);
    // Every slot is filled, so the sword has nowhere to go and must stay on the floor.
    for (int i = 0; i < CCharaPlayer::kInventorySlots; ++i) g.giveItem(kHerb);
    g.dropItem(kWoodenSword, 2, 1);
    g.frame({Right});
    g.settle();
    EXPECT_GE(g.ctx().items->floorItemAt(2, 1), 0);
    EXPECT_TRUE(g.logged("持ち物がいっぱいで持てない。\n"));
    EXPECT_TRUE(g.logged("の上に乗った。"));
}

TEST(PlayerPickUp, MoneyIsAddedWithItsBonusEvenWithAFullInventory) {
    FieldGame g(PL_TESSA, kRoom);
    for (int i = 0; i < CCharaPlayer::kInventorySlots; ++i) g.giveItem(kHerb);
    int coins = g.dropItem(kMoney, 2, 1);
    g.ctx().items->instance(coins)->bonus = -127;
    g.frame({Right});
    g.settle();
    EXPECT_EQ(g.player().money, 873);
    EXPECT_EQ(g.ctx().items->floorItemAt(2, 1), -1);
}

TEST(PlayerPickUp, DashingOntoAnItemOnlyStandsOnIt) {
    FieldGame g(PL_TESSA, kRoom);
    g.dropItem(kWoodenSword, 2, 1);
    // X with Right dashes, and the dash stops on the item's tile at x 2 instead of picking the
    // item up.
    g.frame({X, Right});
    EXPECT_EQ(g.px(), 2);
    EXPECT_EQ(g.player().running, 0);
    EXPECT_EQ(g.player().runPause, 19);
    g.frame();
    EXPECT_TRUE(g.logged("の上に乗った。"));
    EXPECT_GE(g.ctx().items->floorItemAt(2, 1), 0);
    EXPECT_EQ(g.player().inventory[0], -1);
    // Diagonal-only input waits out the pause; a straight step does not.
    g.frame({Down, Right});
    EXPECT_EQ(g.py(), 1);
}

TEST(PlayerPickUp, TheMenuOpensWithItemsAndExplainsWithout) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame({V});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_TRUE(g.logged("アイテムを持っていない。"));
    g.giveItem(kHerb);
    g.frame();
    g.frame({V});
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
    // X closes it again.
    g.frame();
    g.frame({X});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    // Sealed, the menu stays shut.
    g.player().SetCondition(COND_SEAL, 100);
    g.frame();
    g.frame({V});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_TRUE(g.logged("メニューが開けない！"));
}
