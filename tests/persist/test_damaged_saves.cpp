// Saves damaged on the disk or made by hand, read by the real game: a file
// that is not a save is refused whole and kept aside; a save whose values lie
// outside what the game holds is read with each such value brought into range.
//
// This file is compiled with the game's CP932 execution charset.

#include "actors/player.h"
#include "items/item_store.h"
#include "persist/saves.h"
#include "save_files.h"
#include "shell/game_context.h"
#include "story/ranking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Rows of the item table used by their place in it.
constexpr int kWoodenSword = 0, kPotLid = 2, kSweetDrink = 100, kBox = 121, kFilm = 500;
// Byte offsets in the unscrambled save image; inventory records are 64 bytes apart from 288, so
// record(1) starts at 352.
constexpr std::size_t kCharacter = 271, kInventory = 288, kStorage = 2'048, kStatistics = 20'000, kRanking = 22'000,
                      kRecord = 64;
// Flag 50 is set to 77 after saving; a refused read leaves 77, an applied read restores the saved
// 0.
constexpr int kSentinelFlag = 50, kSentinel = 77;

std::size_t record(int slot) { return kInventory + kRecord * static_cast<std::size_t>(slot); }
// Slot values are 4-byte big-endian from 3 bytes into a record; the tests put the value in the
// upper 16 bits, so slotOf(record(1), 6) is 352 + 3 + 24 = 379.
std::size_t slotOf(std::size_t rec, int k) { return rec + 3 + 4 * static_cast<std::size_t>(k); }

struct DamagedSave : ::testing::Test {
    GameWithSaves g;
    std::vector<uint8_t> good; // the file as the game wrote it

    CItem& items() { return *g.ctx().items; }
    CCharaPlayer& player() { return g.game.player(); }
    // Maps an inventory slot through its instance to the definition row; an empty slot reads -1 in
    // the checks below.
    int defIn(int slot) { return items().defOf(player().inventory[static_cast<std::size_t>(slot)]); }

    // A sword with one ability, an empty box, a photo, a stored shield.
    void SetUp() override {
        int sword = player().inventory[static_cast<std::size_t>(g.game.giveItem(kWoodenSword))];
        items().insertAbility(sword, AA_SPRING20);
        g.game.giveItem(kBox);
        int film = player().inventory[static_cast<std::size_t>(g.game.giveItem(kFilm))];
        int* photo = items().instance(film)->slotValues;
        photo[0] = 10, photo[1] = 5, photo[2] = 3, photo[3] = 7;
        // The stored shield is built by hand in storage slot 0, giving the storage edits a record
        // to land on.
        items().storage[0] = ItemInstance{};
        items().storage[0].inUse = 1;
        items().storage[0].def = kPotLid;
        ASSERT_TRUE(SaveGame(g.ctx()));
        // good holds the file exactly as stored, scrambled, for each case to copy.
        good = readFile(g.file(kScoreFile));
        // What the game holds before it reads the file: a read that is refused leaves it.
        g.ctx().storyFlags[kSentinelFlag] = kSentinel;
        g.ctx().characterIndex = PL_TESSA;
    }
};

using Edit = std::function<void(std::vector<uint8_t>&)>;

// An edit of the unscrambled image, stored scrambled again as a save would be.
std::vector<uint8_t> edited(const std::vector<uint8_t>& file, const Edit& edit) {
    // Bytes from 8 up to the image size are the scrambled ones, so the edit sees plain values
    // while the header stays raw.
    std::vector<uint8_t> plain = unscrambled(file, kSaveImage);
    edit(plain);
    return scrambled(plain, kSaveImage);
}

