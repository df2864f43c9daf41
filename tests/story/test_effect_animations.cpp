// Effect animations: how long each kind holds the game, where the projectiles
// fly, which effects of the turn engine, traps and film start one, and what a
// few kinds draw.
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "support/screen_regions.h"
#include "support/stand_in.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/trap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "############", //
    "#..........#", //
    "#..........#", //
    "#....@.....#", //
    "#..........#", //
    "#..........#", //
    "############",
};

// Plays frames until the effect is gone; how many frames drew it still under
// way (framesLeft above 0), counting the frame `started` that created it.
int framesShown(FieldGame& g, bool started = true) {
    int shown = started && g.ctx().effect && g.ctx().effect->framesLeft > 0 ? 1 : 0;
    for (int i = 0; i < 2000 && g.ctx().effect; ++i) {
        g.frame();
        if (g.ctx().effect && g.ctx().effect->framesLeft > 0) ++shown;
    }
    return shown;
}

// Frames until the frame loop deletes the effect, which was made outside a frame.
int framesHeld(FieldGame& g) {
    int held = 0;
    while (g.ctx().effect && held < 2000) g.frame(), ++held;
    return held;
}

} // namespace

// Every kind's length: the frames it holds the game when made outside a frame
// (the frame loop counts it down from the next frame on). The flying kinds
// (2, 7, 8, 11, 13) are given 1000 frames and end on arrival instead. The
// same with and without pixels.
TEST(EffectAnimations, EveryKindLastsItsLength) {
    struct Kind {
        int kind, length;
    };
    const Kind kinds[] = {
        {0, 30},   {6, 32},   {9, 30},   {10, 19},  {14, 39},  {16, 60},  {17, 60},   {18, 128},  {19, 60}, {20, 60},
        {21, 128}, {22, 60},  {23, 120}, {24, 60},  {25, 60},  {26, 90},  {28, 96},   {29, 60},   {30, 30}, {31, 120},
        {32, 128}, {33, 192}, {34, 128}, {35, 64},  {36, 120}, {37, 128}, {38, 2},    {41, 128},  {42, 1},  {43, 27},
        {44, 47},  {46, 59},  {50, 24},  {2, 1000}, {7, 1000}, {8, 1000}, {11, 1000}, {13, 1000},
    };
    for (auto pixels : {FieldGame::Pixels::Drawn, FieldGame::Pixels::Skipped}) {
        FieldGame g(PL_TESSA, kRoom, 1, pixels);
        StandIn& target = addStandIn(g, 3, g.px() + 2, g.py() + 1);
        for (const Kind& k : kinds) {
            g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), &g.player(), &target, k.kind);
            EXPECT_EQ(g.ctx().effect->framesLeft, k.length) << "kind " << k.kind;
            if (k.length == 1000) {
                g.ctx().effect.reset();
                continue;
            }
            int frameCounter = g.ctx().frameCounter;
            int x = g.px();
            EXPECT_EQ(framesHeld(g), k.length) << "kind " << k.kind;
            EXPECT_EQ(g.ctx().frameCounter, frameCounter + k.length);
            EXPECT_EQ(g.px(), x);
        }
    }
}

// A kind the game does not know shows nothing and holds nothing up.
TEST(EffectAnimations, AnUnknownKindEndsAtOnce) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    for (int kind : {-1, 1, 12, 15, 39, 99}) {
        g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), &g.player(), nullptr, kind);
        EXPECT_EQ(framesHeld(g), 1) << "kind " << kind;
    }
}

// Kind 27 shows nothing and is gone at the next frame.
TEST(EffectAnimations, AnEmptySpellIsGoneAtTheNextFrame) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), &g.player(), nullptr, 27);
    EXPECT_EQ(g.ctx().effect->framesLeft, 0);
    g.frame();
    EXPECT_EQ(g.ctx().effect, nullptr);
}

