// The custom dungeon screen on the files of the "custum" folder: what is
// listed, what is entered, and every damaged file refused with its line.
#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "online/select_dungeon.h"
#include "online/select_dungeon_fixture.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "support/floor_change.h"
#include "world/custom_dungeon.h"
#include "world/map.h"

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<DunFloor> kTwoFloors = {{2, 0xA0, {3, 3, 12}, {100, 101}}, {13, 0x40, {30}, {10}}};

// A null dungeon also counts as not custom, since dynamic_cast of a null pointer yields null; the
// tests use this to tell whether deciding actually entered the custom dungeon.
bool inCustomDungeon(GameContext& c) { return dynamic_cast<CDungeonCustum*>(c.dungeon.get()) != nullptr; }

} // namespace

// Dispatching this code opens a two-way choice rather than a list; the codes carried by the two
// rows are checked as the plain numbers 23 and 24.
TEST_F(SelectDungeonTest, TheChoiceOffersTheFolderAndTheNet) {
    dispatch(g.ctx(), DISPOSE_CUSTUMDUNGEON);
    const CChoice& choice = *g.ctx().choice;
    ASSERT_TRUE(choice.active);
    ASSERT_EQ(choice.count, 2);
    EXPECT_STREQ(choice.texts[0].data(), "ファイルから");
    EXPECT_EQ(choice.codes[0], 23);
    EXPECT_STREQ(choice.texts[1].data(), "インターネットから");
    EXPECT_EQ(choice.codes[1], 24);
    EXPECT_EQ(choice.cancelIndex, -1) << "cancelling takes neither";
}

TEST_F(SelectDungeonTest, ASoundFileIsListedAndEnteredOnItsFirstFloor) {
    GameContext& c = g.ctx();
    // Flags 0x94: herbs known, carry-in allowed, difficulty 1.
    putFile("cave.dun", DunBytes(3, kTwoFloors, 0x94));
    // giveItem returns the inventory slot; carried keeps the instance held there, so the later
    // check shows that exact instance went into the dungeon.
    int slot = g.giveItem(100);
    int carried = g.player().inventory[static_cast<std::size_t>(slot)];
    // Reading the folder switches to the select screen and builds one entry per sound file,
    // located by its path relative to the game folder with a backslash.
    dispatch(c, DISPOSE_TOFILE);
    ASSERT_EQ(c.mode, MODE_SELECTDUNGEON);
    const CSelectDungeon& s = *c.selectDungeon;
    ASSERT_EQ(s.count, 1);
    const CSelectDungeon::Entry& e = s.entries[0];
    EXPECT_EQ(e.location, "custum\\cave.dun");
    EXPECT_EQ(e.title, "試しの洞窟");
    EXPECT_EQ(e.author, "作者");
    EXPECT_EQ(e.comment, "一行目\n二行目");
    EXPECT_EQ(e.floors, 3);
    EXPECT_EQ(e.difficulty, 1);
    EXPECT_TRUE(e.herbsKnown);
    EXPECT_FALSE(e.grimoiresKnown);
    EXPECT_FALSE(e.rodsKnown);
    EXPECT_TRUE(e.carryIn);
    g.frame(); // drawn once with its entry
    // Z decides on row 0, the only entry, and leaves for the field inside the custom dungeon.
    g.frame({Z});
    ASSERT_EQ(c.mode, MODE_FIELD);
    ASSERT_TRUE(inCustomDungeon(c));
    // The floor change is left pending by deciding; finishing it builds the map that the floor and
    // tile checks read.
    finishFloorChange(c);
    const CDungeon& d = *c.dungeon;
    EXPECT_EQ(d.floorCount, 3);
    EXPECT_EQ(d.floorIndex, 1);
    EXPECT_EQ(d.floors[1].tileSet, 2);
    EXPECT_EQ(d.floors[1].spawnList, (std::vector<int>{3, 3, 12}));
    EXPECT_EQ(d.floors[1].music, 13);
    EXPECT_TRUE(d.herbsKnown);
    EXPECT_FALSE(d.scrollsKnown);
    // Either tile shows the player was placed on walkable ground of the built floor.
    int tile = c.map->TileAt(g.px(), g.py());
    EXPECT_TRUE(tile == TILE_ROOM || tile == TILE_CORRIDOR) << "the player stands on the first floor";
    EXPECT_EQ(g.player().inventory[static_cast<std::size_t>(slot)], carried) << "carrying in is allowed";
    // The save area is indexed by the same inventory slot, so slot 100's instance has its copy at
    // saveArea[slot].
    EXPECT_TRUE(c.items->saveArea[slot].inUse) << "a copy waits for the way home";
}

// Flags 0x00 leave carry-in off, the contrast to the 0x94 file above.
TEST_F(SelectDungeonTest, WithoutCarryInTheItemsStayBehindAsCopies) {
    GameContext& c = g.ctx();
    putFile("bare.dun", DunBytes(3, kTwoFloors, 0x00));
    int slot = g.giveItem(100);
    dispatch(c, DISPOSE_TOFILE);
    g.frame({Z});
    ASSERT_TRUE(inCustomDungeon(c));
    // Every inventory slot reads -1, yet the item's definition 100 survives in the save area at
    // the slot it left.
    for (int held : g.player().inventory) EXPECT_EQ(held, -1);
    EXPECT_TRUE(c.items->saveArea[slot].inUse);
    EXPECT_EQ(c.items->saveArea[slot].def, 100);
}

