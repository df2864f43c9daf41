// The save and the suspended run written by the real game into real files,
// their bytes checked at the offsets the files are defined with, and read
// back into a game whose state was changed in between.
//
// This file is compiled with the game's CP932 execution charset.

#include "actors/player.h"
#include "items/item_store.h"
#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/floor_change.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Definition rows used to build the saved items.
constexpr int kWoodenSword = 0, kPotLid = 2, kSweetDrink = 100, kBox = 121;
// Herb rows whose known flag and player-given name the suspend test writes and reads back.
constexpr int kBitterHerb = 417, kOtherHerb = 418;

// Offsets of the save image.
constexpr std::size_t kFlags = 16, kCharacter = 271, kInventory = 288, kStorage = 2'048, kStatistics = 20'000,
                      kRanking = 22'000, kRecord = 64, kRow = 512;

// Gives the offset of the k-th four-byte slot value in a 64-byte item record: two bytes of row,
// one byte of plus value, then the slots from byte 3. For example, slot 2 of the first carried
// record is at 288 + 3 + 8 = 299.
std::size_t slotOf(std::size_t record, int k) { return record + 3 + 4 * static_cast<std::size_t>(k); }

struct SaveLayout : ::testing::Test {
    GameWithSaves g;
    CItem& items() { return *g.ctx().items; }
    CCharaPlayer& player() { return g.game.player(); }
    // Gives the instance index held in a carried slot. An empty slot gives -1, as the load test
    // expects for slot 2.
    int carried(int slot) { return player().inventory[static_cast<std::size_t>(slot)]; }

    // A save worth reading: flags, character, a sword with abilities, a box
    // holding two items, a stored shield and a stored box, statistics and a ranking row.
    void furnish() {
        GameContext& ctx = g.ctx();
        // Flag 3 gets a value wider than one byte, and flag 255 gets a value other than the
        // character. This lets the checks show the truncation and that the character takes the
        // place of flag 255.
        ctx.storyFlags[3] = 300;
        ctx.storyFlags[254] = 7;
        ctx.storyFlags[255] = 9;
        ctx.characterIndex = PL_ORLA;
        ctx.playSeconds = 300;
        ctx.adventures = 2;
        ctx.deaths = 3;
        ctx.totalAttacks = 70'000;
        ctx.totalTurns = 1;
        // giveItem returns the carried slot, and carried turns that slot into an instance index.
        // The same SPRING20 ability is inserted twice to show that a duplicate keeps its own slot.
        int sword = carried(g.game.giveItem(kWoodenSword, 2));
        items().insertAbility(sword, AA_SPRING20);
        items().insertAbility(sword, AA_SPRING20);
        items().insertAbility(sword, AA_SUMMER20);
        int box = carried(g.game.giveItem(kBox));
        // The drink and the second sword are linked only through the box's slotValues, so they are
        // written packed inside the box record. The second sword is read back with extraSlot 1 and
        // written as the low byte 1 of its slot value.
        int drink = items().createItem(kSweetDrink, 0, false, false);
        int sword2 = items().createItem(kWoodenSword, 3, false, true);
        items().instance(box)->slotValues[0] = drink;
        items().instance(box)->slotValues[1] = sword2;
        // Storage slot 5 is reset before filling. It gets a negative plus value and a raw slot
        // value of 224, which the image holds as 224 << 16.
        ItemInstance& stored = items().storage[5];
        stored = ItemInstance{};
        stored.inUse = 1;
        stored.def = kPotLid;
        stored.bonus = -1;
        stored.slotValues[0] = 224;
        // The row is put at category 1, position 0. The layout test finds it at kRanking + 10 *
        // kRow, the eleventh row of the ranking area.
        RankingEntry row = CRanking::defaultEntry(1);
        row.score = 1234;
        row.character = PL_LINDE;
        std::strcpy(row.endText, "無事に帰還する");
        row.level = 12;
        row.maxHp = 300;
        ctx.ranking->put(1, 0, row);
    }
};