// Projectiles fly 8 pixels a frame (beans 16) from their source and end on
// arrival: the frames they show are the distance over the speed.
TEST(EffectAnimations, ProjectilesShowUntilTheyArrive) {
    for (auto pixels : {FieldGame::Pixels::Drawn, FieldGame::Pixels::Skipped}) {
        FieldGame g(PL_TESSA, kRoom, 1, pixels);
        g.player().facing = 0;
        StandIn& near = addStandIn(g, 3, g.px() + 1, g.py());
        StandIn& far = addStandIn(g, 4, g.px() - 3, g.py() + 4);
        auto fly = [&](const CChara* from, const CChara* to, int kind) {
            g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), from, to, kind);
            draw(g.ctx()); // the frame that makes an effect draws it too
            return framesShown(g);
        };
        EXPECT_EQ(fly(&g.player(), &near, 11), 48 / 8) << "one tile";
        EXPECT_EQ(fly(&near, &g.player(), 7), 48 / 8) << "back";
        EXPECT_EQ(fly(&g.player(), &near, 2), 48 / 16) << "beans fly twice as fast";
        // 3 and 4 tiles away: 5 tiles straight, 240 pixels.
        EXPECT_EQ(fly(&g.player(), &far, 13), 240 / 8);
        // Without a target the shot flies 288 pixels in the shooter's facing.
        EXPECT_EQ(fly(&g.player(), nullptr, 11), 288 / 8);
        g.player().facing = 3;
        EXPECT_EQ(fly(&g.player(), nullptr, 11), 288 / 8) << "diagonally as far";
        // Towards a tile two tiles up.
        g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), &g.player(), static_cast<float>(g.px()),
                                                      static_cast<float>(g.py() - 2), 11);
        draw(g.ctx());
        EXPECT_EQ(framesShown(g), 96 / 8);
    }
}

// A target that leaves the floor while the bolt flies is still where the bolt
// goes: the bolt keeps the tile it saw it on.
TEST(EffectAnimations, ABoltToAnActorThatLeftFliesToItsTile) {
    FieldGame g(PL_TESSA, kRoom);
    g.player().facing = 4; // away from the target: a lost target must not turn it round
    addStandIn(g, 3, g.px() + 3, g.py());
    g.ctx().effect = std::make_unique<CAnimation>(g.ctx(), &g.player(), g.ctx().npcs[3].get(), 11);
    draw(g.ctx());
    g.frame();
    g.ctx().npcs[3].reset();
    EXPECT_EQ(framesShown(g, false) + 2, 144 / 8);
}

// A monster's action whose start effect shoots a bolt at the player next to
// it: the bolt shows for six frames (8 x 6 = 48) and the game then goes on.
TEST(EffectAnimations, ABoltToTheNextTileShowsForSixFrames) {
    FieldGame g(PL_TESSA, kRoom);
    StandIn& m = addStandIn(g, 3, g.px() + 1, g.py());
    ActionParams shot;
    shot.animKind = 3;
    shot.startEffect = 13;
    shot.hits.emplace_back(&g.player(), "", 0);
    QueueAction(g.ctx(), kSpellFrames, m, std::move(shot));
    g.frame();
    ASSERT_NE(g.ctx().effect, nullptr);
    EXPECT_EQ(g.ctx().effect->kind, 11);
    EXPECT_EQ(g.ctx().effect->framesLeft, 1000);
    EXPECT_EQ(framesShown(g), 6);
    EXPECT_FALSE(g.ctx().actionQueue.empty()) << "the action plays on after the bolt";
}

// A bursting monster's flames are visible for 60 frames (0 up to 472 pixels)
// and then end.
TEST(EffectAnimations, FlamesEndAfterSixtyFrames) {
    for (auto pixels : {FieldGame::Pixels::Drawn, FieldGame::Pixels::Skipped}) {
        FieldGame g(PL_TESSA, kRoom, 1, pixels);
        StandIn& m = addStandIn(g, 3, g.px() + 2, g.py());
        EXPECT_TRUE(RunEffect(*g.ctx().turn, &m, g.ctx(), 4, nullptr));
        ASSERT_NE(g.ctx().effect, nullptr);
        EXPECT_EQ(g.ctx().effect->kind, 8);
        EXPECT_EQ(g.ctx().effect->target.get(g.ctx()), &g.player());
        draw(g.ctx());
        EXPECT_EQ(framesShown(g), 480 / 8);
    }
}

