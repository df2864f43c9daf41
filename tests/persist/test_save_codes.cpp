// The action codes of the stored files, in the real game: the storage room
// lays out what is stored and keeps what is left on its tiles, a save and a
// suspend say when they could not be written, and resuming or giving up a
// suspended run forgets its file.
//
// This file is compiled with the game's CP932 execution charset.

#include "actors/player.h"
#include "items/item_store.h"
#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "support/floor_change.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Item definition rows for giveItem, createItem and defOf. kSuspendToken is the item that
// DISPOSE_BREAK uses up, as the suspend test checks.
constexpr int kWoodenSword = 0, kPotLid = 2, kSweetDrink = 100, kBox = 121, kSuspendToken = 317;

// Counts the item instance records not marked in use, and gives 0 when every record is taken. The
// tests compare this count before and after repeated visits to show that no records are kept or
// lost.
int freeInstances(const CItem& items) {
    int n = 0;
    for (const ItemInstance& i : items.instances) n += i.inUse ? 0 : 1;
    return n;
}

// Each test gets a fresh GameWithSaves whose folder receives the stored files. The accessors only
// shorten the way to the context, the item store and the player.
struct SaveCodes : ::testing::Test {
    GameWithSaves g;
    GameContext& ctx() { return g.ctx(); }
    CItem& items() { return *g.ctx().items; }
    CCharaPlayer& player() { return g.game.player(); }
    // Gives the definition row of the item lying on a tile. It gives -1 when floorItemAt returns a
    // negative record, so an empty tile can be asserted like a filled one.
    int defAt(int x, int y) {
        int record = items().floorItemAt(x, y);
        return record < 0 ? -1 : items().defOf(items().floorItems[static_cast<std::size_t>(record)].instance);
    }
    // Stored files go to a folder that does not exist: every write fails.
    void breakTheDisk() { SetSaveFolder((g.folder.path() / "gone" / "deeper").string()); }
};

// The storage slots are filled directly before entering. The checks tie slots to tiles: slot 0 to
// (31, 18), slot 17 to (32, 19), and the empty slot 2 to (33, 18). Leaving is expected to write
// what lies on each tile back into its slot.
TEST_F(SaveCodes, TheStorageRoomShowsWhatIsStoredAndKeepsWhatIsLeftOnItsTiles) {
    ItemInstance drink{};
    drink.inUse = 1, drink.def = kSweetDrink;
    items().storage[0] = drink;
    ItemInstance box{};
    box.inUse = 1, box.def = kBox;
    // The inner drink is its own instance, created in the item store. The box holds only its index
    // in slotValues[0], so that instance must still be in use after the visit.
    box.slotValues[0] = items().createItem(kSweetDrink, 0, false, false);
    items().storage[17] = box; // tile (32, 19)

    dispatch(ctx(), kEnterStorage);
    finishFloorChange(ctx());
    EXPECT_EQ(defAt(31, 18), kSweetDrink);
    EXPECT_EQ(defAt(32, 19), kBox);
    EXPECT_EQ(defAt(33, 18), -1);

    // The drink is taken along, a lid is put down on another tile.
    int taken = items().floorItemAt(31, 18);
    // The instance is put into the first carried slot before its floor record is lifted. Leaving
    // then finds (31, 18) empty and clears storage[0], while the player keeps the drink.
    player().inventory[0] = items().floorItems[static_cast<std::size_t>(taken)].instance;
    items().liftFromFloor(taken);
    // The lid goes on the tile of storage slot 2, which was empty before the visit, so it must
    // turn up in storage[2] after leaving.
    g.game.dropItem(kPotLid, 33, 18);

    dispatch(ctx(), kLeaveStorage);
    finishFloorChange(ctx());
    EXPECT_FALSE(items().storage[0].inUse);
    EXPECT_TRUE(items().storage[2].inUse);
    EXPECT_EQ(items().storage[2].def, kPotLid);
    ASSERT_TRUE(items().storage[17].inUse);
    const ItemInstance* inside = items().instance(items().storage[17].slotValues[0]);
    ASSERT_TRUE(inside && inside->inUse) << "the stored box still holds its item";
    EXPECT_EQ(inside->def, kSweetDrink);
    EXPECT_EQ(items().defOf(player().inventory[0]), kSweetDrink);

    // Going in and out again and again changes nothing and uses up no item records.
    int free = freeInstances(items());
    // Each visit lays everything out and gathers it back. The free count taken before the loop
    // must still hold afterwards, and the lid and the box's drink must keep their places.
    for (int visit = 0; visit < 5; ++visit) {
        dispatch(ctx(), kEnterStorage);
        finishFloorChange(ctx());
        dispatch(ctx(), kLeaveStorage);
        finishFloorChange(ctx());
    }
    EXPECT_EQ(freeInstances(items()), free);
    EXPECT_EQ(items().storage[2].def, kPotLid);
    EXPECT_EQ(items().defOf(items().storage[17].slotValues[0]), kSweetDrink);
}

