#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "support/field_game.h"
#include "support/stand_in.h"
#include "turn/turn.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "######", //
    "#@...#", //
    "#....#", //
    "######",
};
constexpr int kPlainSword = 1;

} // namespace

TEST(DungeonProgress, AChangeOfFloorSetsUpAtNinetySixAndABossFloorAddsItsBanner) {
    FieldGame g(PL_TESSA, kRoom);
    dispatch(g.ctx(), kEnterEast);
    CDungeon& d = *g.ctx().dungeon;
    EXPECT_STREQ(d.dungeonName, "翠原東");
    EXPECT_EQ(d.floorIndex, 1);
    EXPECT_EQ(d.floorChangeCountdown, 128);
    uint32_t before = g.ctx().worldGeneration;
    g.frames(31);
    EXPECT_EQ(g.ctx().worldGeneration, before);
    g.frame();
    EXPECT_EQ(d.floorChangeCountdown, 96);
    EXPECT_NE(g.ctx().worldGeneration, before);
    EXPECT_EQ(g.ctx().map->TileAt(g.px(), g.py()), TILE_ROOM);
    g.frames(96);
    EXPECT_FALSE(d.Changing());
    EXPECT_EQ(d.bannerCountdown, 0); // floor 1 has no boss
    // Floor 3 has one: its banner follows the floor's.
    d.AdvanceFloor(g.ctx());
    g.frames(128);
    d.AdvanceFloor(g.ctx());
    g.frames(128);
    // The boss banner is set to 192 in the floor change's last frame and counts its first frame there too.
    EXPECT_EQ(d.floorIndex, 3);
    EXPECT_EQ(d.bannerCountdown, 191);
    g.frames(190);
    EXPECT_TRUE(d.Changing());
    g.frame();
    EXPECT_FALSE(d.Changing());
}

TEST(DungeonProgress, StairsAbilitiesAndAttributes) {
    FieldGame g(PL_TESSA, kRoom);
    dispatch(g.ctx(), kEnterEast);
    CDungeon& d = *g.ctx().dungeon;
    g.equip(kPlainSword, true, {DA_DOUBLESTAIR, DA_REVERSEPROP});
    d.element = d.season = d.light = 0;
    d.floorIndex = 0;
    d.floorNumber = 0;
    d.AdvanceFloor(g.ctx()); // from 0 always to 1
    EXPECT_EQ(d.floorIndex, 1);
    EXPECT_EQ(d.element, 4);
    EXPECT_EQ(d.season, 3);
    EXPECT_EQ(d.light, 2);
    d.AdvanceFloor(g.ctx());
    EXPECT_EQ(d.floorIndex, 3);
    EXPECT_EQ(d.floorNumber, 3);
}

TEST(DungeonProgress, TheEndlessDungeonCountsOnPastNinetyNine) {
    FieldGame g(PL_TESSA, kRoom);
    dispatch(g.ctx(), kEnterMotto);
    CDungeon& d = *g.ctx().dungeon;
    d.floorIndex = 99;
    d.floorNumber = 100;
    d.AdvanceFloor(g.ctx());
    EXPECT_EQ(d.floorIndex, 99);
    EXPECT_EQ(d.floorNumber, 101);
    EXPECT_EQ(d.floorChangeCountdown, 128);
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "道無き道");
}

TEST(DungeonProgress, ReturningHomeScoresTheRunAndClearingTheMountainPathOpensTheVillage) {
    FieldGame g(PL_TESSA, kRoom);
    CDungeon& d = *g.ctx().dungeon;
    d.floorIndex = 7;
    g.player().money = 500;
    int item = g.player().inventory[g.giveItem(kPlainSword)];
    d.ReturnHome(g.ctx());
    EXPECT_EQ(d.score, 100'000 + 7'000 + 500 + g.ctx().items->priceOf(item));

    // The opening dungeon's last floor: home to the house, with the village's way open.
    g.ctx().dungeon->floorIndex = 10;
    g.ctx().dungeon->AdvanceFloor(g.ctx());
    EXPECT_EQ(g.ctx().storyFlags[10], 1);
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "ブレンナの家");
}

TEST(DungeonProgress, HubExitsFireOnlyFromTheirTilesAndFacings) {
    FieldGame g(PL_TESSA, kRoom);
    // The first weapon and shield picked up open the north and the south.
    g.ctx().storyFlags[4] = g.ctx().storyFlags[5] = 0;
    dispatch(g.ctx(), DISPOSE_IN_TSUGA);
    g.frames(128);
    CDungeon& village = *g.ctx().dungeon;
    ASSERT_EQ(village.floorIndex, 1);
    struct Case {
        int x, y, facing;
        bool offered;
        const char* first;
    } cases[] = {
        {16, 5, 0, true, "進む"}, {16, 5, 2, false, ""}, {0, 12, 4, true, "進む"},
        {9, 0, 6, false, ""},     {8, 14, 2, false, ""}, {20, 20, 0, false, ""},
    };
    for (const Case& c : cases) {
        g.ctx().choice->active = false;
        g.player().x = static_cast<float>(c.x);
        g.player().y = static_cast<float>(c.y);
        g.player().facing = c.facing;
        village.OnStep(g.ctx());
        EXPECT_EQ(g.ctx().choice->active, c.offered) << c.x << "," << c.y;
        if (c.offered) {
            EXPECT_STREQ(g.ctx().choice->texts[0].data(), c.first);
        }
    }
    // With the north opened by the story, the top edge offers the north and the house.
    g.ctx().choice->active = false;
    g.ctx().storyFlags[4] = 1;
    g.player().x = 9;
    g.player().y = 0;
    village.OnStep(g.ctx());
    ASSERT_TRUE(g.ctx().choice->active);
    EXPECT_STREQ(g.ctx().choice->texts[0].data(), "北へ");
    EXPECT_STREQ(g.ctx().choice->texts[1].data(), "ブレンナの家へ");
}

