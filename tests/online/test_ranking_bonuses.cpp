// The ranking dungeons score a run their own way, coming home and falling:
// the numbers below are written out from their rules.
#include "fake_net.h"

#include "actors/actor_ref.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "online/ranking_bonus.h"
#include "support/field_game.h"
#include "world/ranking_areas.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};

// Standing on floor 4 of the area with money and nothing carried (or one herb).
template <class Area> CDungeon& standIn(FieldGame& g, int money, int score, bool herb = false) {
    EnterArea<Area>(g.ctx());
    g.frames(128);
    CCharaPlayer& p = g.player();
    p.inventory.fill(-1);
    p.weaponSlot = p.shieldSlot = -1;
    p.money = money;
    if (herb) g.giveItem(400);
    CDungeon& d = *g.ctx().dungeon;
    d.floorIndex = 4;
    d.score = score;
    return d;
}

int herbPrice(FieldGame& g) { return g.ctx().items->priceOf(g.player().inventory[0]); }

} // namespace

TEST(RankingBonuses, ComingHomeFromTheFirstThirdAndFinalDungeons) {
    {
        // Floor 4, 500 money, nothing carried: 10,000 + 4 x 3,000 + 500.
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        CDungeon& d = standIn<CDungeonIr1>(g, 500, 70);
        AddReturnHomeBonus(g.ctx());
        EXPECT_EQ(d.score, 70 + 10'000 + 12'000 + 500);
    }
    {
        // 30,000, half the money (501 / 2 = 250) and a quarter of each item's value.
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        CDungeon& d = standIn<CDungeonIr3>(g, 501, 70, true);
        int value = herbPrice(g);
        AddReturnHomeBonus(g.ctx());
        EXPECT_EQ(d.score, 70 + 30'000 + 250 + value / 4);
    }
    {
        // The ordinary 100,000 + 4 x 1,000 + money + items, then doubled.
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        CDungeon& d = standIn<CDungeonIrFinal>(g, 500, 70, true);
        int value = herbPrice(g);
        AddReturnHomeBonus(g.ctx());
        EXPECT_EQ(d.score, (70 + 100'000 + 4000 + 500 + value) * 2);
    }
}

// The second dungeon's score is its time: (B - T + 4,000) x 50 with B the
// host's time as the run began and T as it came home; never below 0, and 0
// when the host cannot tell the time.
TEST(RankingHostTime, ComingHomeFromTheSecondDungeonScoresTheTime) {
    struct Case {
        std::optional<long long> start;
        const char* now; // null: the host does not answer
        int expected;
    };
    for (Case c : {Case{1000, "1500", (1000 - 1500 + 4000) * 50}, Case{1000, "1000", 200'000}, Case{1000, "5000", 0},
                   Case{1000, "9000", 0}, Case{std::nullopt, "1500", 0}, Case{1000, nullptr, 0},
                   Case{1000, "99999999999999999999", 0}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        auto net = std::make_unique<FakeNet>();
        if (c.now) net->answer("time.cgi", c.now);
        g.ctx().net = std::move(net);
        g.ctx().online.rankingHost = "rank.test";
        CDungeon& d = standIn<CDungeonIr2>(g, 500, 70, true);
        dynamic_cast<CDungeonIr2&>(d).startServerTime = c.start;
        AddReturnHomeBonus(g.ctx());
        EXPECT_EQ(d.score, c.expected) << (c.now ? c.now : "(none)");
    }
}

// A fall: the first dungeon counts 3,000 a floor, the second loses everything,
// the third half the money and a quarter of each value, the final doubles the ordinary.
TEST(RankingBonuses, FallingInTheRankingDungeons) {
    auto fall = [](FieldGame& g) {
        g.player().hp = 0;
        g.player().OnDeath(g.ctx(), ActorRef::cause(2), 0);
        return g.ctx().dungeon->score;
    };
    {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        standIn<CDungeonIr1>(g, 500, 70);
        EXPECT_EQ(fall(g), 70 + 12'000 + 500);
    }
    {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        standIn<CDungeonIr2>(g, 500, 70, true);
        EXPECT_EQ(fall(g), 0);
    }
    {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        standIn<CDungeonIr3>(g, 501, 70, true);
        int value = herbPrice(g);
        EXPECT_EQ(fall(g), 70 + 250 + value / 4);
    }
    {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        standIn<CDungeonIrFinal>(g, 500, 70, true);
        int value = herbPrice(g);
        EXPECT_EQ(fall(g), (70 + 4000 + 500 + value) * 2);
    }
    {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        standIn<CDungeonEast>(g, 500, 70);
        EXPECT_EQ(fall(g), 70 + 4000 + 500) << "the ordinary dungeons as before";
    }
}

// A revival costs 10,000 in the first ranking dungeon and 20,000 elsewhere.
TEST(RankingBonuses, ARevivalCostsLessInTheFirstDungeon) {
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    standIn<CDungeonIr1>(g, 0, 50'000);
    EXPECT_EQ(RevivalCost(g.ctx()), 10'000);
    standIn<CDungeonIr3>(g, 0, 50'000);
    EXPECT_EQ(RevivalCost(g.ctx()), 20'000);
}
