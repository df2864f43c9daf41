// The story's own scripts played in the real game, headless: the decide
// button is pressed whenever a talk waits for it, and the test looks at where
// the player stands, which area holds them and what the screen shows when
// the script is over.
//
// This file is compiled with the game's CP932 execution charset: its plain
// literals are CP932, as the game's texts are.

#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/event.h"
#include "story/message.h"
#include "story/transition.h"
#include "support/field_game.h"
#include "support/floor_change.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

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

std::string area(FieldGame& g) { return g.ctx().dungeon->dungeonName; }

// Where a script leaves the player, they can walk on: floor under their feet,
// nobody else on their tile.
void expectStandsFree(FieldGame& g, const std::string& after) {
    GameContext& ctx = g.ctx();
    int tile = ctx.map->TileAt(g.px(), g.py());
    EXPECT_TRUE(tile == TILE_ROOM || tile == TILE_CORRIDOR || tile == TILE_STAIRS)
        << "after " << after << " the player stands on tile kind " << tile << " at " << g.px() << "," << g.py()
        << " in " << area(g);
    for (const auto& npc : ctx.npcs)
        if (npc) {
            EXPECT_FALSE(static_cast<int>(npc->x) == g.px() && static_cast<int>(npc->y) == g.py())
                << "after " << after << " somebody shares the player's tile";
        }
}

// A few frames for the area's moment to start its script, then the script to its end.
void playMoment(FieldGame& g, const std::string& what) {
    g.settle();
    g.frames(3);
    ASSERT_TRUE(playOut(g)) << what << " never ends";
    expectStandsFree(g, what);
}

// Down the floors of the area the player is in until they leave it: each
// floor's talk is read through on the way.
void descendUntilLeaving(FieldGame& g) {
    GameContext& ctx = g.ctx();
    std::string start = area(g);
    // The floors between are the floors' own tests' business: on to the last.
    ctx.dungeon->floorIndex = std::max<int>(ctx.dungeon->floorIndex, ctx.dungeon->floorCount - 1);
    for (int floor = 0; floor < 120 && area(g) == start && ctx.mode == MODE_FIELD; ++floor) {
        dispatch(ctx, DISPOSE_NEXTFLOOR);
        finishFloorChange(ctx);
        playMoment(g, start + " floor " + std::to_string(ctx.dungeon->floorIndex));
    }
}

// The area's floor drawn by hand, nobody else on it; the player takes one step right.
void stepRightOn(FieldGame& g, const std::vector<std::string>& rows) {
    g.useMap(rows);
    for (auto& npc : g.ctx().npcs) npc.reset();
    g.frames(3);
    g.frames(2, {Right});
}

// The player, standing on (x, y) and facing that way, strikes at what stands in front.
void strikeFrom(FieldGame& g, int x, int y, int facing) {
    g.put(g.player(), x, y);
    g.player().facing = facing;
    g.frames(2); // the button is let go first: a strike wants a fresh press
    g.frames(2, {Z});
    g.settle();
}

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
        FieldGame g(PL_BRENNA, kSmallRoom, 1, FieldGame::Pixels::Skipped);
        g.ctx().storyFlags[11] = 1; // the village's welcome is seen, so that only this script plays
        g.ctx().event->load(g.ctx(), name);
        ASSERT_TRUE(playOut(g)) << name << " never ends";
        if (g.ctx().mode == MODE_ENDING) continue;
        expectScreenClear(g, name);
    }
}