// The turn engine's effects that show an animation: which kind, and towards
// whom (the first hit's target, or the player for the burst).
TEST(EffectAnimations, TheTurnEnginesEffectsStartTheirAnimations) {
    struct Case {
        int code, kind;
    };
    const Case cases[] = {{3, 2}, {26, 2}, {4, 8}, {6, 14}, {13, 11}, {19, 10}, {27, 11}, {33, 7}, {34, 7}};
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    StandIn& m = addStandIn(g, 3, g.px() + 2, g.py());
    StandIn& ally = addStandIn(g, 0, g.px() - 1, g.py());
    for (const Case& c : cases) {
        for (CChara* target : {static_cast<CChara*>(&g.player()), static_cast<CChara*>(&ally)}) {
            g.ctx().effect.reset();
            RunEffect(*g.ctx().turn, &m, g.ctx(), c.code, target);
            ASSERT_NE(g.ctx().effect, nullptr) << c.code;
            EXPECT_EQ(g.ctx().effect->kind, c.kind) << c.code;
            EXPECT_EQ(g.ctx().effect->source.get(g.ctx()), &m) << c.code;
            CChara* towards = c.code == 4 ? &g.player() : target;
            EXPECT_EQ(g.ctx().effect->target.get(g.ctx()), towards) << c.code;
        }
    }
    // Effects without an animation leave none.
    g.ctx().effect.reset();
    for (int code : {0, 16, 14, 15, 30}) RunEffect(*g.ctx().turn, &m, g.ctx(), code, &g.player());
    EXPECT_EQ(g.ctx().effect, nullptr);
}

// A trap that goes off holds the game for 30 frames; the player, walking on,
// stands still meanwhile.
TEST(EffectAnimations, ATrapThatGoesOffPausesTheGame) {
    for (uint32_t seed = 1; seed < 40; ++seed) {
        FieldGame g(PL_TESSA, kRoom, seed, FieldGame::Pixels::Skipped);
        g.player().facing = 0;
        int x = g.px(), y = g.py();
        g.ctx().traps->AddTrap(4, x + 1, y);
        int frames = 0;
        while (!g.ctx().effect && frames++ < 60) g.frame({Right});
        if (!g.ctx().effect) {
            ASSERT_TRUE(g.logged("罠を踏んだが発動しなかった。"));
            continue; // this seed's trap failed: try another
        }
        EXPECT_TRUE(g.logged("蔓の罠が絡まってきた！"));
        EXPECT_EQ(g.ctx().effect->kind, 0);
        EXPECT_EQ(g.ctx().effect->framesLeft, 30);
        float at = g.player().x;
        int held = 0;
        while (g.ctx().effect && held < 100) {
            g.frame({Right});
            ++held;
            EXPECT_EQ(g.player().x, at) << "frozen in frame " << held;
        }
        EXPECT_EQ(held, 30);
        return;
    }
    FAIL() << "no trap went off";
}

// A film flashes on the tile in front, whether or not it photographs anything.
TEST(EffectAnimations, TheFilmFlashesOnTheTileInFront) {
    FieldGame g(PL_BRENNA, kRoom);
    g.player().facing = 2; // down
    UseItem(g.ctx(), g.giveItem(500), true);
    ASSERT_NE(g.ctx().effect, nullptr);
    EXPECT_EQ(g.ctx().effect->kind, 50);
    EXPECT_EQ(g.ctx().effect->tileX, static_cast<float>(g.px()));
    EXPECT_EQ(g.ctx().effect->tileY, static_cast<float>(g.py() + 1));
    EXPECT_EQ(framesHeld(g), 24);
}