// The Part's edge cases, checked on the bytes of a real save.
TEST_F(SaveLayout, TheSaveHoldsEachValueAtItsPlace) {
    furnish();
    ASSERT_TRUE(SaveGame(g.ctx()));
    std::vector<uint8_t> file = readFile(g.file("score.dat"));
    // The file is 128,001 bytes and ends in a zero byte. It opens with a seven-byte magic that
    // includes its NUL, followed by '2' at byte 7. Offsets are read only after unscrambled
    // reverses the image with kSaveImage.
    ASSERT_EQ(file.size(), 128'001u);
    EXPECT_EQ(file[128'000], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 7), std::string("vesksv\0", 7));
    EXPECT_EQ(file[7], '2');
    std::vector<uint8_t> b = unscrambled(file, kSaveImage);

    // Each entry gives a value's offset in the unscrambled image, its width in bytes and its
    // expected big-endian value, so one loop checks them all and names any that fail. For example,
    // play seconds 300 is 0x0000012C in the four bytes at kStatistics. A plus value of -1 is the
    // single byte 0xFF.
    struct Field {
        const char* what;
        std::size_t at;
        int width;
        unsigned value;
    } fields[] = {
        {"a flag above 255 keeps its low 8 bits", kFlags + 3, 1, 300 & 0xff},
        {"flag 254", kFlags + 254, 1, 7},
        {"the character wins over flag 255", kCharacter, 1, PL_ORLA},
        {"play seconds, big-endian", kStatistics, 4, 0x0000012C},
        {"adventures", kStatistics + 4, 4, 2},
        {"deaths", kStatistics + 8, 4, 3},
        {"attacks", kStatistics + 12, 4, 70'000},
        {"turns", kStatistics + 16, 4, 1},
        {"the sword's row", kInventory, 2, kWoodenSword},
        {"its plus value", kInventory + 2, 1, 2},
        {"its first ability", slotOf(kInventory, 0), 4, AA_SPRING20 << 16},
        {"its second, the same", slotOf(kInventory, 1), 4, AA_SPRING20 << 16},
        {"its third", slotOf(kInventory, 2), 4, AA_SUMMER20 << 16},
        {"an empty slot", slotOf(kInventory, 3), 4, 0xFFFFFFFF},
        {"the box's row", kInventory + kRecord, 2, kBox},
        {"the box's first item: row, plus, extra", slotOf(kInventory + kRecord, 0), 4, kSweetDrink << 16},
        {"the box's second item", slotOf(kInventory + kRecord, 1), 4, (kWoodenSword << 16) | (3 << 8) | 1},
        {"the box's third place is empty", slotOf(kInventory + kRecord, 2), 4, 0xFFFFFFFF},
        {"an empty carried slot", kInventory + 2 * kRecord, 2, 0xFFFF},
        {"the stored shield", kStorage + 5 * kRecord, 2, kPotLid},
        {"its plus value, signed", kStorage + 5 * kRecord + 2, 1, 0xFF},
        {"its ability", slotOf(kStorage + 5 * kRecord, 0), 4, 224u << 16},
        {"an empty storage record", kStorage, 2, 0xFFFF},
        {"the ranking row's character", kRanking + 10 * kRow, 1, PL_LINDE},
        {"its score", kRanking + 10 * kRow + 1, 4, 1234},
        {"its level", kRanking + 10 * kRow + 5, 1, 12},
        {"its maximum hit points", kRanking + 10 * kRow + 7, 2, 300},
    };
    for (const Field& f : fields) EXPECT_EQ(bigEndian(b, f.at, f.width), f.value) << f.what;

    // After an empty carried record's FF FF row, the other 62 bytes of its 64 must all be zero.
    std::vector<uint8_t> zeros(62, 0);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + kInventory + 2 * kRecord + 2, b.begin() + kInventory + 3 * kRecord),
              zeros)
        << "an empty slot writes nothing after its FF FF";
    // The ranking row's end text is a NUL-terminated string starting 16 bytes into the row.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[kRanking + 10 * kRow + 16]), "無事に帰還する");
}

TEST_F(SaveLayout, ALoadedSaveGivesBackWhatWasSaved) {
    furnish();
    GameContext& ctx = g.ctx();
    // abilityCollected is cleared before saving. After loading, all 256 entries read back as 1, so
    // loading sets them rather than restoring the cleared values.
    ctx.abilityCollected.fill(0);
    ASSERT_TRUE(SaveGame(ctx));

    // Everything changes before the save is read again.
    ctx.storyFlags.fill(1);
    ctx.characterIndex = PL_TESSA;
    ctx.playSeconds = ctx.adventures = ctx.deaths = ctx.totalAttacks = ctx.totalTurns = 99;
    // With the inventory emptied and storage slot 5 cleared, the load has to rebuild the carried
    // and stored items into instances.
    player().dropEverything(ctx);
    items().storage[5] = ItemInstance{};
    ctx.ranking->put(1, 0, CRanking::defaultEntry(1));

    ASSERT_EQ(LoadGame(ctx), SaveRead::Applied);
    // Worked value: 300 is 0x12C, and the low byte 0x2C reads back as 44.
    EXPECT_EQ(ctx.storyFlags[3], 300 & 0xff);
    EXPECT_EQ(ctx.storyFlags[254], 7);
    EXPECT_EQ(ctx.storyFlags[255], PL_ORLA) << "the last flag reads back as the character";
    // Flag 100 was set to 1 after the save and reads back as 0, so loading replaces flags changed
    // since the save.
    EXPECT_EQ(ctx.storyFlags[100], 0);
    EXPECT_EQ(ctx.characterIndex, PL_ORLA);
    EXPECT_EQ((std::array{ctx.playSeconds, ctx.adventures, ctx.deaths, ctx.totalAttacks, ctx.totalTurns}),
              (std::array{300, 2, 3, 70'000, 1}));

    const ItemInstance* sword = items().instance(carried(0));
    ASSERT_TRUE(sword && sword->inUse);
    EXPECT_EQ(sword->def, kWoodenSword);
    EXPECT_EQ(sword->bonus, 2);
    EXPECT_EQ((std::array{sword->slotValues[0], sword->slotValues[1], sword->slotValues[2]}),
              (std::array{int{AA_SPRING20}, int{AA_SPRING20}, int{AA_SUMMER20}}));
    const ItemInstance* box = items().instance(carried(1));
    ASSERT_TRUE(box && box->def == kBox);
    const ItemInstance* drink = items().instance(box->slotValues[0]);
    const ItemInstance* sword2 = items().instance(box->slotValues[1]);
    ASSERT_TRUE(drink && drink->inUse && sword2 && sword2->inUse);
    EXPECT_EQ(drink->def, kSweetDrink);
    EXPECT_EQ(sword2->def, kWoodenSword);
    EXPECT_EQ(sword2->bonus, 3);
    EXPECT_EQ(sword2->extraSlot, 1);
    EXPECT_NE(box->slotValues[0], box->slotValues[1]) << "two new instances";
    // A slot written as 0xFFFFFFFF reads back as -1, and so does the empty carried record checked
    // next.
    EXPECT_EQ(box->slotValues[2], -1);
    EXPECT_EQ(carried(2), -1);

    const ItemInstance& stored = items().storage[5];
    EXPECT_TRUE(stored.inUse);
    EXPECT_EQ(stored.def, kPotLid);
    EXPECT_EQ(stored.bonus, -1);
    EXPECT_EQ(stored.slotValues[0], 224);
    // The empty storage record next to slot 5 reads back as not in use.
    EXPECT_FALSE(items().storage[4].inUse);

    RankingEntry row = ctx.ranking->get(1, 0);
    EXPECT_EQ(row.score, 1234);
    EXPECT_EQ(row.character, PL_LINDE);
    EXPECT_STREQ(row.endText, "無事に帰還する");
    EXPECT_EQ(row.maxHp, 300);
    // A category not touched by furnish keeps the default entry's score.
    EXPECT_EQ(ctx.ranking->get(2, 3).score, CRanking::defaultEntry(2).score);
    for (int a = 0; a < 256; ++a) EXPECT_EQ(ctx.abilityCollected[static_cast<std::size_t>(a)], 1) << a;
}

int freeInstances(const CItem& items) {
    int n = 0;
    for (const ItemInstance& i : items.instances) n += i.inUse ? 0 : 1;
    return n;
}

// Reading the save again and again (each visit of the title does) uses no more item records.
TEST_F(SaveLayout, LoadingAgainFreesWhatTheLastLoadMade) {
    furnish();
    ASSERT_TRUE(SaveGame(g.ctx()));
    // The first load happens before counting, so the baseline already includes the instances one
    // load makes. The 200 further loads must leave the free count unchanged.
    ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    int free = freeInstances(items());
    for (int visit = 0; visit < 200; ++visit) ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
    EXPECT_EQ(freeInstances(items()), free);
}

// A run in a dungeon, suspended into continue.dat and resumed from it after
// the game has moved on, comes back on its floor with the player as stored.
TEST_F(SaveLayout, ASuspendedRunResumesFromItsFile) {
    GameContext& ctx = g.ctx();
    // This flag is set before entering the dungeon.
    ctx.storyFlags[16] = 1;
    dispatch(ctx, kEnterEast);
    finishFloorChange(ctx);
    // Entering puts the run on floor 1, and two DISPOSE_NEXTFLOOR steps bring it to the floor 3
    // asserted next.
    for (int k = 0; k < 2; ++k) {
        dispatch(ctx, DISPOSE_NEXTFLOOR);
        finishFloorChange(ctx);
    }
    ASSERT_EQ(ctx.dungeon->floorNumber, 3);
    CCharaPlayer& p = player();
    // After emptying, the drink, the sword and the lid land in slots 0, 1 and 2. This matches the
    // weapon slot 1 and shield slot 2 expected in the file.
    p.dropEverything(ctx);
    g.game.giveItem(kSweetDrink);
    int swordSlot = g.game.giveItem(kWoodenSword, 4);
    int lidSlot = g.game.giveItem(kPotLid, 1);
    p.weaponSlot = swordSlot;
    p.shieldSlot = lidSlot;
    p.level = 7;
    p.exp = 345;
    p.maxHp = 40;
    p.hp = 20;
    p.spirit = 60;
    p.maxFullness = 120;
    p.fullness = 80;
    p.money = 4321;
    // One herb is marked known. The other is unknown but has a player-given name, which the file
    // keeps in a 40-byte field per row.
    items().definition(kBitterHerb).known = 1;
    items().definition(kOtherHerb).known = 0;
    items().nameKind(kOtherHerb, "にがい");
    // The floor's element, season and light are kept to compare after the resume.
    int element = ctx.dungeon->element, season = ctx.dungeon->season, light = ctx.dungeon->light;

    ASSERT_TRUE(SaveContinue(ctx));
    std::vector<uint8_t> file = readFile(g.file("continue.dat"));
    // continue.dat is 256,001 bytes with its own seven-byte magic, and it is unscrambled with
    // kContinueImage rather than kSaveImage.
    ASSERT_EQ(file.size(), 256'001u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 7), std::string("veskct\0", 7));
    std::vector<uint8_t> b = unscrambled(file, kContinueImage);
    struct Field {
        const char* what;
        std::size_t at;
        int width;
        unsigned value;
    } fields[] = {
        {"dungeon", 125'000, 1, 1},
        {"floor", 125'001, 1, 3},
        {"level", 125'005, 1, 7},
        {"experience", 125'006, 4, 345},
        {"hit points", 125'010, 2, 20},
        {"maximum", 125'012, 2, 40},
        {"spirit", 125'014, 1, 60},
        {"fullness", 125'015, 1, 80},
        {"maximum fullness", 125'016, 1, 120},
        {"money", 125'017, 4, 4321},
        {"weapon slot", 125'021, 1, 1},
        {"shield slot", 125'022, 1, 2},
        {"identified herb", 125'064 + kBitterHerb, 1, 1},
        {"unidentified herb", 125'064 + kOtherHerb, 1, 0},
    };
    for (const Field& f : fields) EXPECT_EQ(bigEndian(b, f.at, f.width), f.value) << f.what;
    // The herb name field for a row starts at 125,512 + 40 × row, and the known flags are one byte
    // per row from 125,064.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[125'512 + 40 * kOtherHerb]), "にがい");

    // The game goes on elsewhere: home to the village, everything carried lost.
    dispatch(ctx, DISPOSE_TYUDAN);
    finishFloorChange(ctx);
    items().nameKind(kOtherHerb, "");
    // The suspended file must still be present after giving up, since SaveContinue wrote it before
    // the run ended.
    ASSERT_TRUE(HasContinue());
    ASSERT_TRUE(ResumeFromContinue(ctx));
    finishFloorChange(ctx);

    CCharaPlayer& q = player();
    EXPECT_EQ(ctx.mode, MODE_FIELD);
    EXPECT_EQ(ctx.dungeon->DungeonId(), 1);
    EXPECT_EQ(ctx.dungeon->floorNumber, 3);
    // Both the floor number and the floor index must come back as 3.
    EXPECT_EQ(ctx.dungeon->floorIndex, 3);
    EXPECT_EQ((std::array{ctx.dungeon->element, ctx.dungeon->season, ctx.dungeon->light}),
              (std::array{element, season, light}));
    EXPECT_EQ((std::array{q.level, q.exp, q.hp, q.maxHp, q.spirit, q.fullness, q.maxFullness, q.money}),
              (std::array{7, 345, 20, 40, 60, 80, 120, 4321}));
    EXPECT_EQ(items().defOf(q.inventory[0]), kSweetDrink);
    EXPECT_EQ(items().defOf(q.inventory[1]), kWoodenSword);
    EXPECT_EQ(items().instance(q.inventory[1])->bonus, 4);
    EXPECT_EQ(q.weaponSlot, 1);
    EXPECT_EQ(q.shieldSlot, 2);
    // After resuming, the equipment bonuses equal the plus values of the sword (4) and the lid (1)
    // in the stored weapon and shield slots.
    EXPECT_EQ(q.attackBonus, 4);
    EXPECT_EQ(q.defenceBonus, 1);
    EXPECT_EQ(items().definition(kBitterHerb).known, 1);
    EXPECT_EQ(items().definition(kOtherHerb).known, 0);
    EXPECT_STREQ(items().definition(kOtherHerb).userName, "にがい");
    // The player's tile must be room or corridor on the regenerated floor.
    int tile = ctx.map->TileAt(g.game.px(), g.game.py());
    EXPECT_TRUE(tile == TILE_ROOM || tile == TILE_CORRIDOR) << "the player stands on the new floor";
}

} // namespace
