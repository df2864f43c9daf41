/*
 * Plays the ending in two phases driven by one frame counter that the caller advances. First, ten
 * slides fade in at 300-frame steps and stay stacked under later ones, then the screen fades to
 * black. The counter then restarts for the closing words. When the message's frames are spent, the
 * story flag is set, the game is saved and control passes to the title screen.
 */
#include "story/ending.h"

#include "persist/saves.h"
#include "shell/game_context.h"
#include "story/text_painter.h"
#include "story/title.h"

#include <cstdio>
#include <numbers>

namespace vesk {

namespace {

// Each slide lies turned a little, this way or that, in degrees.
constexpr int kSlideAngle[CEnding::kSlides] = {10, -5, -15, 20, -10, 15, -20, -5, 5, -10};
constexpr int kSlideFadeFrames = 64;
constexpr int kEndedStoryFlag = 16;
const char* const kClosingWords = "本編クリアおめでとうございます。\\nしかし、ここからが本当の冒険です。";

// The closing words' alpha at frame c of the message: in, held, out.
int messageAlpha(int c) {
    // Rises 4 per frame from 0 at frame 64 (c = 96 gives 128), holds 255 from 128 to 255, then
    // falls from frame 256, reaching 4 at 319.
    if (c >= 64 && c < 128) return 4 * c - 256;
    if (c >= 128 && c < 256) return 255;
    if (c >= 256 && c < 320) return 1280 - 4 * c;
    return 0;
}

} // namespace

CEnding::CEnding(Graphics* gfx) {
    if (!gfx) return;
    for (int i = 0; i < kSlides; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "vesk\\edpic%d.tga", i + 1);
        slides[static_cast<std::size_t>(i)] = gfx->load(name);
    }
}

void CEnding::start() {
    phase = kShowingSlides;
    counter = 0;
}

void CEnding::draw(GameContext& ctx) {
    if (phase == kShowingSlides)
        drawSlides(ctx);
    else
        drawMessage(ctx);
}

void CEnding::drawSlides(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::None, 255);
    gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
    // At counter 650, slide 2 is current and 50 frames into its fade.
    int current = counter / kFramesPerSlide, into = counter % kFramesPerSlide;
    // Slide i starts at frame 300 * i; earlier slides stay drawn beneath it.
    for (int i = 0; i < kSlides && counter >= kFramesPerSlide * i; ++i) {
        if (i == current && into < kSlideFadeFrames) gfx.setBlend(BlendMode::Alpha, 4 * into);
        gfx.drawRotated(slides[static_cast<std::size_t>(i)], 320, 240, 1.0, kSlideAngle[i] * std::numbers::pi / 180,
                        false);
        gfx.setBlend(BlendMode::None, 255);
    }
    if (counter >= kSlidesFadeFrom) {
        // Alpha climbs one per frame, from 0 at frame 3000 to 255 at 3255.
        gfx.setBlend(BlendMode::Alpha, counter - kSlidesFadeFrom);
        gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
        gfx.setBlend(BlendMode::None, 255);
    }
    if (counter >= kSlidesEnd) {
        phase = kShowingMessage;
        counter = 0;
    }
}

void CEnding::drawMessage(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::None, 255);
    gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
    if (int alpha = messageAlpha(counter); alpha > 0) {
        gfx.setBlend(BlendMode::Alpha, alpha);
        drawText(ctx, kClosingWords, 320, 300, ctx.fontMain, 1, rgb(255, 255, 255));
        gfx.setBlend(BlendMode::None, 255);
    }
    if (counter < kMessageEnd) return;
    // The story is over: saved so, and back to the title.
    ctx.storyFlags[kEndedStoryFlag] = 1;
    // The flag is set before saving so the save carries it; a failed save still reaches the title,
    // only with a notice.
    bool saved = SaveGame(ctx);
    ctx.mode = MODE_TITLE;
    ctx.title->enter(ctx);
    if (!saved) ctx.title->notice = kSaveUnwritten;
}

} // namespace vesk
