/*
 * Runs the message log. push() queues an entry and writes it into the history, update() takes
 * entries off the queue one at a time and counts down how long each shows, and draw() paints the
 * current entry with the speaker portraits. Waiting entries are counted in pendingWaits from
 * push() until they end in update(), where each also steps the event script. The constructor names
 * one sheet per portrait group from the portrait constant table; draw() reads a group's sheet only
 * while one of the two portraits belongs to it and drops it again afterwards.
 */
#include "story/message.h"

#include <cstdarg>
#include <cstdio>

#include "data/constants.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/event.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

namespace vesk {

namespace {

constexpr int kDecide = 4;
constexpr int kSpecialGroup = 25;

// A portrait group's sheet is named after the character of its first code, the word after CI_:
// CI_ORLA_NORMAL opens group 1, so its sheet is vesk\cutin_orla.tga.
std::string sheetName(std::string_view code) {
    // The name runs from index 3, just past CI_, to the next underscore: CI_ORLA_NORMAL gives
    // ORLA. With no further underscore find() gives npos and substr() keeps the rest.
    std::string_view who = code.substr(3, code.find('_', 3) - 3);
    std::string file = "vesk\\cutin_";
    for (char c : who) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file + ".tga";
}

// Codes 0 to 9 are group 0 and 10 to 19 group 1; a negative code has no group.
int groupOf(int code) { return code < 0 ? -1 : code / 10; }

} // namespace

CMessage::CMessage(Graphics&) {
    // Cell k holds the group's code k, so a group has as many cells as its last code says.
    const auto codes = constantTable(ConstantFamily::Portrait);
    // The table is walked in runs of codes of one group; each run sets the cell count from its
    // last value, a last code of 13 giving 4 cells. A group split into two runs keeps what the
    // later run sets.
    for (auto first = codes.begin(); first != codes.end();) {
        const int group = groupOf(first->value);
        auto end = std::find_if(first, codes.end(), [&](const ConstantEntry& c) { return groupOf(c.value) != group; });
        // Group 25 goes to the special sheet; any other group outside 0 to 21 is dropped.
        PortraitSheet* sheet = group == kSpecialGroup                  ? &specialSheet
                               : group >= 0 && group < kPortraitGroups ? &sheets[group]
                                                                       : nullptr;
        if (sheet) *sheet = {sheetName(first->name), std::prev(end)->value % 10 + 1, false};
        first = end;
    }
}

void CMessage::push(std::string_view text, int kind, int param) {
    for (int line = kHistoryLines - 1; line > 0; --line) history[line] = history[line - 1];
    copyBounded(history[0].data(), kHistoryBytes, text);
    // Each waiting entry is counted here and uncounted in update() when it ends, which is what
    // holdsGame() reads.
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
    // vsnprintf cuts the text to the buffer, which is as large as a queued entry's text.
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
        // Decided only on the frame the button goes down, so holding it ends one message, not each
        // one after.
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
    // A showing entry is replaced early only when it is plain and has shown longer than its param
    // frames: with param 60 the timer starts at 179 after the first update and must fall below
    // 120, which happens on the 61st update after it was taken.
    if (!queue.empty() && (!showing || (current.kind == MSG_PLAIN && timer < kPlainFrames - current.param))) {
        current = queue.front();
        queue.pop_front();
        showing = true;
        // A timed entry shows for param frames, any other for kPlainFrames; a waiting-key entry
        // never ends by this timer.
        timer = current.kind == MSG_TIMED ? current.param : kPlainFrames;
    }
    // The timer also keeps running down while nothing shows; taking the next entry resets it.
    --timer;
}

void CMessage::hold(Graphics& gfx, PortraitSheet& sheet, Image* cells, int room, bool shown) {
    // A shown sheet is read once and held stays true even if fewer pictures came back, so a
    // missing file is not tried again while shown. The count read is capped at room, the cells the
    // destination has.
    if (shown && !sheet.held && !sheet.file.empty()) {
        std::vector<Image> read = gfx.loadSheet(sheet.file, std::min(sheet.cells, room), 2, 320, 480);
        std::copy(read.begin(), read.end(), cells);
        sheet.held = true;
    } else if (!shown && sheet.held) {
        // Letting go empties every cell, so portrait() then gives empty images that draw() skips.
        std::fill(cells, cells + room, Image());
        sheet.held = false;
    }
}

void CMessage::holdShownSheets(Graphics& gfx) {
    auto shown = [&](int group) { return groupOf(portraitLeft) == group || groupOf(portraitRight) == group; };
    for (int group = 0; group < kPortraitGroups; ++group)
        hold(gfx, sheets[group], portraitImages[group].data(), kCellsAGroup, shown(group));
    // The special group has a single cell, so every code of group 25 shows the same picture.
    hold(gfx, specialSheet, &portraitSpecial, 1, shown(kSpecialGroup));
}

const Image* CMessage::portrait(int code) const {
    if (code < 0) return nullptr;
    int group = code / 10, cell = code % 10;
    if (group == kSpecialGroup) return &portraitSpecial;
    // Groups past 21 and cells 8 and up have no picture.
    if (group >= kPortraitGroups || cell >= kCellsAGroup) return nullptr;
    return &portraitImages[group][cell];
}

void CMessage::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    holdShownSheets(gfx);
    if (!showing) return;
    // The speaker is drawn opaque and second, over the other portrait, which is half transparent.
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