TEST(StoryScripts, FirstClearCongratulatesAndLeavesForTheVillage) {
    for (bool firstVisit : {false, true}) {
        FieldGame g(PL_BRENNA, kSmallRoom, 1, FieldGame::Pixels::Skipped);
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
    FieldGame g(PL_BRENNA, kSmallRoom, 1, FieldGame::Pixels::Skipped);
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

// The story from a new game to the after-story, each moment reached the way
// the game reaches it (the dungeons' floors are skipped through; the four first
// clears and the ending screen's return home are set where the story jumps ahead).
TEST(StoryScripts, TheStoryPlaysInOrderFromANewGame) {
    FieldGame g(PL_BRENNA, kSmallRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    auto flag = [&](int i) { return ctx.storyFlags[static_cast<std::size_t>(i)]; };

    // A new game forgets the tutorials seen and the storage box, and opens in the heroine's house.
    ASSERT_GE(ctx.items->createInStorage(0, 0, 5, false), 0);
    dispatch(ctx, DISPOSE_TITLENEW);
    EXPECT_FALSE(ctx.items->storage[5].inUse);
    finishFloorChange(ctx);
    EXPECT_EQ(ctx.mode, MODE_FIELD);
    EXPECT_EQ(ctx.characterIndex, PL_SABEL);
    EXPECT_TRUE(ctx.event->running) << "the opening plays at once";
    playMoment(g, "opening.csv");
    EXPECT_EQ(area(g), "ブレンナの家");
    EXPECT_EQ(flag(1), 1);
    EXPECT_EQ(flag(51), 1) << "the first feather";
    for (int i = 2; i <= 11; ++i) EXPECT_EQ(flag(i), 0) << i;

    // The mountain path: its first step explains the field.
    dispatch(ctx, DISPOSE_IN_HAJIMARI);
    finishFloorChange(ctx);
    stepRightOn(g, {"##########", "#@.......#", "##########"});
    playMoment(g, "tuto1.csv");
    EXPECT_EQ(flag(2), 1);

    // The first thing of each kind picked up is explained, once.
    const int firsts[] = {0, 2, 400, 200, 300}; // a weapon, a shield, a herb, a rod, a book of spells
    for (int i = 0; i < 5; ++i) g.dropItem(firsts[i], 3 + i, 1);
    for (int i = 0; i < 5; ++i) {
        g.frames(2, {Right});
        g.settle();
        ASSERT_TRUE(playOut(g)) << "pick-up " << i;
        EXPECT_EQ(flag(4 + i), 1) << "the tutorial of pick-up " << i;
    }
    expectStandsFree(g, "the pick-up tutorials");

    // Floor 3 shows the photographs on its first step; past the last floor the path is
    // cleared and Brenna says so at home.
    while (ctx.dungeon->floorIndex < 3) {
        dispatch(ctx, DISPOSE_NEXTFLOOR);
        finishFloorChange(ctx);
    }
    stepRightOn(g, {"#####", "#@..#", "#####"});
    playMoment(g, "tuto2.csv");
    EXPECT_EQ(flag(3), 1);
    descendUntilLeaving(g);
    EXPECT_EQ(area(g), "ブレンナの家");
    EXPECT_EQ(flag(10), 1) << "the house's door leads to the village now";

    // The village introduces itself on the first visit.
    dispatch(ctx, DISPOSE_IN_TSUGA);
    finishFloorChange(ctx);
    playMoment(g, "start_hito.csv");
    EXPECT_EQ(area(g), "人間の里");
    EXPECT_EQ(flag(11), 1);
    EXPECT_EQ(flag(52), 1);

    // A first clear is congratulated and ends in the village.
    dispatch(ctx, kEnterEast);
    finishFloorChange(ctx);
    descendUntilLeaving(g);
    EXPECT_EQ(flag(12), 1);
    EXPECT_EQ(area(g), "人間の里");

    // With every first clear, the house's bookshelf holds the monster book, once.
    ctx.storyFlags[13] = ctx.storyFlags[14] = ctx.storyFlags[15] = 1;
    dispatch(ctx, DISPOSE_IN_SABEL);
    finishFloorChange(ctx);
    playMoment(g, "the house");
    strikeFrom(g, 36, 26, 6);
    playMoment(g, "getgumonji.csv");
    EXPECT_EQ(flag(17), 1);
    // The guide and the board of hints: each hint reads to its end where the player stands.
    for (int code = kFirstHint; code <= kLastHint; ++code) {
        dispatch(ctx, code);
        playMoment(g, "hint code " + std::to_string(code));
        EXPECT_EQ(area(g), "ブレンナの家");
    }

    // The last floor of the north: the guardian stands at the summit and talks before the fight;
    // felled, it completes the dungeon, and the finale leads to the ending.
    dispatch(ctx, kEnterNorth);
    finishFloorChange(ctx);
    ctx.dungeon->floorIndex = 44;
    dispatch(ctx, DISPOSE_NEXTFLOOR);
    finishFloorChange(ctx);
    ASSERT_EQ(ctx.dungeon->floorIndex, 45);
    ASSERT_NE(ctx.npcs[8], nullptr);
    EXPECT_EQ(static_cast<int>(ctx.npcs[8]->x), 24);
    EXPECT_EQ(static_cast<int>(ctx.npcs[8]->y), 15);
    EXPECT_FALSE(ctx.choice->active) << "the first meeting has no way home";
    playMoment(g, "battle_orla_brenna.csv");
    EXPECT_EQ(flag(53), 1);
    for (int blow = 0; blow < 40 && ctx.dungeon->floorIndex == 45 && ctx.npcs[8]; ++blow) {
        ctx.npcs[8]->SetHp(1);
        g.player().SetHp(g.player().GetMaxHp());
        strikeFrom(g, 24, 16, 6);
    }
    EXPECT_EQ(ctx.npcs[8], nullptr) << "the guardian has fallen";
    finishFloorChange(ctx);
    ASSERT_TRUE(playOut(g));
    EXPECT_EQ(ctx.mode, MODE_ENDING);
    EXPECT_EQ(flag(54), 1);

    // Back from the ending screen (which marks the story's end), the after-story plays at home.
    ctx.mode = MODE_FIELD;
    ctx.storyFlags[16] = 1;
    dispatch(ctx, DISPOSE_IN_SABEL);
    finishFloorChange(ctx);
    playMoment(g, "after.csv");
    EXPECT_EQ(flag(20), 1);
    EXPECT_EQ(flag(55), 1);
    EXPECT_NE(ctx.npcs[17], nullptr) << "the partner lives in the house now";

    // All five feathers found, the bookshelf tells its secret.
    for (int i = 51; i <= 55; ++i) EXPECT_EQ(flag(i), 1) << i;
    strikeFrom(g, 36, 26, 6);
    playMoment(g, "secret6.csv");
    EXPECT_EQ(flag(26), 1);

    // The shrine in the wood offers its fortune once the monster book is found.
    dispatch(ctx, DISPOSE_IN_TSUGA);
    finishFloorChange(ctx);
    playMoment(g, "the village");
    strikeFrom(g, 24, 22, 0);
    EXPECT_TRUE(ctx.choice->active) << "the shrine answers a bump";
    EXPECT_EQ(ctx.choice->count, 3);
    ctx.choice->active = false;

    // The summit again: the guardian may be fought once more or left.
    dispatch(ctx, kEnterNorth);
    finishFloorChange(ctx);
    ctx.dungeon->floorIndex = 44;
    dispatch(ctx, DISPOSE_NEXTFLOOR);
    finishFloorChange(ctx);
    ASSERT_NE(ctx.npcs[8], nullptr);
    ASSERT_TRUE(ctx.choice->active);
    ASSERT_EQ(ctx.choice->count, 2);
    EXPECT_STREQ(ctx.choice->texts[0].data(), "再戦");
    EXPECT_STREQ(ctx.choice->texts[1].data(), "帰る");
    g.frames(2);
    g.frames(2, {Down});
    g.frames(2);
    g.frames(2, {Z});
    finishFloorChange(ctx);
    g.settle();
    EXPECT_EQ(area(g), "人間の里");
}
