#include "items/xmenu.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kDown = 0, kUp = 3, kX = 5, kV = 7;
constexpr int kCursorSound = 1, kCancelSound = 2;
constexpr int kLeft = 250, kTop = 24, kLineHeight = 21;
} // namespace

void CXMenu::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    int n = std::max(1, ctx.player->carriedCount());
    if (in.menuPressed(kDown)) {
        cursor = (cursor + 1) % n;
        ctx.sound->play(kCursorSound);
    }
    if (in.menuPressed(kUp)) {
        cursor = (cursor + n - 1) % n;
        ctx.sound->play(kCursorSound);
    }
    bool cancel = (in.down[0][kX] && !in.wasDown[0][kX]) || (in.down[0][kV] && !in.wasDown[0][kV]);
    if (cancel) {
        ctx.sound->play(kCancelSound);
        ctx.mode = MODE_FIELD;
    }
}

void CXMenu::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    const CCharaPlayer& p = *ctx.player;
    int n = p.carriedCount();
    int bottom = kTop + 8 + std::max(1, n) * kLineHeight;
    gfx.setBlend(BlendMode::Alpha, 192);
    gfx.box(kLeft - 8, kTop - 4, 472, bottom, rgb(0, 0, 32), true);
    gfx.setBlend(BlendMode::None, 0);
    gfx.box(kLeft - 8, kTop - 4, 472, bottom, rgb(255, 255, 255), false);
    for (int i = 0; i < n; ++i) {
        int item = p.inventory[i];
        std::string line = (i == p.weaponSlot || i == p.shieldSlot) ? "E " : "  ";
        line += ctx.items->listName(item);
        Color c = i == cursor ? rgb(255, 255, 128) : rgb(255, 255, 255);
        gfx.drawString(kLeft, kTop + i * kLineHeight, line, c, ctx.fontMain, rgb(0, 0, 0));
    }
    if (n == 0) {
        int under = p.underfootItem(ctx);
        if (under >= 0)
            gfx.drawString(kLeft, kTop, "足元: " + ctx.items->listName(under), rgb(255, 255, 255), ctx.fontMain,
                           rgb(0, 0, 0));
    }
}

} // namespace vesk
