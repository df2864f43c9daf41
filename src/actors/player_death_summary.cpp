/*
 * Draws the panel shown while the player's defeat countdown runs: level, name, floor and band,
 * maximum HP, spirit, fullness, the items in both hands and the end text for the killer.
 * homeCountdown drives it. Nothing shows from 300 up. It fades in from 299 to 240, stays opaque
 * down to 60, and fades out below that. The mark image is added from 179 down whenever
 * rankPosition holds a place other than -1.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/end_text.h"
#include "story/text_painter.h"
#include "story/window.h"
#include "world/dungeon.h"

#include <cstdio>

namespace vesk {

namespace {

constexpr int kShowFrom = 300, kOpaqueFrom = 240, kFadeOutFrom = 60;
constexpr int kNewMarkFrom = 180;
// The icons of the two hands are those of their kinds.
constexpr int kWeaponIcon = ITEM_WEAPON, kShieldIcon = ITEM_SHIELD;

// Example: c = 299 gives 19, c = 240 gives 255, and c = 30 gives 120.
int summaryAlpha(int c) {
    if (c >= kOpaqueFrom) return 1215 - 4 * c;
    if (c >= kFadeOutFrom) return 255;
    return 4 * c;
}

std::string handText(const GameContext& ctx, const CCharaPlayer& p, int slot) {
    int item = ItemInHand(ctx, p, slot);
    // A negative item means an empty hand, which shows a fixed text instead of a name.
    return item >= 0 ? wrapText20(ctx.items->displayName(item)) : "無し";
}

} // namespace

void CCharaPlayer::drawDeathSummary(GameContext& ctx) {
    int c = homeCountdown;
    if (c >= kShowFrom) return;
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, summaryAlpha(c));
    ctx.window->drawFrame(gfx, 16, 59, 448, 362);
    char line[96];
    auto text = [&](std::string_view s, int x, int y) { drawText(ctx, s, x, y, ctx.fontMain, 0, rgb(255, 255, 255)); };
    std::snprintf(line, sizeof line, "Lv %d", level);
    text(line, 32, 75);
    text(name, 128, 75);
    std::snprintf(line, sizeof line, "%d階 %s", ctx.dungeon->floorNumber, ctx.dungeon->BandName());
    text(line, 32, 103);
    std::snprintf(line, sizeof line, "HP %d", maxHp);
    text(line, 32, 131);
    std::snprintf(line, sizeof line, "霊力 %d", spirit);
    text(line, 132, 131);
    std::snprintf(line, sizeof line, "満腹度 %d/%d", fullness, maxFullness);
    text(line, 252, 131);
    gfx.drawRotated(ctx.items->icon(kWeaponIcon), 36, 171, 1.0, 0.0, true);
    gfx.drawRotated(ctx.items->icon(kShieldIcon), 36, 283, 1.0, 0.0, true);
    text(handText(ctx, *this, weaponSlot), 60, 159);
    text(handText(ctx, *this, shieldSlot), 60, 271);
    text(EndText(ctx, killer), 32, 383);
    // Blending is switched off before the mark, so the mark does not fade with the panel.
    gfx.setBlend(BlendMode::None, 0);
    if (c < kNewMarkFrom && rankPosition != -1) gfx.drawRotated(newMarkImage, 240, 300, 1.0, 0.0, true);
}

} // namespace vesk