TEST_F(SaveCodes, ASaveSaysWhetherItWasWritten) {
    // With the folder gone, DISPOSE_SAVE must log only the failure line and not the success line.
    breakTheDisk();
    dispatch(ctx(), DISPOSE_SAVE);
    EXPECT_TRUE(g.game.logged("セーブできませんでした。"));
    EXPECT_FALSE(g.game.logged("セーブ完了"));

    SetSaveFolder(g.folder.path().string());
    dispatch(ctx(), DISPOSE_SAVE);
    EXPECT_TRUE(g.game.logged("セーブ完了"));
    // Once the folder is back, the same code writes a score file of 128,001 bytes, the size the
    // layout test also expects.
    EXPECT_EQ(readFile(g.file(kScoreFile)).size(), 128'001u);
}

TEST_F(SaveCodes, ASuspendUsesTheTokenOnlyOnceTheRunIsInItsFile) {
    dispatch(ctx(), kEnterEast);
    finishFloorChange(ctx());
    CCharaPlayer& p = player();
    p.dropEverything(ctx());
    g.game.giveItem(kSweetDrink);
    int tokenSlot = g.game.giveItem(kSuspendToken);
    int token = p.inventory[static_cast<std::size_t>(tokenSlot)];
    // The slots are drink 0, token 1, sword 2 and a second token 3. When the token in slot 1 is
    // used up, the later items move up one place. That is why inventory[1] then holds the sword,
    // inventory[2] holds the second token and weaponSlot goes from 2 to 1.
    p.weaponSlot = g.game.giveItem(kWoodenSword);
    g.game.giveItem(kSuspendToken);
    const auto carried = p.inventory;

    breakTheDisk();
    // The failed suspend must leave the run exactly as it was: still in the field, the same
    // inventory, the weapon still in slot 2 and the token still in use.
    dispatch(ctx(), DISPOSE_BREAK);
    EXPECT_EQ(ctx().mode, MODE_FIELD) << "the run goes on";
    EXPECT_EQ(player().inventory, carried);
    EXPECT_EQ(player().weaponSlot, 2);
    EXPECT_TRUE(items().instance(token)->inUse);
    EXPECT_TRUE(g.game.logged("セーブできませんでした。"));

    SetSaveFolder(g.folder.path().string());
    dispatch(ctx(), DISPOSE_BREAK);
    EXPECT_EQ(ctx().mode, MODE_TITLE);
    EXPECT_FALSE(items().instance(token)->inUse) << "the first token is used up";
    EXPECT_EQ(items().defOf(player().inventory[1]), kWoodenSword);
    EXPECT_EQ(items().defOf(player().inventory[2]), kSuspendToken) << "only the first";
    EXPECT_EQ(player().weaponSlot, 1);
    // The continue file is read after unscrambling with kContinueImage. Offset 288 + 64 is the
    // second carried record, and byte 125,021 is the weapon slot field that the layout test also
    // checks.
    std::vector<uint8_t> b = unscrambled(readFile(g.file(kContinueFile)), kContinueImage);
    ASSERT_EQ(b.size(), 256'001u);
    EXPECT_EQ(bigEndian(b, 288 + 64, 2), unsigned{kWoodenSword}) << "the file holds the run without the token";
    EXPECT_EQ(b[125'021], 1) << "and the weapon in its new slot";
}

// Each code runs from MODE_TITLE after a fresh SaveContinue. Each must delete continue.dat and put
// the game in the field.
TEST_F(SaveCodes, ResumingOrGivingUpForgetsTheSuspendedRun) {
    dispatch(ctx(), kEnterEast);
    finishFloorChange(ctx());
    ASSERT_TRUE(SaveContinue(ctx()));
    ctx().mode = MODE_TITLE;
    dispatch(ctx(), DISPOSE_CONTINUE);
    EXPECT_FALSE(std::filesystem::exists(g.file(kContinueFile)));
    EXPECT_EQ(ctx().mode, MODE_FIELD);

    g.game.giveItem(kSweetDrink);
    ASSERT_TRUE(SaveContinue(ctx()));
    ctx().mode = MODE_TITLE;
    dispatch(ctx(), DISPOSE_RESTART);
    finishFloorChange(ctx());
    EXPECT_FALSE(std::filesystem::exists(g.file(kContinueFile)));
    EXPECT_EQ(ctx().mode, MODE_FIELD);
    // Giving up also empties the inventory and lands on the floor checked by name.
    EXPECT_EQ(player().carriedCount(), 0) << "giving up costs what was carried";
    EXPECT_EQ(std::string(ctx().dungeon->dungeonName), "人間の里");
}

} // namespace
