/*
 * Draws the player each frame, and the condition icons used by any actor. Draw first advances the
 * form-change state of PL_TAMSIN. It then draws the body at the fixed screen centre, a wand image
 * while a form change counts down, and the condition marks. A form change starts when the hit
 * points cross a threshold. exTimer then counts down from 16 frames, and exForm flips when it
 * reaches 0.
 */
#include "actors/actor_draw.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace vesk {

namespace {
constexpr int kCentreX = 240, kCentreY = 232;
constexpr int kFormChangeFrames = 16;
constexpr double kDegree = std::numbers::pi / 180.0;
} // namespace

void CCharaPlayer::updateSecondForm(const GameContext& ctx) {
    if (plCode != PL_TAMSIN) return;
    // DA_ETERNALTRANS pins the second form and cancels any change under way.
    if (count(DA_ETERNALTRANS) > 0) {
        exForm = 1;
        exTimer = 0;
        return;
    }
    // Integer division first: with DA_TRANS and maxHp 50 the threshold is 50 / 4 × 3 = 36; without
    // it, 25.
    bool low = count(DA_TRANS) > 0 ? hp < maxHp / 4 * 3 : hp < maxHp / 2;
    // A new change starts only when none is counting down and the wanted form differs from the
    // current one.
    if (exTimer == 0 && low != (exForm != 0)) exTimer = kFormChangeFrames;
    if (exTimer > 0 && --exTimer == 0) exForm = !exForm;
    (void)ctx;
}

void CCharaPlayer::Draw(GameContext& ctx) {
    updateSecondForm(ctx);
    // Nothing is drawn, and no condition mark either, while the band is named "？？？".
    if (std::string_view(ctx.dungeon->BandName()) == "？？？") return;
    Graphics& gfx = *ctx.gfx;
    constexpr float cx = kCentreX, cy = kCentreY;
    DrawBody(ctx, *this, bodyCells(), (facing & 7) * 3, cx, cy);
    if (exTimer > 0 && wandImage) {
        // Alpha and scale follow exTimer: at exTimer 8 the wand is drawn at alpha 128 and scale 4,
        // and it grows to 7.5 as the timer nears 0.
        gfx.setBlend(BlendMode::Alpha, 16 * exTimer);
        gfx.drawRotated(wandImage, cx, cy, 8 - 0.5 * exTimer, 0.0, true);
        gfx.setBlend(BlendMode::None, 0);
    }
    // The player's sleep mark sits a little lower than other actors' (at 256, 224).
    drawConditionMarks(ctx, cx, cy, 8);
}

void CChara::drawConditionMarks(GameContext& ctx, float sx, float sy, float sleepDrop) const {
    Graphics& gfx = *ctx.gfx;
    int f = ctx.frameCounter;
    if (condition == COND_ICE) gfx.drawRotated(iconIce, sx, sy, 1.0, 0.0, true);
    if (condition == COND_DORMANT || condition == COND_SLEEP)
        gfx.drawRotated(iconSleep, sx + 16, sy - 16 + sleepDrop, 0.75 + 0.33 * std::sin(f / 16.0), 0.0, true);
    switch (condition) {
    case COND_POWERUP:
    case COND_POWERDOWN:
        gfx.setBlend(BlendMode::Alpha, 192);
        // The up or down icon bobs 6 pixels, changing position every 30 frames.
        gfx.drawRotated(condition == COND_POWERUP ? iconUp : iconDown, sx, sy - 29 + 6 * ((f / 30) % 2), 0.75, 0.0,
                        true);
        gfx.setBlend(BlendMode::None, 0);
        break;
    case COND_PHANTOM:
        // As 2f % 255 climbs, the phantom icon grows from 0 to about twice its size while its
        // alpha falls toward 0, then restarts.
        gfx.setBlend(BlendMode::Alpha, 255 - (2 * f % 255));
        gfx.drawRotated(iconPhantom, sx, sy, (2 * f % 255) / 128.0, 0.0, true);
        gfx.setBlend(BlendMode::None, 0);
        break;
    case COND_CHAOS:
        gfx.drawRotated(iconChaos, sx, sy - 32, 1.0, 3.0 * f * kDegree, true);
        break;
    case COND_SEAL:
        gfx.drawRotated(iconSeal, sx, sy, 1.0, 0.0, true);
        break;
    default:
        break;
    }
}

} // namespace vesk
