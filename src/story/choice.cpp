/*
 * Runs the choice box: it opens a list of options, moves the cursor from menu input, and draws the
 * framed list. open copies the codes and texts and places the box. update wraps the cursor and, on
 * a decision or a cancel, closes the box and hands the chosen action code to dispatch. draw
 * measures the texts each frame and resets the width and x that open set from the last width.
 */
#include "story/choice.h"

#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/dispatcher.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <algorithm>

namespace vesk {

namespace {
// These are indices into the input's menu keys and player 0's key states.
constexpr int kUp = 3, kDown = 0, kDecide = 4, kCancel = 5;
constexpr int kRowHeight = 32;
constexpr float kRightEdge = 464;
} // namespace

void CChoice::open(int cancel, const int* optionCodes, const char* const* optionTexts, int optionCount) {
    count = std::clamp(optionCount, 0, kMaxOptions);
    cursor = 0;
    // A cancel index outside the options becomes -1. Cancelling then just closes the box without
    // dispatching anything.
    cancelIndex = cancel >= 0 && cancel < count ? cancel : -1;
    for (int i = 0; i < count; ++i) {
        codes[i] = optionCodes[i];
        copyBounded(texts[i].data(), kTextBytes, optionTexts[i]);
    }
    active = true;
    // There is one 32 pixel row per option, plus 16 pixels above and below. Example: 3 options
    // give a height of 128.
    height = static_cast<float>((count + 1) * kRowHeight);
    y = 16;
    // The width is still the one measured by the last draw, until the next draw corrects it.
    x = kRightEdge - width;
}

void CChoice::offer(int cancel, std::initializer_list<std::pair<const char*, int>> options) {
    const char* t[kMaxOptions];
    int c[kMaxOptions];
    int n = 0;
    for (auto [text, code] : options) {
        if (n == kMaxOptions) break;
        t[n] = text;
        c[n++] = code;
    }
    open(cancel, c, t, n);
}

void CChoice::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    if (in.menuPressed(kUp)) {
        --cursor;
        ctx.sound->play(SE_CURSOR);
    }
    if (in.menuPressed(kDown)) {
        ++cursor;
        ctx.sound->play(SE_CURSOR);
    }
    // The cursor wraps before a decision, so up and decide in one frame
    // choose the option the cursor lands on.
    if (count > 0) cursor = (cursor % count + count) % count;
    // A key counts only on the frame it goes from up to down, so holding it does not repeat.
    bool decided = in.down[0][kDecide] && !in.wasDown[0][kDecide];
    bool cancelled = in.down[0][kCancel] && !in.wasDown[0][kCancel];
    // The box is marked inactive before dispatch, so an action that opens a new choice leaves it
    // open.
    if (decided && count > 0) {
        active = false;
        dispatch(ctx, codes[cursor]);
        ctx.sound->play(SE_OK);
    }
    // A decision takes priority over a cancel in the same frame. A decision with no options still
    // blocks the cancel.
    if (cancelled && !decided) {
        active = false;
        if (cancelIndex != -1) dispatch(ctx, codes[cancelIndex]);
        ctx.sound->play(SE_CANCEL);
    }
}

void CChoice::draw(GameContext& ctx) {
    if (!active) return;
    Graphics& gfx = *ctx.gfx;
    int widest = 0;
    // The extra 48 pixels are the 24 pixel left indent for the cursor and text, plus the same
    // again on the right.
    for (int i = 0; i < count; ++i) widest = std::max(widest, gfx.stringWidth(texts[i].data(), ctx.fontMain) + 48);
    width = static_cast<float>(widest);
    x = kRightEdge - width;
    int left = static_cast<int>(x), top = static_cast<int>(y);
    ctx.window->drawFrame(gfx, left, top, static_cast<int>(width), static_cast<int>(height));
    gfx.draw(ctx.window->cursorMark(), left + 8, top + 16 + kRowHeight * cursor, true);
    for (int i = 0; i < count; ++i)
        drawText(ctx, texts[i].data(), left + 24, top + 16 + kRowHeight * i, ctx.fontMain, 0, rgb(255, 255, 255));
}

} // namespace vesk
