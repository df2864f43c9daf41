// The custom dungeon screen on the list published on the ranking host: the
// list read strictly, its limits, the download checked like any file, and
// the screen without a network.
#include "actors/player.h"
#include "data/codes.h"
#include "online/select_dungeon.h"
#include "online/select_dungeon_fixture.h"
#include "shell/online_settings.h"
#include "story/dispatcher.h"
#include "support/floor_change.h"
#include "world/custom_dungeon.h"

using namespace vesk;
using namespace vesk::test;

namespace {

// The same two floor records with shorter lists; three floors need exactly these two.
const std::vector<DunFloor> kTwoFloors = {{2, 0xA0, {3, 12}, {100}}, {13, 0x40, {30}, {10}}};

bool inCustomDungeon(GameContext& c) { return dynamic_cast<CDungeonCustum*>(c.dungeon.get()) != nullptr; }

// Copies the bytes one for one so the fake network can serve a binary dungeon file as a page.
std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

TEST_F(SelectDungeonTest, APublishedLineBecomesAnEntry) {
    DungeonListNet& net = useFakeNet();
    CSelectDungeon& s = *g.ctx().selectDungeon;
    // Fields after the title and author, in order: difficulty 2, floors 11, carry-in 0, herbs 1,
    // grimoires 0, rods 0, then the comment with <br> as its line break.
    net.pages[rankingAddress(g.ctx().online, "/re/log.dat")] = "12<>洞窟<>作者<>2<>11<>0<>1<>0<>0<>一行目<br>二行目\n";
    dispatch(g.ctx(), DISPOSE_TONET);
    ASSERT_EQ(g.ctx().mode, MODE_SELECTDUNGEON);
    EXPECT_EQ(net.lastLimit, 65536u) << "the list is read into 64 KiB";
    ASSERT_EQ(s.count, 1);
    const CSelectDungeon::Entry& e = s.entries[0];
    // The download address is built from the entry number alone: 12 gives /re/cd/cd_12.dun on the
    // ranking host.
    EXPECT_EQ(e.location, rankingAddress(g.ctx().online, "/re/cd/cd_12.dun"));
    EXPECT_EQ(e.title, "洞窟");
    EXPECT_EQ(e.author, "作者");
    EXPECT_EQ(e.difficulty, 2);
    EXPECT_EQ(e.floors, 11);
    EXPECT_FALSE(e.carryIn);
    EXPECT_TRUE(e.herbsKnown);
    EXPECT_FALSE(e.grimoiresKnown);
    EXPECT_FALSE(e.rodsKnown);
    EXPECT_EQ(e.comment, "一行目\n二行目");
    g.frame(); // drawn with it
}

TEST_F(SelectDungeonTest, LinesThatBreakTheListsRulesAreLeftOut) {
    CSelectDungeon& s = *g.ctx().selectDungeon;
    // Lines read in the order given: the first eight each break a rule and are dropped, the last
    // lacks its line feed and is dropped too.
    s.readPublishedList(g.ctx().online, "abc<>t<>a<>0<>3<>0<>0<>0<>0<>c\n"        // no number
                                        "../../etc<>t<>a<>0<>3<>0<>0<>0<>0<>c\n"  // a path, not a number
                                        "-4<>t<>a<>0<>3<>0<>0<>0<>0<>c\n"         // signed
                                        "1234567890<>t<>a<>0<>3<>0<>0<>0<>0<>c\n" // past the largest entry number
                                        "5@evil.example<>t<>a<>0<>3<>0<>0<>0<>0<>c\n"
                                        "6<>t<>a<>7<>3<>0<>0<>0<>0<>c\n"   // difficulty 7
                                        "8<>t<>a<>0<>300<>0<>0<>0<>0<>c\n" // 300 floors
                                        "9<>題名が十六バイトを超えて長すぎる<>a<>1<>3<>0<>0<>0<>0<>c\n"
                                        "10<>short\n" // the missing fields are blanks
                                        "11<>cut off without its line feed");
    // Only the lines numbered 9 and 10 survive.
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.entries[0].entryNumber, 9);
    EXPECT_EQ(s.entries[0].title, "題名が十六バイト") << "cut to 16 bytes";
    // A line holding only two fields is still kept, with every missing field blank or zero.
    EXPECT_EQ(s.entries[1].entryNumber, 10);
    EXPECT_EQ(s.entries[1].title, "short");
    EXPECT_EQ(s.entries[1].author, "");
    EXPECT_EQ(s.entries[1].floors, 0);
    EXPECT_EQ(s.entries[1].location, rankingAddress(g.ctx().online, "/re/cd/cd_10.dun"));

