// The ranking screen: opened from the board in the village, it shows a table of
// ten rows over its background; left and right choose the dungeon, up and down
// the row, Z its detail, X closes the detail and then the screen.
#include "actors/partner.h"
#include "actors/player.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/picture.h"
#include "support/screen_regions.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#####", "#@..#", "#####"};

void tap(FieldGame& g, int button) {
    g.frame({button});
    g.frame();
}

// In the village, facing the ranking board on (7, 5) from its left, bumping into it.
void openFromTheBoard(FieldGame& g) {
    g.ctx().storyFlags[11] = 1; // the village has been seen
    dispatch(g.ctx(), DISPOSE_IN_TSUGA);
    g.frames(128);
    g.put(g.player(), 6, 5);
    g.player().facing = 0;
    g.ctx().choice->active = false;
    g.frame({Z});
    g.frame();
}

} // namespace

TEST(RankingScreen, TheVillageBoardOpensIt) {
    FieldGame g(PL_TESSA, kRoom);
    openFromTheBoard(g);
    EXPECT_EQ(g.ctx().mode, MODE_LEADERBOARD);
    EXPECT_EQ(g.ctx().ranking->netPhase, 0) << "no internet ranking is fetched";
}

// Before the story's end the tables of the first six dungeons come round; after it, nine.
TEST(RankingScreen, LeftAndRightCycleTheTablesTheStoryAllows) {
    struct Case {
        int flag16, lastTable;
    };
    for (Case c : {Case{0, 5}, Case{1, 8}}) {
        FieldGame g(PL_TESSA, kRoom);
        g.ctx().storyFlags[16] = c.flag16;
        openFromTheBoard(g);
        CRanking& r = *g.ctx().ranking;
        tap(g, Left);
        EXPECT_EQ(r.tableNo, c.lastTable);
        tap(g, Right);
        EXPECT_EQ(r.tableNo, 0);
        for (int i = 0; i < c.lastTable + 1; ++i) tap(g, Right);
        EXPECT_EQ(r.tableNo, 0) << "past the last table comes the first";
    }
}

TEST(RankingScreen, UpAndDownWrapRoundTheTenRows) {
    FieldGame g(PL_TESSA, kRoom);
    openFromTheBoard(g);
    CRanking& r = *g.ctx().ranking;
    tap(g, Up);
    EXPECT_EQ(r.row, 9);
    tap(g, Down);
    EXPECT_EQ(r.row, 0);
    tap(g, Down);
    EXPECT_EQ(r.row, 1);
}

TEST(RankingScreen, CancelClosesTheDetailFirstThenTheScreen) {
    FieldGame g(PL_TESSA, kRoom);
    openFromTheBoard(g);
    CRanking& r = *g.ctx().ranking;
    tap(g, Z);
    EXPECT_TRUE(r.detailOpen);
    tap(g, X);
    EXPECT_FALSE(r.detailOpen);
    EXPECT_EQ(g.ctx().mode, MODE_LEADERBOARD);
    tap(g, X);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
}

// What the player sees: the background alone with the title, the rows and the chosen row lit;
// the detail in its window; the internet table's notice.
TEST(RankingScreen, TheTableAndItsDetailAreDrawn) {
    TempFolder shots("ranking");
    FieldGame g(PL_TESSA, kRoom);
    openFromTheBoard(g);
    CRanking& r = *g.ctx().ranking;
    RankingEntry e = CRanking::defaultEntry(0);
    e.score = 123'456;
    std::strcpy(e.endText, "無事に帰還する");
    r.insert(0, e);
    g.frame();
    Screen table = shoot(g.ctx(), shots.path(), "table");

    const Picture back = loadPicture("vesk/rankingback.tga");
    ASSERT_EQ(back.w, 640);
    auto same = [&](int x, int y) {
        const uint8_t* p = back.at(x, y);
        return table.at(x, y) == (uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    };
    EXPECT_TRUE(same(600, 470) && same(5, 5) && same(470, 200)) << "the background, drawn opaque";
    EXPECT_GT(table.count(140, 32, 340, 54, whitish), 30) << "the title";
    for (int k = 0; k < 10; ++k) {
        int y = 96 + 28 * k;
        EXPECT_GT(table.count(24, y, 72, y + 22, whitish), 20) << "the rank of row " << k;
        EXPECT_GT(table.count(80, y, 340, y + 22, whitish), 40) << "how row " << k << " ended";
        EXPECT_GT(table.count(360, y, 460, y + 22, whitish), 5) << "the score of row " << k;
    }
    tap(g, Down);
    Screen second = shoot(g.ctx(), shots.path(), "row1");
    EXPECT_GT(second.brightness(16, 92 + 28, 464, 120 + 28), table.brightness(16, 92 + 28, 464, 120 + 28) + 20)
        << "the chosen row is lit";
    EXPECT_LT(second.brightness(16, 92, 464, 120), table.brightness(16, 92, 464, 120) - 20);

    tap(g, Up);
    tap(g, Z);
    Screen detail = shoot(g.ctx(), shots.path(), "detail");
    EXPECT_GT(detail.differing(table, 16, 59, 464, 421), 448 * 362 / 2) << "the detail's window";
    EXPECT_GT(detail.count(32, 75, 460, 150, whitish), 150) << "level, name, score, floor, HP, spirit, fullness";
    EXPECT_GT(detail.count(32, 383, 300, 405, whitish), 40) << "how it ended";

    // No button reaches the internet table yet; drawn by hand, it shows the notice.
    tap(g, X);
    r.tableNo = CRanking::kInternetTable;
    r.draw(g.ctx());
    Screen internet = shoot(g.ctx(), shots.path(), "internet");
    EXPECT_GT(internet.count(100, 240, 380, 262, whitish), 60) << "the notice that no period runs";
    EXPECT_EQ(internet.count(24, 96, 72, 230, whitish), 0) << "and no rows";
}
