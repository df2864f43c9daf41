/*
 * The searchlight turns through the four straight directions each phase and casts a beam whose
 * length depends on its variant and light. When the beam lands on the player it queues a call that
 * draws the floor's monsters, or it strikes instead if sealed. Draw paints the same beam as a
 * translucent triangle under the usual sprite, with the same length and facing that HostileAttack
 * tests.
 */
#include "actors/actor_draw.h"
#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "turn/action_queue.h"
#include "world/tiles.h"

namespace vesk {

namespace {
constexpr int kCallForHelp = 28; // the floor's monsters come to its side
constexpr Color kBeamColour = rgb(255, 255, 0);
constexpr int kTile = 48;
} // namespace

// Variant 0 in matching light reaches 2 tiles. Variant 2 in other light reaches 3.
int CCharaNpcSearch::beamLength(const GameContext& ctx) const { return variant + 1 + (SameLight(ctx, *this) ? 1 : 0); }

bool CCharaNpcSearch::HostileAttack(GameContext& ctx) {
    // A quarter turn each phase; in confusion it looks anywhere along the four axes.
    if (facing % 2 != 0) ++facing;
    // An odd facing is rounded up first, so a diagonal 3 becomes 4 and then 6, and 6 becomes 8 and
    // wraps to 0.
    facing += 2;
    if (facing >= 8) facing = 0;
    // With rand(k) giving 0..k, as OneIn relies on, this picks 0, 2, 4 or 6.
    if (condition == COND_CHAOS) facing = 2 * ctx.rng.rand(3);

    CCharaPlayer& player = *ctx.player;
    int reach = beamLength(ctx);
    for (int k = 1; k <= reach; ++k) {
        int tx = static_cast<int>(x) + kDirX[facing] * k, ty = static_cast<int>(y) + kDirY[facing] * k;
        // Only the player's tile is looked for. Other actors or walls on the beam do not stop it.
        if (static_cast<int>(player.x) != tx || static_cast<int>(player.y) != ty) continue;
        if (condition == COND_SEAL) {
            MeleeAttack(*this, ctx, false);
        } else {
            ActionParams p;
            p.animKind = 3;
            p.endEffect = kCallForHelp;
            p.hits.emplace_back(&player, Format("%sは%sに見つかった！", name, player.name), 0);
            QueueAction(ctx, kSpellFrames, *this, std::move(p));
        }
        ++actionsDone;
        break;
    }
    // The result is true whether or not the beam found the player.
    return true;
}

void CCharaNpcSearch::Draw(GameContext& ctx) {
    bool shown = visible || ctx.player->seeInvisible;
    float sx = 0, sy = 0;
    // Diagonal facings draw no beam. PlaceOnScreen must also give the screen position before
    // anything is drawn.
    if (shown && facing % 2 == 0 && ctx.gfx && PlaceOnScreen(ctx, *this, sx, sy)) {
        int bx = static_cast<int>(sx), by = static_cast<int>(sy);
        int len = kTile * beamLength(ctx);
        Graphics& gfx = *ctx.gfx;
        gfx.setBlend(BlendMode::Alpha, 127);
        switch (facing) {
        case 0:
            gfx.triangle(bx, by - 8, bx + len, by - 32, bx + len, by + 16, kBeamColour, true);
            break;
        case 2:
            gfx.triangle(bx, by - 8, bx + 24, by - 8 + len, bx - 24, by - 8 + len, kBeamColour, true);
            break;
        case 4:
            gfx.triangle(bx, by - 8, bx - len, by - 32, bx - len, by + 16, kBeamColour, true);
            break;
        // Facing 6 is the only even value left, so default draws the beam upward.
        default:
            gfx.triangle(bx, by - 8, bx + 24, by - 8 - len, bx - 24, by - 8 - len, kBeamColour, true);
            break;
        }
        gfx.setBlend(BlendMode::None, 0);
    }
    CCharaNpc::Draw(ctx);
}

} // namespace vesk
