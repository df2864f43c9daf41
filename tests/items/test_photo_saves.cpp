// A photo's monster keeps what it holds over a save and a reload: the file
// keeps the item itself, and loading makes it anew.
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "persist/save_files.h"
#include "persist/saves.h"
#include "shell/game_context.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kFilm = 500, kWoodenSword = 0, kFirstRow = 0;
// Byte offsets in the plain save image: inventory records start at kInventory and are kRecord
// bytes each, and the box's first record starts at kStorage.
constexpr std::size_t kInventory = 288, kStorage = 2'048, kRecord = 64;
// Slot value k of a record takes four bytes, and the first starts three bytes into the record; for
// example, the record at 288 with k = 2 gives 288 + 3 + 8 = 299.
std::size_t slotOf(std::size_t rec, int k) { return rec + 3 + 4 * static_cast<std::size_t>(k); }

// Counts the live instances of one definition over every instance slot, so a test can see that a
// load freed the old held items and made no extra copy.
int instancesOf(GameContext& ctx, int def) {
    int n = 0;
    for (int i = 0; i < CItem::kInstances; ++i) {
        const ItemInstance* it = ctx.items->instance(i);
        if (it && it->inUse && it->def == def) ++n;
    }
    return n;
}

} // namespace

TEST(PhotoSaves, TheHeldItemComesBackAsAnItemOfItsRowAndNoDuplicate) {
    GameWithSaves g;
    CItem& items = *g.ctx().items;
    int slot = g.game.giveItem(kFilm);
    int photo = g.game.player().inventory[static_cast<std::size_t>(slot)];
    // The second argument becomes the instance's plus value, which is read back below as
    // sword->bonus == 2.
    int held = items.createItem(kWoodenSword, 2, false, false);
    ItemInstance& it = *items.instance(photo);
    it.bonus = 6;
    // Species, experience past two bytes, the sword +2, an idle making counter.
    it.slotValues[0] = kFirstRow, it.slotValues[1] = 70'000, it.slotValues[2] = held, it.slotValues[3] = 65'536;
    // The same photo stored in the box's first record, holding its own sword.
    int storedHeld = items.createItem(kWoodenSword, 4, false, false);
    // Copying the instance copies its slot values too, so the next line must point the stored
    // photo at its own sword instead of sharing the inventory photo's sword.
    items.storage[0] = it;
    items.storage[0].slotValues[2] = storedHeld;
    ASSERT_TRUE(SaveGame(g.ctx()));

    // In the file: the sword as 0x8000 + its plus value, then its row + 1;
    // 70,000 and 65,536 kept as 0xFFFF.
    std::vector<uint8_t> plain = g.plainSave();
    // Offset of the photo's inventory record; slot 0 gives 288.
    std::size_t rec = kInventory + kRecord * static_cast<std::size_t>(slot);
    EXPECT_EQ(bigEndian(plain, slotOf(rec, 1), 4), 0xFFFF0000u);
    EXPECT_EQ(bigEndian(plain, slotOf(rec, 2), 4), 0x80020001u);
    EXPECT_EQ(bigEndian(plain, slotOf(rec, 3), 4), 0xFFFF0000u);
    // The box record starts at kStorage itself, and the sword +4 of row 0 packs as 0x8004 over
    // 0x0001.
    EXPECT_EQ(bigEndian(plain, slotOf(kStorage, 2), 4), 0x80040001u);

    // Loading makes new swords from the packed values, so their indices need not match the ones
    // from before the save.
    ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    EXPECT_EQ(instancesOf(g.ctx(), kWoodenSword), 2) << "one sword for each photo, the old ones freed";
    int loaded = g.game.player().inventory[0];
    const ItemInstance& back = *items.instance(loaded);
    ASSERT_EQ(back.def, kFilm);
    EXPECT_EQ(back.bonus, 6);
    // The experience of 70,000 was capped when saved, so it comes back as 65,535.
    EXPECT_EQ(back.slotValues[1], 65'535);
    EXPECT_EQ(back.slotValues[3], 65'536) << "an idle counter stays idle";
    const ItemInstance* sword = items.instance(back.slotValues[2]);
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(sword->inUse);
    EXPECT_EQ(sword->def, kWoodenSword);
    EXPECT_EQ(sword->bonus, 2);
    const ItemInstance* storedSword = items.instance(items.storage[0].slotValues[2]);
    ASSERT_NE(storedSword, nullptr);
    EXPECT_EQ(storedSword->bonus, 4);
    // Each photo gets its own new sword, so no two photos share one instance.
    EXPECT_NE(items.storage[0].slotValues[2], back.slotValues[2]);

    // Released, the monster holds that sword.
    int swordIndex = back.slotValues[2];
    // Releasing the photo in slot 0 puts the ally in NPC slot 0, and the sword passes to it
    // without a copy, so the count below stays at two.
    UseItem(g.ctx(), 0, true);
    auto* ally = dynamic_cast<CCharaNpc*>(g.ctx().npcs[0].get());
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->heldItem, swordIndex);
    EXPECT_EQ(ally->makeCounter, 65'536);
    EXPECT_EQ(instancesOf(g.ctx(), kWoodenSword), 2);
}

TEST(PhotoSaves, AnOlderFilesInstanceIndexNamesNothing) {
    GameWithSaves g;
    int slot = g.game.giveItem(kFilm);
    g.ctx().items->instance(g.game.player().inventory[static_cast<std::size_t>(slot)])->slotValues[0] = kFirstRow;
    ASSERT_TRUE(SaveGame(g.ctx()));
    std::vector<uint8_t> plain = g.plainSave();
    std::size_t rec = kInventory + kRecord * static_cast<std::size_t>(slot);
    // As files kept it before: an index in the first two bytes, zeros after.
    for (unsigned index : {3u, 0x8001u}) {
        // 3 << 16 puts a bare index in the upper half. 0x8001 << 16 sets the mark but leaves the
        // lower row half at zero. Both must load as no item (-1).
        putBigEndian(plain, slotOf(rec, 2), index << 16, 4);
        // The edited image is scrambled and written back as the score file each time through, so
        // every LoadGame reads that case's bytes.
        writeFile(g.file(kScoreFile), scrambled(plain, kSaveImage));
        ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
        EXPECT_EQ(g.ctx().items->instance(g.game.player().inventory[0])->slotValues[2], -1) << index;
    }
    // A marked value naming a row the item table lacks: nothing either.
    putBigEndian(plain, slotOf(rec, 2), 0x800003E9u, 4);
    writeFile(g.file(kScoreFile), scrambled(plain, kSaveImage));
    ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    EXPECT_EQ(g.ctx().items->instance(g.game.player().inventory[0])->slotValues[2], -1);
}

TEST(PhotoSaves, ASuspendedRunKeepsTheHeldItemToo) {
    GameWithSaves g;
    CItem& items = *g.ctx().items;
    int slot = g.game.giveItem(kFilm);
    ItemInstance& it = *items.instance(g.game.player().inventory[static_cast<std::size_t>(slot)]);
    it.slotValues[0] = kFirstRow, it.slotValues[2] = items.createItem(kWoodenSword, 3, false, false);
    ASSERT_TRUE(SaveContinue(g.ctx()));
    // The continue file uses its own scramble image, so it is unscrambled with kContinueImage and
    // not kSaveImage.
    std::vector<uint8_t> plain = unscrambled(readFile(g.file(kContinueFile)), kContinueImage);
    std::size_t rec = kInventory + kRecord * static_cast<std::size_t>(slot);
    // The sword +3 of row 0 packs as 0x8003 in the upper half and 0x0001 in the lower half, the
    // same as in the save file.
    EXPECT_EQ(bigEndian(plain, slotOf(rec, 2), 4), 0x80030001u);

    ASSERT_TRUE(ResumeFromContinue(g.ctx()));
    const ItemInstance& back = *items.instance(g.game.player().inventory[0]);
    ASSERT_EQ(back.def, kFilm);
    const ItemInstance* sword = items.instance(back.slotValues[2]);
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(sword->inUse);
    EXPECT_EQ(sword->def, kWoodenSword);
    EXPECT_EQ(sword->bonus, 3);
    // Resuming frees the old sword and makes one new one, so exactly one sword exists afterwards.
    EXPECT_EQ(instancesOf(g.ctx(), kWoodenSword), 1);
}
