// The monster encyclopedia: opened with Ctrl once the story is over, paged with
// the arrows, closed with X; its table read from the monster file with the
// descriptions the monster table leaves out.
#include "actors/player.h"
#include "story/gumonji.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/screen_regions.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};

// Pressed once: down for a frame, then up.
void tap(FieldGame& g, int button) {
    g.frame({button});
    g.frame();
}

} // namespace

TEST(Encyclopedia, OpensWithCtrlOnlyOnceTheStoryIsOver) {
    FieldGame g(PL_TESSA, kRoom);
    g.frame({Ctrl});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_EQ(g.ctx().encyclopedia, nullptr);

    g.ctx().storyFlags[16] = 1;
    g.frame({Ctrl});
    ASSERT_EQ(g.ctx().mode, MODE_ENCYCLOPEDIA);
    ASSERT_NE(g.ctx().encyclopedia, nullptr);
    EXPECT_EQ(g.ctx().encyclopedia->pageNo, 0);
    EXPECT_STREQ(g.ctx().encyclopedia->entries[0].name, "槌の子") << "the table is read from the monster file";
}

// Left and right turn one page, up and down ten; the book ends at the cover and at page 97.
TEST(Encyclopedia, PagesTurnWithTheArrowsWithinTheBook) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().storyFlags[16] = 1;
    g.frame({Ctrl});
    g.frame();
    const CGumonji& book = *g.ctx().encyclopedia;
    struct Step {
        int button, page;
    };
    for (Step s : {Step{Left, 0}, Step{Right, 1}, Step{Up, 0}, Step{Down, 10}, Step{Left, 9}, Step{Up, 0}}) {
        tap(g, s.button);
        EXPECT_EQ(book.pageNo, s.page) << "after button " << s.button;
    }
    for (int i = 0; i < 9; ++i) tap(g, Down);
    EXPECT_EQ(book.pageNo, 90);
    for (int i = 0; i < 5; ++i) tap(g, Right);
    ASSERT_EQ(book.pageNo, 95);
    tap(g, Down);
    EXPECT_EQ(book.pageNo, 97) << "down from page 95 stops at the last page";
    tap(g, Right);
    EXPECT_EQ(book.pageNo, 97);

    g.frame({X});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_EQ(g.ctx().encyclopedia, nullptr) << "closing the book deletes it";
}

TEST(Encyclopedia, PagesShowTwoRecordsNumberedFromOne) {
    CGumonji book(nullptr);
    book.loadTable("a\nb\nthird\nfourth\n");
    EXPECT_EQ(CGumonji::recordOn(1, 0), 2);
    EXPECT_EQ(CGumonji::recordOn(1, 1), 3);
    EXPECT_EQ(book.heading(1, 0), "No 001 third");
    EXPECT_EQ(book.heading(1, 1), "No 002 fourth");
    EXPECT_EQ(CGumonji::recordOn(96, 0), 192);
    EXPECT_EQ(CGumonji::recordOn(96, 1), 193);
    EXPECT_EQ(book.heading(96, 1), "No 192 ");
}

TEST(Encyclopedia, TheCoverCountsPlayTimeInDaysHoursMinutesAndSeconds) {
    FieldGame g(PL_TESSA, kRoom);
    GameContext& ctx = g.ctx();
    ctx.playSeconds = 90'061;
    ctx.adventures = 3, ctx.deaths = 2, ctx.totalAttacks = 40, ctx.totalTurns = 1234;
    EXPECT_EQ(CGumonji::statisticsText(ctx),
              "　\n　1日1時間1分1秒\n　\n　3回\n　\n　2回\n　\n　40回\n　\n　1234ターン");
}

// The monster file's lines, bounded: a name keeps 19 bytes and a description 95; a missing file
// leaves every entry blank.
TEST(Encyclopedia, TheTableReadsTheMonsterFileWithItsDescriptions) {
    CGumonji book(nullptr);
    std::string longName(30, 'n'), longText(200, 't');
    book.loadTable("槌の子,7,3,0,3,1,2,土夏日,妖獣,太い胴の蛇。\\nころころ転がる。,105\n" + longName +
                   ",1,1,1,1,1,1,火春月,神," + longText + "\n");
    const EncyclopediaEntry& e = book.entries[0];
    EXPECT_STREQ(e.name, "槌の子");
    EXPECT_EQ(e.hp, 7);
    EXPECT_EQ(e.attack, 3);
    EXPECT_EQ(e.exp, 3);
    EXPECT_EQ(e.actions, 2);
    EXPECT_EQ(e.element, 4);
    EXPECT_EQ(e.season, 1);
    EXPECT_EQ(e.light, 0);
    EXPECT_EQ(e.race, 5);
    EXPECT_STREQ(e.text, "太い胴の蛇。\\nころころ転がる。");
    EXPECT_EQ(std::strlen(book.entries[1].name), 19u);
    EXPECT_EQ(std::strlen(book.entries[1].text), 95u);
    EXPECT_EQ(book.entries[1].light, 1);

    CGumonji empty(nullptr);
    empty.loadTable("");
    EXPECT_STREQ(empty.entries[2].name, "");
    EXPECT_EQ(empty.entries[2].hp, 0);
}

// What the player sees: the cover with its figures in white at the top left, two monsters on a
// page in black ink, the closing picture alone.
TEST(Encyclopedia, TheBookIsDrawnAloneOnTheScreen) {
    TempFolder shots("encyclopedia");
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().storyFlags[16] = 1;
    g.ctx().playSeconds = 90'061;
    g.frame({Ctrl});
    g.frame();
    Screen cover = shoot(g.ctx(), shots.path(), "cover");
    EXPECT_GT(cover.count(8, 8, 200, 232, whitish), 300) << "the statistics in white";
    EXPECT_LT(cover.brightness(0, 0, 260, 236), 90) << "on the cover's dark label";

    tap(g, Right);
    Screen page = shoot(g.ctx(), shots.path(), "page1");
    EXPECT_GT(page.brightness(0, 0, 640, 480), 150) << "the pages are light";
    for (int x : {32, 352}) {
        EXPECT_GT(page.count(x - 12, 36, x + 280, 60, blackish), 50) << "the heading at x " << x;
        EXPECT_GT(page.count(x, 96, x + 280, 204, blackish), 200) << "the figures at x " << x;
        EXPECT_GT(page.count(x + 16, 236, x + 290, 300, blackish), 100) << "the description at x " << x;
    }

    for (int i = 0; i < 10; ++i) tap(g, Down);
    Screen last = shoot(g.ctx(), shots.path(), "closing");
    EXPECT_EQ(g.ctx().encyclopedia->pageNo, 97);
    EXPECT_GT(last.differing(page, 0, 0, 640, 480), 640 * 480 / 10) << "the closing picture, not a page";
}
