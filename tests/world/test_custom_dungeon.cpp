// Custom dungeon files: what a sound file gives each floor, and how a file that
// was cut short, lies about its size or names what does not exist is handled.
#include "actors/chara.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"
#include "support/floor_change.h"
#include "world/custom_dungeon.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

struct FloorBytes {
    int8_t tileSet;
    uint8_t flags;
    std::vector<int8_t> spawns, items;
    bool spawnEnd = true, itemEnd = true;
};

std::vector<uint8_t> dunFile(int floorCount, const std::vector<FloorBytes>& floors, uint8_t flags = 0xE0,
                             const char* magic = "qel02cds") {
    std::vector<uint8_t> b(258, 0);
    std::memcpy(b.data(), magic, 8);
    std::memcpy(b.data() + 8, "ためしの洞窟", std::strlen("ためしの洞窟"));
    std::memcpy(b.data() + 24, "作者", std::strlen("作者"));
    b[200] = static_cast<uint8_t>(floorCount);
    b[201] = flags;
    for (const FloorBytes& f : floors) {
        b.push_back(static_cast<uint8_t>(f.tileSet));
        b.push_back(f.flags);
        b.push_back(0);
        b.push_back(0);
        for (int8_t id : f.spawns) b.push_back(static_cast<uint8_t>(id));
        if (f.spawnEnd) b.insert(b.end(), {0xFF, 0x02});
        for (int8_t id : f.items) b.push_back(static_cast<uint8_t>(id));
        if (f.itemEnd) b.insert(b.end(), {0xFF, 0x00});
    }
    return b;
}

} // namespace

TEST(CustomDungeon, ASoundFileGivesEveryFloorItsListsAndFlags) {
    std::vector<uint8_t> bytes =
        dunFile(3, {{2, 0xA0, {0, 3, -1}, {100, static_cast<int8_t>(144)}}, {9, 0x40, {12}, {}}}, 0xF4);
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(bytes);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, "ためしの洞窟");
    EXPECT_EQ(f->author, "作者");
    EXPECT_EQ(f->floorCount, 3);
    EXPECT_TRUE(f->herbsKnown && f->scrollsKnown && f->rodsKnown && f->carryIn);
    EXPECT_EQ(f->difficulty, 1);

    FieldGame g(PL_TESSA, {"####", "#@.#", "####"});
    CDungeonCustum d(g.ctx(), *f);
    EXPECT_EQ(d.floorCount, 3);
    EXPECT_STREQ(d.dungeonName, "ためしの洞窟");
    EXPECT_EQ(d.floors[0].mapKind, kMapKindShuffled);
    const FloorDef& one = d.floors[1];
    EXPECT_EQ(one.tileSet, 2);
    EXPECT_EQ(one.mapKind, kMapKindShuffled);
    EXPECT_EQ(one.houseChance, 1);
    EXPECT_EQ(one.themeChance, 0);
    EXPECT_EQ(one.shopTries, 1);
    EXPECT_EQ(one.spawnList, (std::vector<int>{0, 3, -1}));
    EXPECT_EQ(one.itemList, (std::vector<int>{100, -112})) << "ids above 127 read as negative";
    EXPECT_EQ(one.music, 13);
    EXPECT_STREQ(one.bandName, "ためしの洞窟");
    EXPECT_EQ(d.floors[2].mapKind, kMapKindGenerated) << "tile set 9 and above make a generated map";
    EXPECT_EQ(d.floors[2].themeChance, 1);
}

TEST(CustomDungeon, FilesThatAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a wrong magic", dunFile(2, {{1, 0, {}, {}}}, 0, "qel02cdx")},
        {"more floors than a dungeon holds", dunFile(120, {{1, 0, {}, {}}})},
        {"no floors at all", dunFile(0, {})},
        {"a negative floor count", dunFile(0xF0, {})},
        {"shorter than its header", std::vector<uint8_t>(100, 0)},
    };
    for (const Case& k : cases) EXPECT_FALSE(ReadCustomDungeon(k.bytes)) << k.what;
    std::vector<uint8_t> huge = dunFile(2, {{1, 0, {0}, {100}}});
    huge.resize(256'001, 0);
    EXPECT_FALSE(ReadCustomDungeon(huge)) << "longer than the game reads";
}

TEST(CustomDungeon, ACutShortFileEndsItsListsWithItsBytes) {
    std::vector<uint8_t> bytes = dunFile(5, {{1, 0, {0, 1, 2}, {}, false, false}});
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(bytes);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->floors.size(), 4u);
    EXPECT_EQ(f->floors[0].spawnList, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(f->floors[0].itemList.empty());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(f->floors[static_cast<std::size_t>(i)].spawnList.empty()) << i;
}

TEST(CustomDungeon, ATileSetTheSheetLacksBecomesTheFirst) {
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(dunFile(3, {{100, 0, {}, {}}, {-3, 0, {}, {}}}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->floors[0].tileSet, 0);
    EXPECT_EQ(f->floors[1].tileSet, 0);
}

TEST(CustomDungeon, PlayingItAndComingBackWithWhatWasCarriedIn) {
    FieldGame g(PL_TESSA, {"####", "#@.#", "####"});
    GameContext& c = g.ctx();
    int slot = g.giveItem(12);
    c.items->inventoryToSaveArea(g.player().inventory[static_cast<std::size_t>(slot)], slot);
    std::optional<CustomDungeonFile> f = ReadCustomDungeon(dunFile(2, {{1, 0x00, {0, 1}, {100}}}));
    ASSERT_TRUE(f);
    c.dungeon.emplace<CDungeonCustum>(c, *f);
    CDungeon& d = *c.dungeon;
    d.BeginRun(c);
    d.SetUpFloor(c);
    d.AdvanceFloor(c);
    finishFloorChange(c);
    ASSERT_EQ(d.floorIndex, 1);
    int monsters = 0;
    for (int s = 3; s < 31; ++s) {
        const CChara* m = c.npcs[static_cast<std::size_t>(s)].get();
        if (!m) continue;
        ++monsters;
        EXPECT_LE(static_cast<const CCharaNpc*>(m)->Record(), 1);
    }
    EXPECT_GT(monsters, 0);
    // Something found here is dropped when the dungeon ends; what came in comes back.
    g.player().inventory.fill(-1);
    g.giveItem(100);
    d.AdvanceFloor(c);
    EXPECT_STREQ(c.dungeon->dungeonName, "人間の里");
    const ItemInstance* back = c.items->instance(c.player->inventory[static_cast<std::size_t>(slot)]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->def, 12);
}
