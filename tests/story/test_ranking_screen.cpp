// The ranking screen: opened from the board in the village, it shows a table of
// ten rows over its background; left and right choose the dungeon, up and down
// the row, Z its detail, X closes the detail and then the screen.
#include "actors/partner.h"
#include "actors/player.h"
#include "online/fake_net.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "story/text_painter.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/picture.h"
#include "support/screen_regions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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

// Before the story's end the tables of the first six dungeons come round; after it, nine;
// the internet ranking comes between the last of them and the first.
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
        EXPECT_EQ(r.tableNo, CRanking::kInternetTable) << "left of the first table";
        tap(g, Left);
        EXPECT_EQ(r.tableNo, c.lastTable);
        tap(g, Right);
        EXPECT_EQ(r.tableNo, CRanking::kInternetTable) << "right of the last table";
        tap(g, Right);
        EXPECT_EQ(r.tableNo, 0);
        for (int i = 0; i < c.lastTable; ++i) tap(g, Right);
        EXPECT_EQ(r.tableNo, c.lastTable);
        tap(g, Right);
        tap(g, Right);
        EXPECT_EQ(r.tableNo, 0) << "past the internet ranking comes the first table";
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
}

namespace {

// The screen as the ranking screen would show this text alone over its background.
Screen drawnAlone(FieldGame& g, const std::filesystem::path& folder, const char* text, int x, int y) {
    GameContext& c = g.ctx();
    c.gfx->draw(c.ranking->background, 0, 0, false);
    drawText(c, text, x, y, c.fontMain, 1, rgb(255, 255, 255));
    return shoot(c, folder, "reference");
}

} // namespace

// One step left of the first table is the internet ranking, fetched as the
// screen opened: its title with the period, the host's ten names and scores;
// outside a period, its notice alone; without the rows, that they could not
// be had. It has no detail to open.
TEST(RankingScreen, TheInternetRankingIsOneStepLeftOfTheFirstTable) {
    TempFolder shots("ranking-net");
    FieldGame g(PL_TESSA, kRoom);
    auto owned = std::make_unique<FakeNet>();
    FakeNet& net = *owned;
    g.ctx().net = std::move(owned);
    g.ctx().online.rankingHost = "rank.test";
    net.answer("getphase", "3");
    std::string rows;
    for (int i = 0; i < 10; ++i) rows += "player" + std::to_string(i) + "," + std::to_string(90000 - i) + "\n";
    net.answer("mode=view", rows);
    openFromTheBoard(g);
    ASSERT_EQ(g.ctx().mode, MODE_LEADERBOARD);
    tap(g, Left);
    tap(g, Z);
    EXPECT_FALSE(g.ctx().ranking->detailOpen);
    g.frame();
    Screen internet = shoot(g.ctx(), shots.path(), "internet");
    Screen title = drawnAlone(g, shots.path(), "インターネットランキング Phase 2", 240, 32);
    EXPECT_EQ(internet.differing(title, 0, 24, 480, 64), 0) << "phase 3 is the ranking's second period";
    for (int k = 0; k < 10; ++k) {
        int y = 96 + 28 * k;
        EXPECT_GT(internet.count(24, y, 72, y + 22, whitish), 20) << "the rank of row " << k;
        EXPECT_GT(internet.count(80, y, 340, y + 22, whitish), 40) << "the name of row " << k;
        EXPECT_GT(internet.count(360, y, 460, y + 22, whitish), 20) << "the score of row " << k;
    }
    tap(g, Right);
    EXPECT_EQ(g.ctx().ranking->tableNo, 0);
    tap(g, X);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);

    // Outside a period: the title without one and the notice, and no rows.
    net.rules.clear();
    net.answer("getphase", "0");
    net.answer("mode=view", "");
    openFromTheBoard(g);
    tap(g, Left);
    g.frame();
    Screen closed = shoot(g.ctx(), shots.path(), "closed");
    Screen plainTitle = drawnAlone(g, shots.path(), "インターネットランキング", 240, 32);
    EXPECT_EQ(closed.differing(plainTitle, 0, 24, 480, 64), 0);
    Screen notice = drawnAlone(g, shots.path(), "現在は見れる期間外です", 240, 240);
    EXPECT_EQ(closed.differing(notice, 0, 232, 480, 264), 0);
    EXPECT_EQ(closed.count(24, 96, 72, 230, whitish), 0) << "no rows";
    tap(g, X);

    // In a period whose rows the host did not send: the screen says so rather
    // than show ten rows without scores.
    net.rules.clear();
    net.answer("getphase", "1");
    openFromTheBoard(g);
    EXPECT_EQ(g.ctx().ranking->tableNo, CRanking::kInternetTable) << "the screen opens on the table it showed last";
    g.frame();
    Screen unread = shoot(g.ctx(), shots.path(), "unread");
    Screen said = drawnAlone(g, shots.path(), "ランキングを受け取れませんでした", 240, 240);
    EXPECT_EQ(unread.differing(said, 0, 232, 480, 264), 0);
    EXPECT_EQ(unread.count(24, 96, 72, 230, whitish), 0) << "no rows";
}
