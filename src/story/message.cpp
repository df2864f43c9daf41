#include "story/message.h"

#include <cstdarg>
#include <cstdio>

#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/event.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr int kDecide = 4;
constexpr int kSpecialGroup = 25;

void loadCutins(Graphics& gfx, const char* file, std::array<Image, 8>& group) {
    auto cells = gfx.loadSheet(file, 3, 2, 320, 480);
    std::copy(cells.begin(), cells.end(), group.begin());
}

} // namespace

CMessage::CMessage(Graphics& gfx) {
    loadCutins(gfx, "vesk\\cutin_orla.tga", portraitImages[1]);
    loadCutins(gfx, "vesk\\cutin_brenna.tga", portraitImages[21]);
}

void CMessage::push(std::string_view text, int kind, int param) {
    for (int line = kHistoryLines - 1; line > 0; --line) history[line] = history[line - 1];
    copyBounded(history[0].data(), kHistoryBytes, text);
    if (kind == MSG_WAITKEY || kind == MSG_TIMED) ++pendingWaits;
    MessageEntry entry;
    copyBounded(entry.text, sizeof entry.text, text);
    entry.kind = kind;
    entry.param = param;
    queue.push_back(entry);
}

void CMessage::pushf(int kind, int param, const char* format, ...) {
    char text[sizeof(MessageEntry::text)];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    push(text, kind, param);
}

void CMessage::clear() {
    showing = false;
    pendingWaits = 0;
    queue.clear();
}

void CMessage::update(GameContext& ctx) {
    if (showing) {
        const CInput& in = *ctx.input;
        bool decided = in.down[0][kDecide] && !in.wasDown[0][kDecide];
        bool timeUp = current.kind != MSG_WAITKEY && timer == 0;
        if (timeUp || (current.kind == MSG_WAITKEY && decided)) {
            showing = false;
            if (current.kind == MSG_WAITKEY) {
                --pendingWaits;
                ctx.sound->play(SE_OK);
                ctx.event->step(ctx);
            } else if (current.kind == MSG_TIMED) {
                --pendingWaits;
                ctx.event->step(ctx);
            }
        }
    }
    if (!queue.empty() && (!showing || (current.kind == MSG_PLAIN && timer < kPlainFrames - current.param))) {
        current = queue.front();
        queue.pop_front();
        showing = true;
        timer = current.kind == MSG_TIMED ? current.param : kPlainFrames;
    }
    --timer;
}

const Image* CMessage::portrait(int code) const {
    if (code < 0) return nullptr;
    int group = code / 10, cell = code % 10;
    if (group == kSpecialGroup) return &portraitSpecial;
    if (group >= kPortraitGroups || cell >= 8) return nullptr;
    return &portraitImages[group][cell];
}

void CMessage::draw(GameContext& ctx) {
    if (!showing) return;
    Graphics& gfx = *ctx.gfx;
    auto drawPortrait = [&](int code, int x, bool speaking) {
        const Image* image = portrait(code);
        if (!image || !*image) return;
        gfx.setBlend(speaking ? BlendMode::None : BlendMode::Alpha, speaking ? 255 : 127);
        gfx.draw(*image, x, 0, true);
        gfx.setBlend(BlendMode::None, 255);
    };
    if (leftSpeaks) {
        drawPortrait(portraitRight, 200, false);
        drawPortrait(portraitLeft, -40, true);
    } else {
        drawPortrait(portraitLeft, -40, false);
        drawPortrait(portraitRight, 200, true);
    }
    gfx.draw(ctx.window->windowEmblem(), 370, 368, true);
    ctx.window->drawFrame(gfx, 16, 352, 450, 112);
    drawText(ctx, current.text, 28, 364, ctx.fontMain, 0, rgb(255, 255, 255));
    if (current.kind == MSG_WAITKEY && (ctx.frameCounter / 10) % 2 == 0)
        gfx.draw(ctx.window->nextMark(), 232, 456, true);
}

void CMessage::drawHistory(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, 127);
    gfx.box(0, 0, 480, 480, rgb(0, 0, 0), true);
    gfx.setBlend(BlendMode::None, 255);
    ctx.window->drawFrame(gfx, 16, 16, 450, 448);
    for (int line = kHistoryLines - 1, y = 28; line >= 0; --line, y += 112)
        drawText(ctx, history[line].data(), 28, y, ctx.fontMain, 0, rgb(255, 255, 255));
}

} // namespace vesk
