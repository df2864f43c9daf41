/*
 * Steps through one combined list of items, sound effect slots first and then music tracks,
 * playing each for a fixed number of frames. update moves forward on a timeout or a right press
 * and back on a left press; start then skips empty items and sets finished_ once it passes the
 * end. item_ begins at -1, so the first update starts item 0. draw reads item_ and finished_ to
 * pick its caption.
 */
#include "shell/sound_test.h"

#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/text_painter.h"

#include <cstdio>

namespace vesk {

namespace {
constexpr int kLeft = 1, kRight = 2;
// An item index i below CSound::kSlots is effect slot i; any higher index is track i -
// CSound::kSlots.
constexpr int kItems = CSound::kSlots + CBGM::kTracks;
} // namespace

void SoundTest::start(GameContext& ctx) {
    // Skip the slots and tracks that have nothing in them.
    while (item_ < kItems) {
        bool effect = item_ < CSound::kSlots;
        if (item_ >= 0 &&
            (effect ? ctx.sound->effects[item_] != nullptr : ctx.bgm->tracks[item_ - CSound::kSlots] != nullptr))
            break;
        ++item_;
    }
    // Running off the end stops the music and latches finished_; after that, update only keeps
    // input and music ticking.
    if (item_ >= kItems) {
        finished_ = true;
        ctx.bgm->stopAll();
        return;
    }
    frames_ = 0;
    if (item_ < CSound::kSlots) {
        // Music is stopped before an effect so the effect is heard on its own.
        ctx.bgm->stopAll();
        ctx.sound->play(item_);
    } else {
        ctx.bgm->play(item_ - CSound::kSlots);
    }
}

void SoundTest::update(GameContext& ctx) {
    ctx.input->update(ctx);
    ctx.bgm->update(ctx);
    // Input and music are still updated after the end, so the caller can keep reading keys.
    if (finished_) return;
    if (item_ < 0) {
        item_ = 0;
        start(ctx);
        return;
    }
    ++frames_;
    // An effect moves on after 90 frames and a track after 600, unless a key comes first.
    int length = item_ < CSound::kSlots ? kEffectFrames : kTrackFrames;
    if (ctx.input->menuPressed(kLeft)) {
        // Back to the previous item that has a file.
        int previous = item_ - 1;
        // Searches backwards past empty items; when nothing earlier has a file, previous ends at
        // -1 and the press is ignored.
        while (previous >= 0 && (previous < CSound::kSlots ? !ctx.sound->effects[previous]
                                                           : !ctx.bgm->tracks[previous - CSound::kSlots]))
            --previous;
        if (previous >= 0) {
            item_ = previous;
            start(ctx);
        }
    } else if (ctx.input->menuPressed(kRight) || frames_ >= length) {
        ++item_;
        start(ctx);
    }
}

void SoundTest::draw(GameContext& ctx) {
    ctx.gfx->clear();
    char line[96];
    if (finished_) {
        std::snprintf(line, sizeof line, "おしまい");
    } else if (item_ >= 0 && item_ < CSound::kSlots) {
        std::snprintf(line, sizeof line, "効果音 %d", item_);
    } else if (item_ >= CSound::kSlots) {
        std::snprintf(line, sizeof line, "音楽 %d", item_ - CSound::kSlots);
    } else {
        line[0] = '\0';
    }
    drawText(ctx, line, 320, 160, ctx.fontLarge, 1, rgb(255, 255, 255));
    if (!finished_ && item_ >= 0 && item_ < CSound::kSlots)
        drawText(ctx, CSound::fileOf(item_), 320, 230, ctx.fontMain, 1, rgb(255, 255, 255));
    drawText(ctx, "←→ で前後へ", 320, 280, ctx.fontMain, 1, rgb(200, 200, 255));
    ctx.bgm->drawCaption(ctx);
}

} // namespace vesk
