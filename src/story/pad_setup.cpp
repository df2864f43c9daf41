/*
 * Lets the player assign six pad buttons from the title menu. startPadSetup() enters the assigning
 * state, updatePadSetup() takes one newly pressed single button per press in order, and
 * drawPadSetup() shows each assignment's number on the pad picture, the next one in red. The
 * title's cursor is the index of the next assignment. After the sixth the buttons are applied and
 * written out; the X key returns to the menu early without applying or writing.
 */
#include "story/pad_setup.h"

#include "platform/platform.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/text_painter.h"
#include "story/title.h"

#include <cstdio>
#include <string>

namespace vesk {

namespace {

constexpr int kAssignedButtons = 6;
constexpr int kFirstButtonBit = 4; // bits 0 to 3 are the directions
// Where each assignment's number stands on the picture of the pad.
constexpr int kNumberAt[kAssignedButtons][2] = {{577, 175}, {603, 285}, {578, 133}, {592, 347}, {168, 112}, {569, 99}};

// Without a platform the pad reads as nothing held.
uint32_t padNow(const GameContext& ctx) { return ctx.platform ? ctx.platform->padState() : 0; }

void finish(GameContext& ctx, CTitle& title) {
    ctx.sound->play(SE_OK);
    applyPadButtons(ctx);
    // A file that cannot be written costs only the next start: the buttons hold until then.
    if (std::string why = writePadButtons(ctx); !why.empty())
        std::fprintf(stderr, "vesk: cannot write key.cfg: %s\n", why.c_str());
    // Finishing leaves the title cursor on kQuit, as the X exit does.
    title.subState = CTitle::kMenu;
    title.cursor = CTitle::kQuit;
}

} // namespace

// Only a state with exactly one bit from 4 up counts: 0x10 gives 4, while 0x30 (two buttons) and
// 0x1 (a direction) give -1.
int singlePadButton(uint32_t state) {
    for (int bit = kFirstButtonBit; bit < 32; ++bit)
        if (state == (1U << bit)) return bit;
    return -1;
}

void startPadSetup(GameContext& ctx, CTitle& title) {
    title.cursor = 0;
    title.subState = CTitle::kAssigningPad;
    // A button still held from the choice counts only once let go.
    title.previousPad = padNow(ctx);
}

void updatePadSetup(GameContext& ctx, CTitle& title) {
    uint32_t state = padNow(ctx);
    // A press counts only when the state turns to something non-zero and new, so a held button is
    // assigned once, and a second button pressed while holding makes a two-bit state that
    // singlePadButton() refuses.
    if (state != 0 && state != title.previousPad) {
        int bit = singlePadButton(state);
        // The cursor check keeps the write inside the six padButtons slots.
        if (bit >= 0 && title.cursor < kAssignedButtons) ctx.padButtons[static_cast<std::size_t>(title.cursor++)] = bit;
    }
    title.previousPad = state;
    // X is checked after the press, so a button taken in the same update stays in padButtons.
    if (ctx.platform && ctx.platform->keyDown(key::X)) {
        title.subState = CTitle::kMenu;
        title.cursor = CTitle::kQuit;
        return;
    }
    // The sixth press finishes on the same update that took it.
    if (title.cursor >= kAssignedButtons) finish(ctx, title);
}

void drawPadSetup(GameContext& ctx, const CTitle& title) {
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, 192);
    gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(255, 255, 255), true);
    gfx.setBlend(BlendMode::None, 255);
    gfx.draw(title.padPicture, 0, 0, true);
    for (int i = 0; i < kAssignedButtons; ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%d", ctx.padButtons[static_cast<std::size_t>(i)]);
        bool next = i == title.cursor;
        // Numbers other than the next one are drawn half transparent, in black.
        if (!next) gfx.setBlend(BlendMode::Alpha, 127);
        drawText(ctx, number, kNumberAt[i][0], kNumberAt[i][1], ctx.fontMain, 0, next ? rgb(255, 0, 0) : rgb(0, 0, 0));
        gfx.setBlend(BlendMode::None, 255);
    }
    drawText(ctx, "使うパッドのボタンを押してください", 320, 64, ctx.fontMain, 1, rgb(0, 0, 0));
}

} // namespace vesk
