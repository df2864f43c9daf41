// A run that ends, home safe or fallen, takes its row in its dungeon's table:
// its score, the character, where and how it ended and how the character stood.
#include "actors/player.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/field_game.h"
#include "world/areas.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};

// Nothing carried and some money, so the score's sum is plain.
void emptyHanded(FieldGame& g, int money) {
    CCharaPlayer& p = g.player();
    p.inventory.fill(-1);
    p.weaponSlot = p.shieldSlot = -1;
    p.money = money;
}

// Whether any row of any table holds this score.
bool anywhere(const CRanking& r, int score) {
    for (int t = 0; t < CRanking::kTables; ++t)
        for (int row = 0; row < CRanking::kRows; ++row)
            if (r.get(t, row).score == score) return true;
    return false;
}

template <class Area> void enter(FieldGame& g) {
    EnterArea<Area>(g.ctx());
    g.frames(128);
}

} // namespace

// Home safe: 100,000 and 1,000 a floor and the money on top of the run's score, in the table of
// the dungeon it was made in.
TEST(RankingEntries, ASafeReturnEntersItsDungeonsTable) {
    struct Case {
        void (*enter)(FieldGame&);
        int table;
    };
    for (Case c : {Case{enter<CDungeonHajimari>, 0}, Case{enter<CDungeonEast>, 1}, Case{enter<CDungeonNorth>, 5},
                   Case{enter<CDungeonMotto>, 8}}) {
        FieldGame g(PL_FARO, kRoom);
        c.enter(g);
        emptyHanded(g, 500);
        CCharaPlayer& p = g.player();
        p.level = 7, p.maxHp = 44, p.spirit = 61, p.fullness = 80, p.maxFullness = 120;
        CDungeon& d = *g.ctx().dungeon;
        d.score = 40;
        int floor = d.floorIndex;
        std::string band = d.BandName();
        dispatch(g.ctx(), kGoHome);

        RankingEntry e = g.ctx().ranking->get(c.table, 0);
        EXPECT_EQ(e.score, 40 + 100'000 + floor * 1000 + 500) << "table " << c.table;
        EXPECT_STREQ(e.endText, "無事に帰還する");
        EXPECT_EQ(e.character, PL_FARO);
        EXPECT_EQ(e.floor, floor);
        EXPECT_EQ(e.areaName, band);
        EXPECT_EQ(e.level, 7);
        EXPECT_EQ(e.maxHp, 44);
        EXPECT_EQ(e.spirit, 61);
        EXPECT_EQ(e.fullness, 80);
        EXPECT_EQ(e.maxFullness, 120);
        EXPECT_STREQ(e.weaponText, "無し");
        EXPECT_EQ(g.ctx().ranking->get(c.table, 1).score, 0) << "the defaults move down";
    }
}

TEST(RankingEntries, HubsAndTheirReturnsAreNotRanked) {
    FieldGame g(PL_FARO, kRoom);
    enter<CDungeonTsuga>(g);
    emptyHanded(g, 500);
    g.ctx().dungeon->score = 77;
    dispatch(g.ctx(), kGoHome);
    EXPECT_FALSE(anywhere(*g.ctx().ranking, 77 + 100'000 + 1000 + 500));
}

TEST(RankingEntries, TheWeaponInHandIsNamed) {
    FieldGame g(PL_FARO, kRoom);
    emptyHanded(g, 0);
    g.equip(0, true);
    dispatch(g.ctx(), kGoHome);
    EXPECT_STRNE(g.ctx().ranking->get(0, 0).weaponText, "無し");
    EXPECT_STREQ(g.ctx().ranking->get(0, 0).shieldText, "無し");
}

// A fall adds 1,000 a floor and the money, and as the summary begins the run is entered with the
// cause of the fall; the place it took is kept for the summary's mark.
TEST(RankingEntries, AFallIsEnteredAsTheSummaryBegins) {
    FieldGame g(PL_LINDE, kRoom);
    emptyHanded(g, 300);
    CDungeon& d = *g.ctx().dungeon;
    d.score = 70;
    int floor = d.floorIndex;
    CCharaPlayer& p = g.player();
    p.hp = 0;
    p.OnDeath(g.ctx(), ActorRef::cause(2), 0);
    EXPECT_EQ(d.score, 70 + floor * 1000 + 300);
    EXPECT_EQ(p.rankPosition, -1);
    g.frames(59);
    EXPECT_EQ(g.ctx().ranking->get(0, 0).score, 0) << "not before the summary";
    g.frame();
    RankingEntry e = g.ctx().ranking->get(0, 0);
    EXPECT_EQ(e.score, 70 + floor * 1000 + 300);
    EXPECT_STREQ(e.endText, "お腹が減って倒れる");
    EXPECT_EQ(e.character, PL_LINDE);
    EXPECT_EQ(g.player().rankPosition, 0);
}

TEST(RankingEntries, AFallBelowTheTableTakesNoPlace) {
    FieldGame g(PL_LINDE, kRoom);
    emptyHanded(g, 0);
    CRanking& r = *g.ctx().ranking;
    for (int row = 0; row < CRanking::kRows; ++row) {
        RankingEntry high = CRanking::defaultEntry(0);
        high.score = 1'000'000 - row;
        r.put(0, row, high);
    }
    g.player().hp = 0;
    g.player().OnDeath(g.ctx(), ActorRef::cause(1), 0);
    g.frames(60);
    EXPECT_EQ(g.player().rankPosition, -1);
    EXPECT_EQ(r.get(0, 9).score, 1'000'000 - 9);
}