TEST(DungeonProgress, TheStorageRoomIsEnteredAndLeftBesideItsDoor) {
    FieldGame g(PL_TESSA, kRoom);
    dispatch(g.ctx(), DISPOSE_IN_TSUGA);
    g.frames(128);
    g.player().x = 13;
    g.player().y = 11;
    g.ctx().dungeon->OnStep(g.ctx());
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "倉庫");
    g.frames(128);
    EXPECT_EQ(g.player().facing, 6);
    g.player().x = 40;
    g.player().y = 34;
    g.player().facing = 2;
    g.ctx().dungeon->OnStep(g.ctx());
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "人間の里");
    g.frames(128);
    EXPECT_EQ(g.px(), 13);
    EXPECT_EQ(g.py(), 12);
    EXPECT_EQ(g.player().facing, 2);
}

namespace {

// A dungeon whose every spawn id makes a stand-in.
class StandInDungeon : public CDungeon {
public:
    explicit StandInDungeon(GameContext& ctx) : CDungeon(ctx) {
        floorCount = 5;
        for (FloorDef& f : floors) f.spawnList = {1};
    }
    std::unique_ptr<CChara> CreateMonster(GameContext&, int) override { return std::make_unique<StandIn>(); }
};

} // namespace

TEST(DungeonProgress, AMonsterArrivesEverySixtyFourTurnsOutOfSight) {
    FieldGame g(PL_TESSA, {
                              "##########################",
                              "#@.......................#",
                              "#........................#",
                              "#........................#",
                              "##########################",
                          });
    g.ctx().dungeon.emplace<StandInDungeon>(g.ctx());
    g.ctx().dungeon->floorIndex = 1;
    g.frames(63, {Z, X});
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
    g.frame({Z, X});
    ASSERT_NE(g.ctx().npcs[3], nullptr);
    const CChara& m = *g.ctx().npcs[3];
    EXPECT_GT(std::abs(m.x - g.player().x), 5);
    EXPECT_EQ(g.ctx().npcs[0], nullptr);
}

TEST(DungeonProgress, NobodyArrivesOnAFloorThePlayerSeesWhole) {
    FieldGame g(PL_TESSA, {
                              "#######",
                              "#@....#",
                              "#.....#",
                              "#######",
                          });
    g.ctx().dungeon.emplace<StandInDungeon>(g.ctx());
    g.ctx().dungeon->floorIndex = 1;
    g.ctx().turn->turnCount = 63;
    g.frame({Z, X});
    EXPECT_EQ(g.ctx().turn->turnCount, 64);
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
}

TEST(DungeonProgress, AFloorsTimeRunsOutAtTwelveHundredTurns) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().turn->turnCount = 999;
    g.frame({Z, X});
    EXPECT_TRUE(g.logged("何だか体がむずむずしてきた……。"));
    g.ctx().message->clear();
    g.ctx().turn->turnCount = 1199;
    g.frame({Z, X});
    EXPECT_TRUE(g.logged("不思議な力が体中を包み込んだ！"));
    EXPECT_EQ(g.player().homeCountdown, 360);
    EXPECT_EQ(g.player().killer, ActorRef::cause(7));
}

TEST(DungeonProgress, ChangingCharacterKeepsWhatWasCarried) {
    FieldGame g(PL_TESSA, kRoom);
    int item = g.player().inventory[g.giveItem(kPlainSword)];
    dispatch(g.ctx(), static_cast<int>(DISPOSE_CHANGETESSA) + static_cast<int>(PL_PIA));
    EXPECT_EQ(g.ctx().characterIndex, PL_PIA);
    EXPECT_EQ(g.player().plCode, PL_PIA);
    EXPECT_EQ(g.player().inventory[0], item);
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "ブレンナの家");
    dispatch(g.ctx(), DISPOSE_CHANGECALYX);
    EXPECT_EQ(g.player().plCode, PL_CALYX);
    EXPECT_STREQ(g.ctx().dungeon->dungeonName, "人間の里");
    dispatch(g.ctx(), kBackToBrenna);
    EXPECT_EQ(g.player().plCode, PL_BRENNA);
    EXPECT_EQ(g.player().inventory[0], item);
}

TEST(DungeonProgress, TheCastersFirstSpellBookComesWithAPlusOfItsOwn) {
    FieldGame g(PL_OMBRA, kRoom);
    for (int i = 0; i < 20; ++i) {
        dispatch(g.ctx(), kEnterMotto); // an empty-handed start: the kit with the first spell book
        const ItemInstance* book = g.ctx().items->instance(g.player().inventory[2]);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->def, 246);
        EXPECT_GE(book->bonus, 0);
        EXPECT_LE(book->bonus, 5);
    }
}
