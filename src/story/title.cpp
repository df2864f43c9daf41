/*
 * Runs the title screen frame by frame. enter resets it and reads the save. update advances the
 * fade-in counter, routes input to the menu, the pad setup or the delete question by subState, and
 * moves the flyers. draw then paints everything. The menu's decisions either act at once or hand
 * off through dispatch codes and the pad setup, which share the cursor and subState fields. Flyers
 * live in a fixed pool, launched into free slots and retired once they rise off the top.
 */
#include "story/title.h"

#include "persist/saves.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/dispatcher.h"
#include "story/pad_setup.h"
#include "story/text_painter.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace vesk {

const char* const kSaveUnreadable = "セーブデータを読み込めませんでした。";
const char* const kSaveUnwritten = "セーブデータを書き込めませんでした。";

namespace {

constexpr int kTitleMusic = 0;
constexpr int kRisePerFrame = 2, kTumblePerFrame = 2;
constexpr float kFlyerHalf = 32; // flyers are squares of 64 x 64
constexpr float kStartY = 512;   // they rise from below the screen
constexpr float kGoneAbove = -32;
constexpr int kCursorY = 360, kCursorLeft = 208, kCursorStep = 74;
constexpr int kNoticeY = 440;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

} // namespace

CTitle::CTitle(Graphics* gfx) {
    if (!gfx) return;
    background = gfx->load("vesk\\title.png");
    padPicture = gfx->load("vesk\\keyconfig.tga");
    cursorPicture = gfx->load("vesk\\titlecur.png");
    for (int i = 0; i < kFlyers; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "vesk\\pics\\%02d.tga", i + 1);
        flyers[static_cast<std::size_t>(i)] = gfx->load(name);
    }
}

void CTitle::enter(GameContext& ctx) {
    cursor = kQuit;
    subState = kMenu;
    frames = 0;
    notice.clear();
    // The run the game was in, if any, is left unrecorded: it did not end.
    ctx.run.active = false;
    // The notice is set only when the save is refused; any other outcome of LoadGame leaves it
    // empty.
    if (LoadGame(ctx) == SaveRead::Refused) notice = kSaveUnreadable;
    suspendedRun = HasContinue();
    // gameExists reads storyFlags and suspendedRun, so it must come after LoadGame and
    // HasContinue. The cursor starts on continue when there is a game, and on new game otherwise.
    cursor = gameExists(ctx) ? kContinue : kNewGame;
    for (Particle& p : particles) p.active = false;
}

bool CTitle::gameExists(const GameContext& ctx) const { return ctx.storyFlags[1] == 1 || suspendedRun; }

void CTitle::update(GameContext& ctx) {
    // The music starts on frame 32 exactly, and input is read only from frame 33 on.
    if (frames == kQuietFrames) ctx.bgm->play(kTitleMusic);
    if (frames > kQuietFrames) {
        switch (subState) {
        case kMenu:
            updateMenu(ctx);
            break;
        case kAssigningPad:
            updatePadSetup(ctx, *this);
            break;
        case kAskingToDelete:
            // The question's own box answers first; its cancel closes it.
            if (ctx.input->down[0][5] && !ctx.input->wasDown[0][5]) subState = kMenu;
            break;
        default:
            break;
        }
    }
    ++frames;
    // Flyers keep moving in every substate, though new ones are launched only from the menu. One
    // starting at 512 rises 2 pixels a frame and is retired on its 273rd frame, when y reaches
    // -34, the first value below -32.
    for (Particle& p : particles) {
        if (!p.active) continue;
        p.y -= kRisePerFrame;
        p.tumble += kTumblePerFrame;
        if (p.y < kGoneAbove) p.active = false;
    }
}

void CTitle::launchParticle(GameContext& ctx) {
    // Takes the first free slot; when all 256 are in use, nothing is launched.
    for (Particle& p : particles) {
        if (p.active) continue;
        p.active = true;
        p.picture = ctx.rng.rand(kFlyers - 1);
        p.x = static_cast<float>(ctx.rng.rand(Graphics::kScreenWidth));
        p.y = kStartY;
        p.tumble = static_cast<float>(ctx.rng.rand(359));
        p.spin = static_cast<float>(ctx.rng.rand(359));
        // A draw of 0 gives scale 0.1, so no flyer is smaller than a tenth of its 64-pixel size.
        p.scale = static_cast<float>(ctx.rng.rand(90) + 10) / 100;
        return;
    }
}

