/*
 * Draws one monster on the field. It is skipped when it is hidden and the player cannot see
 * invisible things. Otherwise it is placed on screen and recorded as met, then the spinning
 * attribute marks, the body cell and an optional health bar are drawn over it.
 */
#include "actors/actor_draw.h"
#include "actors/chara.h"
#include "actors/monster_met.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <algorithm>
#include <numbers>

namespace vesk {

namespace {

bool showsHealth(const GameContext& ctx, const CCharaNpc& m) {
    // The bar shows for allies, when either vision ability is equipped, or when any allied monster
    // has the vision skill.
    if (m.isAlly || AbilityCount(ctx, AA_VISIONHP) > 0 || AbilityCount(ctx, DA_VISIONHP) > 0) return true;
    for (const auto& npc : ctx.npcs)
        if (npc && npc->isAlly && npc->skills[SK_VISIONHP]) return true;
    return false;
}

void drawHealthBar(Graphics& gfx, const CCharaNpc& m, int bx, int by) {
    gfx.box(bx - 26, by + 23, bx + 26, by + 28, rgb(0, 0, 0), true);
    gfx.box(bx - 25, by + 24, bx + 25, by + 27, rgb(255, 0, 0), true);
    if (m.maxHp <= 0) return; // a row without statistics has no health to show
    // Hit points scale to 50 pixels: hp 7 of 20 gives 7*50/20 = 17. Negative hp counts as 0, and
    // the long long product cannot overflow.
    long long green = static_cast<long long>(std::max(m.hp, 0)) * 50 / m.maxHp;
    gfx.box(bx - 25, by + 24, bx - 25 + static_cast<int>(green), by + 27, rgb(0, 255, 0), true);
}

} // namespace

void CCharaNpc::Draw(GameContext& ctx) {
    if (!visible && !ctx.player->seeInvisible) return;
    float sx = 0, sy = 0;
    if (!PlaceOnScreen(ctx, *this, sx, sy)) return;
    // This runs before the graphics check, so a monster counts as met even with no graphics
    // device.
    MarkMonsterMet(ctx, Record());
    if (!ctx.gfx) return;
    Graphics& gfx = *ctx.gfx;
    if (ctx.attributeMarks && iconMatch.size() == 3) {
        // The mark turns 12 degrees per frame (converted to radians), making a full turn every 30
        // frames.
        double angle = 12.0 * ctx.frameCounter * std::numbers::pi / 180.0;
        gfx.setBlend(BlendMode::Add, 128);
        if (element == ctx.dungeon->element) gfx.drawRotated(iconMatch[0], sx, sy, 1, angle, true);
        if (season == ctx.dungeon->season) gfx.drawRotated(iconMatch[1], sx, sy, 1, angle, true);
        if (light == EffectiveLight(ctx)) gfx.drawRotated(iconMatch[2], sx, sy, 1, angle, true);
        gfx.setBlend(BlendMode::None, 0);
    }
    // Each facing pair owns a block of maxVariant+1 variants, three cells each. For example,
    // maxVariant 2, facing 5 and variant 1 give ((3 * 2) + 1) * 3 = row 21.
    int row = ((maxVariant + 1) * ((facing & 7) / 2) + variant) * 3;
    DrawBody(ctx, *this, frames, row, sx, sy);
    if (showsHealth(ctx, *this)) drawHealthBar(gfx, *this, static_cast<int>(sx), static_cast<int>(sy));
}

} // namespace vesk
