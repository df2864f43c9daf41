// The story's own scripts played in the real game, headless: the decide
// button is pressed whenever a talk waits for it, and the test looks at where
// the player stands, which area holds them and what the screen shows when
// the script is over.
//
// This file is compiled with the game's CP932 execution charset: its plain
// literals are CP932, as the game's texts are.

#include "actors/player.h"
#include "shell/game_context.h"
#include "story/background.h"
#include "story/dispatcher.h"
#include "story/event.h"
#include "story/message.h"
#include "story/transition.h"
#include "support/field_game.h"
#include "support/floor_change.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "##########", //
    "#........#", //
    "#...@....#", //
    "#........#", //
    "##########",
};

constexpr int kPatience = 6000; // frames: the longest script with every fade and banner takes far less

// Frames until the script is over, pressing the decide button for every
// talk that waits for it; false when it never ends.
bool playOut(FieldGame& g) {
    GameContext& ctx = g.ctx();
    for (int f = 0; f < kPatience; ++f) {
        if (!ctx.event->running) return true;
        // The ending's screen has a script waiting behind it; so far is all a field can show.
        if (ctx.mode == MODE_ENDING) return true;
        bool waiting = ctx.message->showing && ctx.message->current.kind == MSG_WAITKEY;
        g.frame(waiting && f % 2 == 0 ? std::initializer_list<int>{Z} : std::initializer_list<int>{});
    }
    return !ctx.event->running;
}

// Nothing of a script is left on the screen: no fade cover, no black-out, no portraits.
void expectScreenClear(FieldGame& g, const std::string& name) {
    GameContext& ctx = g.ctx();
    bool covered = ctx.transition->colourKind != 0 && ctx.transition->alpha() > 0;
    EXPECT_FALSE(covered) << name << " leaves the play area faded out";
    EXPECT_FALSE(ctx.background->shown) << name << " leaves the screen blacked out";
    EXPECT_EQ(ctx.message->portraitLeft, -1) << name;
    EXPECT_EQ(ctx.message->portraitRight, -1) << name;
}

void enterVillage(FieldGame& g) {
    dispatch(g.ctx(), DISPOSE_IN_TSUGA);
    finishFloorChange(g.ctx());
}

bool inVillage(FieldGame& g) { return std::string(g.ctx().dungeon->dungeonName) == "人間の里"; }

} // namespace

// Every script, started where the player stands on an ordinary floor, plays to
// its end with the decide button alone and leaves the screen as it found it.
TEST(StoryScripts, EveryScriptPlaysToItsEndAndLeavesTheScreenClear) {
    // The shipped scripts, those with a source: other tests write scripts of their own into the
    // game folder while this one may run.
    std::vector<std::string> names;
    auto sources = std::filesystem::path(VESK_TEST_DATA).parent_path().parent_path() / "content" / "events";
    for (const auto& e : std::filesystem::directory_iterator(sources))
        if (e.path().extension() == ".csv") names.push_back(e.path().filename().string());
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        FieldGame g(PL_BRENNA, kRoom);
        g.ctx().storyFlags[11] = 1; // the village's welcome is seen, so that only this script plays
        g.ctx().event->load(g.ctx(), name);
        ASSERT_TRUE(playOut(g)) << name << " never ends";
        if (g.ctx().mode == MODE_ENDING) continue;
        expectScreenClear(g, name);
    }
}

TEST(StoryScripts, FirstClearCongratulatesAndLeavesForTheVillage) {
    for (bool firstVisit : {false, true}) {
        FieldGame g(PL_BRENNA, kRoom);
        g.ctx().storyFlags[11] = firstVisit ? 0 : 1;
        g.ctx().event->load(g.ctx(), "clear_default.csv");
        ASSERT_TRUE(playOut(g));
        EXPECT_TRUE(inVillage(g)) << "first visit " << firstVisit;
        // On the first visit the village's welcome takes over and plays to its end.
        if (firstVisit) {
            EXPECT_EQ(g.ctx().storyFlags[11], 1);
            EXPECT_EQ(g.ctx().storyFlags[10], 1) << "the house's door leads to the village from now on";
        }
        expectScreenClear(g, "clear_default.csv");
    }
}

// The village map's two halves, the village and the inn's room, are joined by
// the door and the doormat; the scripts carry the player across.
TEST(StoryScripts, InnDoorAndDoormatCarryThePlayerBetweenTheVillageAndTheInn) {
    FieldGame g(PL_BRENNA, kRoom);
    g.ctx().storyFlags[11] = 1;
    enterVillage(g);
    ASSERT_TRUE(inVillage(g));
    CCharaPlayer& p = g.player();
    // From the room's start, two steps down reach the doormat.
    ASSERT_EQ(g.px(), 39);
    ASSERT_EQ(g.py(), 14);
    g.frames(2, {Right});
    g.settle();
    for (int i = 0; i < 40 && !g.ctx().event->running; ++i)
        g.frame(i % 12 < 2 ? std::initializer_list<int>{Down} : std::initializer_list<int>{});
    ASSERT_TRUE(playOut(g));
    EXPECT_EQ(g.px(), 3);
    EXPECT_EQ(g.py(), 5);
    EXPECT_EQ(p.facing, 2) << "out of the door, facing the village";
    expectScreenClear(g, "house2sabel.csv");
    // One step up is the inn's door, and back inside.
    for (int i = 0; i < 40 && !g.ctx().event->running; ++i)
        g.frame(i % 12 < 2 ? std::initializer_list<int>{Up} : std::initializer_list<int>{});
    ASSERT_TRUE(playOut(g));
    EXPECT_EQ(g.px(), 40);
    EXPECT_EQ(g.py(), 15);
    EXPECT_EQ(g.player().facing, 6) << "in through the door, facing the room";
    expectScreenClear(g, "sabel2house.csv");
    EXPECT_TRUE(inVillage(g));
}
