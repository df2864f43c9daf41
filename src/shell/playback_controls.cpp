/*
 * Turns replay keys into a count of frames to run before each picture, keeping pause, stop and
 * speed between calls, and draws the status line from that same state.
 */
#include "shell/playback_controls.h"

#include "platform/platform.h"
#include "shell/game_context.h"
#include "story/text_painter.h"

#include <cstdio>

namespace vesk {

namespace {
constexpr int kSpace = 0x39, kPeriod = 0x34, kDigit1 = 0x02;
constexpr int kSpeeds[] = {1, 2, 4, 8, 120}; // the last: as fast as the machine goes
const char* const kSpeedNames[] = {"1x", "2x", "4x", "8x", "max"};
} // namespace

// True only on the frame a key goes down; holding it gives no repeat, and the key code must stay
// below 256.
bool PlaybackControls::edge(const Platform& platform, int key) {
    bool down = platform.keyDown(key);
    bool fresh = down && !wasDown_[key];
    wasDown_[key] = down;
    return fresh;
}

// Every key is read before any return, so a press while stopped or unpaused is used up rather than
// kept for later.
int PlaybackControls::framesBeforePicture(Platform& platform) {
    if (edge(platform, key::Escape)) stopped_ = true;
    if (edge(platform, kSpace)) paused_ = !paused_;
    for (int s = 0; s < 5; ++s)
        if (edge(platform, kDigit1 + s)) {
            speed_ = s;
            platform.setVsync(s != 4);
        }
    bool step = edge(platform, kPeriod);
    if (stopped_) return 0;
    if (paused_) return step ? 1 : 0;
    return kSpeeds[speed_];
}

void PlaybackControls::drawOverlay(GameContext& ctx, long long frame, long long total) const {
    char line[128];
    std::snprintf(line, sizeof line, "REPLAY %s %s  %lld / %lld   Space . 1-5 Esc", kSpeedNames[speed_],
                  paused_ ? "PAUSE" : "", frame, total);
    ctx.gfx->setBlend(BlendMode::Alpha, 160);
    ctx.gfx->box(0, 0, Graphics::kScreenWidth, 20, rgb(0, 0, 0), true);
    ctx.gfx->setBlend(BlendMode::None, 0);
    drawText(ctx, line, 6, 2, ctx.fontSmall, 0, rgb(255, 255, 255));
}

} // namespace vesk