TEST_F(SelectDungeonTest, DamagedFilesAreNamedAndNeverListed) {
    // The overwritten span, offset 8 through 23, is the 16 bytes the title is read from.
    std::vector<uint8_t> cutTitle = DunBytes(3, kTwoFloors);
    std::memset(cutTitle.data() + 8, 'a', 16);
    cutTitle[23] = 0x82; // the first byte of a two-byte character, its second outside the field
    std::vector<uint8_t> oversized = DunBytes(3, kTwoFloors);
    // One byte past 256,000, the smallest size this case shows refused as too large.
    oversized.resize(256'001, 0);
    // The expected log line is the file name, a full-width colon, then this reason.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* line;
    } cases[] = {
        {"short.dun", std::vector<uint8_t>(100, 0), "ファイルが短すぎます"},
        {"huge.dun", oversized, "ファイルが大きすぎます"},
        {"magic.dun", DunBytes(3, kTwoFloors, 0x94, "試しの洞窟", "qel02cdx"), "ダンジョンのファイルではありません"},
        {"many.dun", DunBytes(120, kTwoFloors), "階層の数が正しくありません"},
        {"entrance.dun", DunBytes(1, {}), "階層の数が正しくありません"},
        {"negative.dun", DunBytes(0xF0, {}), "階層の数が正しくありません"},
        {"missing.dun", DunBytes(5, kTwoFloors), "階の記録が足りません"},
        {"spawns.dun", DunBytes(2, {{1, 0, {0, 1}, {}, false, false}}), "モンスターの一覧が閉じていません"},
        {"items.dun", DunBytes(2, {{1, 0, {0}, {100}, true, false}}), "アイテムの一覧が閉じていません"},
        {"ids.dun", DunBytes(2, {{1, 0, {0, static_cast<int8_t>(144)}, {100}}}), "一覧に範囲外の番号があります"},
        {"title.dun", cutTitle, "題名か作者かコメントの文字が壊れています"},
    };
    GameContext& c = g.ctx();
    for (const Case& k : cases) {
        // Emptying and remaking the folder before each case means only that case's file is read.
        std::filesystem::remove_all(folder.custum());
        std::filesystem::create_directories(folder.custum());
        putFile(k.name, k.bytes);
        dispatch(c, DISPOSE_TOFILE);
        EXPECT_EQ(c.selectDungeon->count, 0) << k.name;
        EXPECT_TRUE(g.logged(std::string(k.name) + "：" + k.line)) << k.name;
        // Z on an empty list decides nothing, so the dungeon must stay as it was.
        g.frame({Z});
        EXPECT_FALSE(inCustomDungeon(c)) << k.name;
        // X leaves to the field, so the next case dispatches from the same mode.
        g.frame({X});
        EXPECT_EQ(c.mode, MODE_FIELD);
    }
}

TEST_F(SelectDungeonTest, AFileDamagedAfterListingIsNotEntered) {
    GameContext& c = g.ctx();
    putFile("cave.dun", DunBytes(3, kTwoFloors));
    dispatch(c, DISPOSE_TOFILE);
    ASSERT_EQ(c.selectDungeon->count, 1);
    std::vector<uint8_t> cut = DunBytes(3, kTwoFloors);
    // Cut to 262 bytes, the file still passes the header but ends inside the first spawn list,
    // hence the reason logged below.
    cut.resize(262);
    putFile("cave.dun", cut);
    g.frame({Z});
    EXPECT_FALSE(inCustomDungeon(c));
    EXPECT_EQ(c.mode, MODE_SELECTDUNGEON) << "the list stays to choose another";
    // A failure after listing is logged under the entry's title, not under its file name.
    EXPECT_TRUE(g.logged("試しの洞窟：モンスターの一覧が閉じていません"));
}

TEST_F(SelectDungeonTest, PagesOfTenAndTheirWrapping) {
    GameContext& c = g.ctx();
    CSelectDungeon& s = *c.selectDungeon;
    c.mode = MODE_SELECTDUNGEON;
    // Each press is followed by a frame with nothing held, as between real presses.
    auto press = [&](int button) {
        g.frame({button});
        g.frame();
    };
    // Builds n published lines numbered 0 to n-1 and returns to page 0, row 0, so each layout
    // starts from the same place.
    auto listOf = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += std::to_string(i) + "<>t<>a<>0<>3<>0<>0<>0<>0<>c\n";
        s.readPublishedList(g.ctx().online, text);
        s.page = s.row = 0;
    };
    listOf(25); // pages 0..2, page 2 holds 5
    // Left on the first page wraps to the last, page 2.
    press(Left);
    EXPECT_EQ(s.page, 2);
    // Up from row 0 wraps to the page's own last row: 25 entries leave 5 on page 2, so row 4.
    press(Up);
    EXPECT_EQ(s.row, 4);
    press(Left);
    EXPECT_EQ(s.page, 1);
    s.row = 0;
    // On a full page the same wrap lands on row 9.
    press(Up);
    EXPECT_EQ(s.row, 9);
    // With 20 entries there are exactly two pages, so Right from page 1 and Left from page 0 both
    // wrap.
    listOf(20);
    s.page = 1;
    press(Right);
    EXPECT_EQ(s.page, 0);
    press(Left);
    EXPECT_EQ(s.page, 1);
    // Ten entries fill exactly one page, so neither direction can move.
    listOf(10);
    press(Right);
    EXPECT_EQ(s.page, 0);
    press(Left);
    EXPECT_EQ(s.page, 0) << "one page: left and right do nothing";
    listOf(0);
    press(Up);
    press(Down);
    EXPECT_EQ(s.row, 0) << "an empty list keeps its row";
    press(Z);
    EXPECT_EQ(c.mode, MODE_SELECTDUNGEON) << "deciding on nothing does nothing";
    // X still leaves an empty list for the field.
    press(X);
    EXPECT_EQ(c.mode, MODE_FIELD);
}