    std::string many;
    for (int i = 0; i < 300; ++i) many += std::to_string(i) + "<>t<>a<>0<>3<>0<>0<>0<>0<>c\n";
    // Reading a second list replaces the first: if the two earlier entries stayed, entry 255 would
    // not be number 255.
    s.readPublishedList(g.ctx().online, many);
    EXPECT_EQ(s.count, 256) << "at most 256 entries";
    EXPECT_EQ(s.entries[255].entryNumber, 255);
}

TEST_F(SelectDungeonTest, AnAnswerPastTheLimitGivesAnEmptyList) {
    DungeonListNet& net = useFakeNet();
    CSelectDungeon& s = *g.ctx().selectDungeon;
    std::string line = "1<>t<>a<>0<>3<>0<>0<>0<>0<>c\n";
    std::string huge;
    while (huge.size() < 1024 * 1024) huge += line;
    net.pages[rankingAddress(g.ctx().online, "/re/log.dat")] = huge;
    dispatch(g.ctx(), DISPOSE_TONET);
    EXPECT_EQ(s.count, 0);
    EXPECT_TRUE(g.logged("ダンジョンの一覧を受け取れませんでした"));
    // Up and Z on the empty list neither move nor enter.
    g.frame({Up});
    g.frame({Z});
    EXPECT_FALSE(inCustomDungeon(g.ctx()));
}

TEST_F(SelectDungeonTest, ADownloadedDungeonIsCheckedBuiltAndItsFileRemoved) {
    GameContext& c = g.ctx();
    DungeonListNet& net = useFakeNet();
    CSelectDungeon& s = *c.selectDungeon;
    // The fifth flag field is 0, so this entry does not allow carry-in.
    net.pages[rankingAddress(g.ctx().online, "/re/log.dat")] =
        "7<>落とした洞窟<>作者<>0<>3<>0<>0<>0<>0<>c\n"; // no carry-in
    int slot = g.giveItem(100);
    int carried = g.player().inventory[static_cast<std::size_t>(slot)];
    std::vector<uint8_t> whole = DunBytes(3, kTwoFloors);
    // The first 258 bytes keep a readable header but lose floor records, the reason logged below.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 258);
    net.pages[rankingAddress(g.ctx().online, "/re/cd/cd_7.dun")] = asText(cut);
    dispatch(c, DISPOSE_TONET);
    ASSERT_EQ(s.count, 1);

    g.frame({Z});
    // Deciding fetches the file from the address built from entry number 7.
    EXPECT_EQ(net.asked.back(), rankingAddress(g.ctx().online, "/re/cd/cd_7.dun"));
    EXPECT_FALSE(inCustomDungeon(c)) << "a truncated download is refused";
    EXPECT_TRUE(g.logged("落とした洞窟：階の記録が足りません"));
    // The download is written to _tmp.dun in the folder, and the file is gone again after a
    // refusal.
    EXPECT_FALSE(std::filesystem::exists(folder.custum() / "_tmp.dun"));
    EXPECT_EQ(g.player().inventory[static_cast<std::size_t>(slot)], carried) << "a refused download takes nothing";

    std::vector<uint8_t> long64(whole);
    // Padded to exactly 64 KiB, the download is refused; being whole does not help.
    long64.resize(64 * 1024, 0);
    net.pages[rankingAddress(g.ctx().online, "/re/cd/cd_7.dun")] = asText(long64);
    // A frame with nothing held separates this Z from the last.
    g.frame();
    g.frame({Z});
    EXPECT_FALSE(inCustomDungeon(c)) << "a download must be shorter than 64 KiB";

    net.pages[rankingAddress(g.ctx().online, "/re/cd/cd_7.dun")] = asText(whole);
    g.frame();
    g.frame({Z});
    ASSERT_TRUE(inCustomDungeon(c));
    finishFloorChange(c);
    EXPECT_EQ(c.dungeon->floorIndex, 1);
    EXPECT_EQ(c.dungeon->floors[1].tileSet, 2);
    // With carry-in off the slot is emptied on entering.
    EXPECT_EQ(g.player().inventory[static_cast<std::size_t>(slot)], -1) << "nothing is carried in";
    EXPECT_FALSE(std::filesystem::exists(folder.custum() / "_tmp.dun")) << "the download's file is gone once built";
}

TEST_F(SelectDungeonTest, WithoutANetworkTheFolderStillWorks) {
    GameContext& c = g.ctx();
    // No network object is set up, so the net request cannot be made.
    ASSERT_EQ(c.net, nullptr);
    putFile("cave.dun", DunBytes(3, kTwoFloors));
    // The net list fails to an empty screen with a log line; the folder is left alone.
    dispatch(c, DISPOSE_TONET);
    EXPECT_EQ(c.selectDungeon->count, 0);
    EXPECT_TRUE(g.logged("インターネットに接続できません"));
    g.frame({X});
    // X has returned to the field, so the folder can be read straight away and lists its one file.
    dispatch(c, DISPOSE_TOFILE);
    EXPECT_EQ(c.selectDungeon->count, 1);
}
