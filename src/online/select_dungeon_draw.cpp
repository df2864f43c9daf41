/*
 * Paints the dungeon selection screen from the state that open and update leave: titles of the
 * current page in the left frame, the chosen entry's details on the right, and its comment below.
 * Nothing in the object is changed here.
 */
#include "online/select_dungeon.h"

#include "platform/graphics.h"
#include "shell/game_context.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <cstdio>

namespace vesk {

namespace {

constexpr Color kWhite = rgb(255, 255, 255), kLabel = rgb(128, 192, 255);
constexpr const char* kDifficulty[] = {"Easy", "Normal", "Hard", "Lunatic"};

const char* known(bool yes) { return yes ? "識別済" : "未識別"; }

} // namespace

void CSelectDungeon::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    auto text = [&](std::string_view s, int x, int y, Color c) { drawText(ctx, s, x, y, ctx.fontMain, 0, c); };
    ctx.window->drawFrame(gfx, 16, 16, 224, 312);
    // Only rows that hold an entry are drawn, so a last page of 3 entries leaves rows 3..9 blank.
    for (int i = 0; i < kRows; ++i)
        if (page * kRows + i < count)
            text(entries[static_cast<std::size_t>(page * kRows + i)].title, 48, 32 + 28 * i, kWhite);
    ctx.window->drawFrame(gfx, 240, 16, 224, 312);
    gfx.draw(ctx.window->windowEmblem(), 368, 360, true);
    ctx.window->drawFrame(gfx, 16, 328, 448, 128);
    // An empty list has no entry to describe.
    if (selected() < 0 || selected() >= count) return;
    const Entry& e = entries[static_cast<std::size_t>(selected())];
    text(e.comment, 32, 344, kWhite);
    text("製作者", 256, 32, kLabel);
    text(e.author, 272, 60, kWhite);
    text("難易度", 256, 88, kLabel);
    // The mask keeps the index inside the four names, so a difficulty of 5 would show as "Normal".
    text(kDifficulty[e.difficulty & 3], 356, 88, kWhite);
    char floors[16];
    // floors counts the entrance floor, so 11 is shown as " 10".
    std::snprintf(floors, sizeof floors, "%2d", e.floors - 1);
    text("階層", 256, 116, kLabel);
    text(floors, 356, 116, kWhite);
    text("持ち込み", 256, 144, kLabel);
    text(e.carryIn ? "可" : "不可", 356, 144, kWhite);
    text("草", 256, 172, kLabel);
    text(known(e.herbsKnown), 356, 172, kWhite);
    text("魔導書", 256, 200, kLabel);
    text(known(e.grimoiresKnown), 356, 200, kWhite);
    text("杖", 256, 228, kLabel);
    text(known(e.rodsKnown), 356, 228, kWhite);
    // The cursor sits 2 pixels below its title row, whose y is 32 + 28 * row.
    gfx.draw(ctx.window->cursorMark(), 32, row * 28 + 34, true);
}

} // namespace vesk