// What a few kinds draw, against the same frame drawn without them. The
// effect pictures are stood in for by an item icon (24 x 24).
TEST(EffectAnimations, KindsDrawWhereTheyShould) {
    TempFolder shots("effects");
    FieldGame g(PL_TESSA, kRoom);
    g.player().facing = 0;
    StandIn& target = addStandIn(g, 3, g.px() + 3, g.py());
    g.settle();
    GameContext& ctx = g.ctx();
    Image icon = ctx.items->icon(0);
    ASSERT_TRUE(icon) << "the item sheet is built";

    ctx.effect.reset();
    draw(ctx);
    const Screen plain = shoot(ctx, shots.path(), "plain");
    auto drawn = [&](std::unique_ptr<CAnimation> effect, const char* name) {
        ctx.effect = std::move(effect);
        draw(ctx);
        Screen s = shoot(ctx, shots.path(), name);
        return s;
    };
    auto make = [&](int kind, int f, const CChara* to = nullptr) {
        auto a = std::make_unique<CAnimation>(ctx, &g.player(), to, kind);
        a->cells.assign(CAnimation::kMaxCells, icon);
        a->framesLeft = f;
        return a;
    };
    const int cx = 240, cy = 240; // the player's tile on screen

    // A pause draws nothing.
    EXPECT_EQ(drawn(make(0, 30), "pause").differing(plain, 0, 0, 640, 480), 0);

    // The snow breath at the centre, and nowhere else.
    Screen snow = drawn(make(46, 40), "snow");
    EXPECT_GT(snow.differing(plain, cx - 12, cy - 12, cx + 12, cy + 12), 0);
    EXPECT_EQ(snow.differing(plain, 0, 0, 640, cy - 13), 0);
    EXPECT_EQ(snow.differing(plain, 0, cy + 13, 640, 480), 0);

    // A bolt at its sixth frame is 40 pixels along towards the target...
    Screen bolt = drawn(make(11, 1000 - 5, &target), "bolt");
    EXPECT_GT(bolt.differing(plain, cx + 40 - 12, cy - 12, cx + 40 + 12, cy + 12), 0);
    EXPECT_EQ(bolt.differing(plain, 0, 0, cx + 40 - 13, 480), 0);
    EXPECT_EQ(bolt.differing(plain, cx + 40 + 13, 0, 640, 480), 0);
    // ...and once at the target (3 tiles, 144 pixels) it shows nothing and ends.
    Screen arrived = drawn(make(11, 1000 - 144 / 8, &target), "arrived");
    EXPECT_EQ(arrived.differing(plain, 0, 0, 640, 480), 0);
    EXPECT_EQ(ctx.effect->framesLeft, 0);

    // A thrown item shows its icon; a kind without an icon (10 and up) shows nothing.
    auto thrown = [&](int iconIndex) {
        auto a = std::make_unique<CAnimation>(ctx, &g.player(), &target, CAnimation::kThrownItem);
        a->iconIndex = iconIndex;
        a->framesLeft = 1000 - 5;
        return a;
    };
    EXPECT_GT(drawn(thrown(0), "thrown").differing(plain, cx + 28, cy - 12, cx + 52, cy + 12), 0);
    EXPECT_EQ(drawn(thrown(10), "thrown-other").differing(plain, 0, 0, 640, 480), 0);

    // The flash fills the floor view, but not the side panel.
    Screen flash = drawn(make(42, 1), "flash");
    EXPECT_GT(flash.count(0, 0, 480, 480, near(rgb(255, 255, 128))), 480 * 480 / 2);
    EXPECT_EQ(flash.differing(plain, 480, 0, 640, 480), 0);
    // The dream: red, then blue.
    EXPECT_EQ(drawn(make(38, 2), "red").at(100, 100), rgb(255, 0, 0));
    EXPECT_EQ(drawn(make(38, 1), "blue").at(100, 100), rgb(0, 0, 255));

    // The pulse at f = 36: a disc of radius 30 x (36 mod 16) = 120, yellow
    // (36 / 16 is even) at alpha 64, so the floor under it brightens.
    Screen pulse = drawn(make(35, 36), "pulse");
    EXPECT_GT(pulse.brightness(cx - 100, cy - 20, cx - 60, cy + 20),
              plain.brightness(cx - 100, cy - 20, cx - 60, cy + 20));
    EXPECT_EQ(pulse.differing(plain, 0, 0, 100, 100), 0) << "the corner lies outside the disc";
    EXPECT_EQ(pulse.differing(plain, 480, 0, 640, 480), 0);
    ctx.effect.reset();
}
