// The status screen: the ally in front of the player, shown over the floor with
// its numbers and the skills its level has reached; moved through and closed
// with the buttons.
#include "actors/player.h"
#include "story/dispatcher.h"
#include "story/status.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/monsters.h"
#include "support/screen_regions.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#########", "#.......#", "#...@...#", "#.......#", "#########"};

constexpr uint32_t kPink = 0xFFC0C0, kGrey = 0xA0A0A0, kLightGreen = 0xC0FFC0, kBadCondition = 0xFF8080;

// The player faces an ally of the first species (its skills come at levels 1, 8, 20 and 35) on
// its right; the status screen is asked for.
CCharaNpc& allyInFront(FieldGame& g, int level) {
    CCharaNpc& ally = addMonster(g, 3, 0, 5, 2, true, true, level);
    g.player().facing = 0;
    dispatch(g.ctx(), kShowStatus);
    return ally;
}

// Skill k's line: its name in pink when the level has reached it, "？？？" in grey otherwise.
int inkOfSkill(const Screen& s, int k, const std::function<bool(uint32_t)>& colour) {
    int y = 186 + 58 * k;
    return s.count(32, y, 230, y + 22, colour);
}

} // namespace

TEST(StatusScreen, ShowsTheAllyInFrontOverTheFloor) {
    TempFolder shots("status");
    FieldGame g(PL_TESSA, kRoom);
    g.frame();
    Screen field = shoot(g.ctx(), shots.path(), "field");
    allyInFront(g, 8);
    ASSERT_EQ(g.ctx().mode, MODE_STATUS);
    g.frame();
    Screen shown = shoot(g.ctx(), shots.path(), "status");

    EXPECT_GT(shown.differing(field, 16, 16, 464, 170), 448 * 154 / 2) << "the upper window covers the floor";
    EXPECT_GT(shown.differing(field, 16, 170, 464, 426), 448 * 256 / 2) << "the skills' window too";
    EXPECT_GT(shown.count(32, 32, 200, 54, near(kLightGreen)), 20) << "the name in light green";
    EXPECT_GT(shown.count(32, 58, 80, 80, near(kPink)), 10) << "the labels in pink";
    EXPECT_GT(shown.count(96, 58, 220, 80, whitish), 10) << "the experience in white";
    EXPECT_GT(shown.count(240, 110, 400, 132, whitish), 10) << "the condition word in white while well";

    // Level 8 has reached the skills of levels 1 and 8, not those of 20 and 35.
    for (int k = 0; k < 4; ++k) {
        bool known = k < 2;
        EXPECT_EQ(inkOfSkill(shown, k, near(kPink)) > 20, known) << "skill " << k;
        EXPECT_EQ(inkOfSkill(shown, k, near(kGrey)) > 20, !known) << "skill " << k;
    }
}

// A skill shows from the very level it comes at; one level short it is hidden.
TEST(StatusScreen, ASkillShowsFromItsOwnLevel) {
    TempFolder shots("status-levels");
    for (int level : {7, 8}) {
        FieldGame g(PL_TESSA, kRoom);
        allyInFront(g, level);
        g.frame();
        Screen s = shoot(g.ctx(), shots.path(), "level" + std::to_string(level));
        EXPECT_EQ(inkOfSkill(s, 1, near(kPink)) > 20, level == 8) << "level " << level;
        EXPECT_EQ(inkOfSkill(s, 1, near(kGrey)) > 20, level == 7) << "level " << level;
    }
}

// Conditions are named up to the frozen one; the leaving and inner conditions beyond have no word.
TEST(StatusScreen, ConditionsWithoutAWordDrawNothingThere) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& ally = allyInFront(g, 3);
    struct Case {
        int condition;
        bool worded;
    };
    for (Case c :
         {Case{COND_POISON, true}, Case{COND_ICE, true}, Case{COND_LEAVING, false}, Case{24, false}, Case{-1, false}}) {
        ally.condition = c.condition;
        g.frame();
        Screen s{g.ctx().gfx->readScreen()};
        EXPECT_EQ(s.count(240, 110, 420, 132, near(kBadCondition)) > 10, c.worded) << "condition " << c.condition;
    }
}

TEST(StatusScreen, ButtonsMoveTheCursorWithinItsFourRowsAndCancelCloses) {
    FieldGame g(PL_TESSA, kRoom);
    allyInFront(g, 3);
    CStatus& status = *g.ctx().status;
    g.frame({Up});
    EXPECT_EQ(status.cursor, 0);
    for (int i = 0; i < 5; ++i) {
        g.frame({Down});
        g.frame();
    }
    EXPECT_EQ(status.cursor, 3);
    g.frame({Up});
    EXPECT_EQ(status.cursor, 2);
    g.frame({X});
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
}

TEST(StatusScreen, NobodyInFrontShowsNothing) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().facing = 0;
    dispatch(g.ctx(), kShowStatus);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
}

// The experience an ally needs: factor / 100 x (L^3 / 10 + 5), truncated.
TEST(StatusScreen, ExperienceForTheNextLevel) {
    struct Case {
        int factor, level, need;
    };
    for (Case c : {Case{100, 1, 5}, Case{105, 10, 110}, Case{90, 3, 6}, Case{0, 50, 0}})
        EXPECT_EQ(AllyExpToNextLevel(c.factor, c.level), c.need) << c.factor << " at level " << c.level;
}