void CTitle::updateMenu(GameContext& ctx) {
    const CInput& in = *ctx.input;
    if (frames % 2 == 0) launchParticle(ctx);
    bool exists = gameExists(ctx);
    if (in.menuPressed(1)) {
        ctx.sound->play(SE_CURSOR);
        int was = cursor--;
        // Without a game, continue is skipped both ways. From new game the decrement lands on
        // continue and is moved on to quit. From quit the increment lands on continue and is moved
        // on to new game.
        if (!exists && was == kNewGame) cursor = kQuit; // continue is skipped
    }
    if (in.menuPressed(2)) {
        ctx.sound->play(SE_CURSOR);
        int was = cursor++;
        if (!exists && was == kQuit) cursor = kNewGame;
    }
    // The row wraps before a decision, so a move and decide in one frame choose where the cursor lands.
    if (cursor < kQuit) cursor = kPadSetup;
    if (cursor > kPadSetup) cursor = kQuit;
    // Decide fires on the frame button 4 goes down, not on every frame it is held.
    if (in.down[0][4] && !in.wasDown[0][4]) {
        ctx.sound->play(SE_OK);
        decide(ctx);
        return;
    }
    // Cancel on continue asks whether to delete the save.
    if (exists && cursor == kContinue && in.down[0][5] && !in.wasDown[0][5]) {
        ctx.sound->play(SE_CANCEL);
        subState = kAskingToDelete;
        dispatch(ctx, DISPOSE_TITLEDEL);
    }
}

void CTitle::decide(GameContext& ctx) {
    switch (cursor) {
    case kQuit:
        ctx.quitRequested = 1;
        break;
    case kContinue:
        // A suspended run carries on where it stopped; otherwise the saved game from its place.
        if (suspendedRun && ResumeFromContinue(ctx)) {
            DeleteContinue();
            ctx.mode = MODE_FIELD;
            break;
        }
        if (LoadGame(ctx) == SaveRead::Refused) notice = kSaveUnreadable;
        // The saved game is continued through the dispatch code even when the read was refused.
        dispatch(ctx, DISPOSE_TITLEOK);
        break;
    case kNewGame:
        dispatch(ctx, DISPOSE_TITLENEW);
        break;
    case kPadSetup:
        startPadSetup(ctx, *this);
        break;
    default:
        break;
    }
}

void CTitle::drawParticles(Graphics& gfx) const {
    // Each flyer is a square turned about the screen's normal, then tumbled
    // about its horizontal axis, seen straight on.
    static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : particles) {
        if (!p.active) continue;
        float cs = std::cos(radians(p.spin)), ss = std::sin(radians(p.spin)), ct = std::cos(radians(p.tumble));
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // Corner offsets are ±32 × scale. Spin rotates them, and multiplying the rotated y by
            // cos(tumble) flattens the square: at tumble 90 it shrinks to a horizontal line, and
            // past 90 it is drawn flipped.
            float x = kCorner[i][0] * kFlyerHalf * p.scale, y = kCorner[i][1] * kFlyerHalf * p.scale;
            float rx = x * cs - y * ss, ry = x * ss + y * cs;
            v[i] = {p.x + rx, p.y + ry * ct, kUv[i][0], kUv[i][1]};
        }
        const Vertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
        gfx.drawTriangles(flyers[static_cast<std::size_t>(p.picture)], triangles, 6, true);
    }
}

void CTitle::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::None, 255);
    gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
    // During the first 32 frames the flyers fade in at alpha 8 × frames: 0 on frame 0, 248 on
    // frame 31.
    if (frames < kQuietFrames) gfx.setBlend(BlendMode::Alpha, 8 * frames);
    drawParticles(gfx);
    gfx.setBlend(BlendMode::None, 255);
    if (frames >= kQuietFrames) {
        gfx.draw(background, 0, 0, true);
        // The cursor moves 74 pixels per entry from x 208: new game (2) puts it at 356.
        gfx.drawRotated(cursorPicture, static_cast<float>(kCursorLeft + kCursorStep * cursor),
                        static_cast<float>(kCursorY), 1.0, 0.0, true);
        if (!notice.empty())
            drawText(ctx, notice, Graphics::kScreenWidth / 2, kNoticeY, ctx.fontMain, 1, rgb(255, 255, 255));
    }
    if (subState == kAssigningPad) drawPadSetup(ctx, *this);
}

} // namespace vesk