TEST_F(DamagedSave, AFileThatIsNotASaveIsRefusedAndKeptAside) {
    struct Case {
        const char* what;
        Edit damage; // on the file's bytes as stored
    } cases[] = {
        {"cut to 50,000 bytes", [](auto& f) { f.resize(50'000); }},
        {"one byte short of the image", [](auto& f) { f.resize(127'999); }},
        {"grown to 200,000 bytes", [](auto& f) { f.resize(200'000, 0); }},
        {"empty", [](auto& f) { f.clear(); }},
        {"another magic", [](auto& f) { f[0] = 'X'; }},
        {"no zero after the magic", [](auto& f) { f[6] = '!'; }},
        {"another format mark", [](auto& f) { f[7] = '1'; }},
        {"a suspended run's magic", [](auto& f) { std::memcpy(f.data(), "veskct", 6); }},
    };
    // These damages apply to the stored bytes directly: magic, mark and size are not scrambled.
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = good;
        c.damage(damaged);
        writeFile(g.file(kScoreFile), damaged);
        // An earlier case's copy is removed so the check reads only this case's file.
        std::filesystem::remove(g.file("score.dat.bad"));

        EXPECT_EQ(LoadGame(g.ctx()), SaveRead::Refused) << c.what;
        EXPECT_EQ(g.ctx().storyFlags[kSentinelFlag], kSentinel) << c.what << ": nothing is applied";
        EXPECT_EQ(g.ctx().characterIndex, PL_TESSA) << c.what;
        // A refused file is moved aside as score.dat.bad, leaving no save in place.
        EXPECT_FALSE(std::filesystem::exists(g.file(kScoreFile))) << c.what << ": the next save starts afresh";
        EXPECT_EQ(readFile(g.file("score.dat.bad")), damaged) << c.what << ": kept aside as it was";
    }
}

TEST_F(DamagedSave, ValuesOutsideTheGameAreBroughtIntoRangeOneByOne) {
    struct Case {
        const char* what;
        Edit edit;
        std::function<void(DamagedSave&)> expect;
    } cases[] = {
        {"an item row beyond the table's 1,024", [](auto& b) { putBigEndian(b, record(0), 2000, 2); },
         [](DamagedSave& t) {
             // The slot is empty, and the items after it close up.
             EXPECT_EQ((std::array{t.defIn(0), t.defIn(1), t.defIn(2)}), (std::array{kBox, kFilm, -1}));
         }},
        {"a row the item table has no line for", [](auto& b) { putBigEndian(b, record(1), 1000, 2); },
         [](DamagedSave& t) {
             // Row 1000 lies within the table but has no line, so the box's slot empties and the
             // film closes up.
             EXPECT_EQ((std::array{t.defIn(0), t.defIn(1), t.defIn(2)}), (std::array{kWoodenSword, kFilm, -1}));
         }},
        {"an ability beyond the 512 codes",
         [](auto& b) {
             putBigEndian(b, slotOf(record(0), 0), 600u << 16, 4);
             // Ability 600 is dropped and the valid code after it moves up into slot 0.
             putBigEndian(b, slotOf(record(0), 1), unsigned{AA_SUMMER20} << 16, 4);
         },
         [](DamagedSave& t) {
             const int* s = t.items().instance(t.player().inventory[0])->slotValues;
             EXPECT_EQ((std::array{s[0], s[1]}), (std::array{int{AA_SUMMER20}, -1}));
         }},
        {"a box holding a box, itself",
         [](auto& b) {
             putBigEndian(b, slotOf(record(1), 0), unsigned{kBox} << 16, 4);
             // Unlike abilities, box contents keep their places: the nested box reads -1 while the
             // drink stays in slot 1.
             putBigEndian(b, slotOf(record(1), 1), unsigned{kSweetDrink} << 16, 4);
         },
         [](DamagedSave& t) {
             const int* s = t.items().instance(t.player().inventory[1])->slotValues;
             EXPECT_EQ(s[0], -1);
             EXPECT_EQ(t.items().defOf(s[1]), kSweetDrink);
         }},
        {"a box holding more than it can",
         [](auto& b) { putBigEndian(b, slotOf(record(1), 6), unsigned{kSweetDrink} << 16, 4); },
         [](DamagedSave& t) { EXPECT_EQ(t.items().instance(t.player().inventory[1])->slotValues[6], -1); }},
        {"a photo whose monster held an item", [](auto&) {},
         [](DamagedSave& t) {
             // No edit: SetUp's photo value 3 in the third slot reads back as -1 while the other
             // three keep theirs.
             const int* s = t.items().instance(t.player().inventory[2])->slotValues;
             EXPECT_EQ((std::array{s[0], s[1], s[2], s[3]}), (std::array{10, 5, -1, 7}));
         }},
        {"a character beyond the seventeen", [](auto& b) { b[kCharacter] = 200; },
         [](DamagedSave& t) { EXPECT_EQ(t.g.ctx().characterIndex, PL_BRENNA); }},
        {"statistics below zero", [](auto& b) { putBigEndian(b, kStatistics + 4, 0xFFFFFFFF, 4); },
         [](DamagedSave& t) { EXPECT_EQ(t.g.ctx().adventures, 0); }},
        {"a stored row beyond the table, a stored ability beyond the codes",
         [](auto& b) {
             // Storage record 1 gets row 0xFFFE and is read as not in use.
             putBigEndian(b, kStorage + kRecord, 0xFFFE, 2);
             putBigEndian(b, slotOf(kStorage, 0), 700u << 16, 4);
         },
         [](DamagedSave& t) {
             EXPECT_FALSE(t.items().storage[1].inUse);
             EXPECT_TRUE(t.items().storage[0].inUse);
             // Record 0 keeps its item but loses the 700 ability.
             EXPECT_EQ(t.items().storage[0].slotValues[0], -1);
         }},
        {"a ranking row of an unknown character with texts that never end",
         [](auto& b) {
             // Each text field is filled to its full width with no terminator.
             b[kRanking] = 99;
             std::memset(&b[kRanking + 16], 'A', 64);
             std::memset(&b[kRanking + 80], 'B', 32);
             std::memset(&b[kRanking + 112], 'C', 160);
             std::memset(&b[kRanking + 272], 'D', 160);
         },
         [](DamagedSave& t) {
             RankingEntry row = t.g.ctx().ranking->get(0, 0);
             EXPECT_EQ(row.character, PL_BRENNA);
             // The 64-byte and 32-byte fields lose their last byte to end the text; the 160-byte
             // fields keep all 160.
             EXPECT_EQ(std::string(row.endText), std::string(63, 'A'));
             EXPECT_EQ(std::string(row.areaName), std::string(31, 'B'));
             EXPECT_EQ(std::string(row.weaponText), std::string(160, 'C'));
             EXPECT_EQ(std::string(row.shieldText), std::string(160, 'D'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a copy of the unchanged save, so no edit carries into the next.
        writeFile(g.file(kScoreFile), edited(good, c.edit));
        ASSERT_EQ(LoadGame(g.ctx()), SaveRead::Applied);
        EXPECT_EQ(g.ctx().storyFlags[kSentinelFlag], 0) << "the rest of the save is read";
        c.expect(*this);
        // Restored so the next case's check of 0 can only come from its own read.
        g.ctx().storyFlags[kSentinelFlag] = kSentinel;
    }
}

TEST_F(DamagedSave, ASuspendedRunThatIsNotOneIsNotOffered) {
    // Writes the suspended run beside the save; it is checked as offered before any damage.
    ASSERT_TRUE(SaveContinue(g.ctx()));
    std::vector<uint8_t> run = readFile(g.file(kContinueFile));
    ASSERT_TRUE(HasContinue());
    struct Case {
        const char* what;
        Edit damage;
    } cases[] = {
        {"cut short", [](auto& f) { f.resize(200'000); }},
        {"grown", [](auto& f) { f.resize(300'000, 0); }},
        {"a save's magic", [](auto& f) { std::memcpy(f.data(), "vesksv", 6); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = run;
        c.damage(damaged);
        writeFile(g.file(kContinueFile), damaged);
        // Neither offering nor resuming accepts the damaged file, and nothing reaches the game.
        EXPECT_FALSE(HasContinue()) << c.what;
        EXPECT_FALSE(ResumeFromContinue(g.ctx())) << c.what;
        EXPECT_EQ(g.ctx().storyFlags[kSentinelFlag], kSentinel) << c.what << ": nothing is applied";
    }
    // Removing the file ends the offer as well.
    DeleteContinue();
    EXPECT_FALSE(HasContinue());
}

} // namespace
