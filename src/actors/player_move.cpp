/*
 * Moves the player a tile at a time and runs the dash. moveInDirection handles one direction
 * input. Holding C only turns the player, and holding X starts a dash or swaps places with an ally
 * ahead; otherwise the player steps when CanStep allows. continueDash then moves a dash one tile,
 * undoes a move onto a blocked tile, and marks the turn as used. It queues a plain step action or,
 * while dashing, asks dashShouldStop whether to halt at a room edge, junction, item, stairs or a
 * nearby non-ally.
 */
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "story/message.h"
#include "world/map.h"

namespace vesk {

namespace {
constexpr int kTurnInPlaceFrames = 5;
constexpr int kPauseAfterDashStop = 20;
constexpr int kButtonX = 5, kButtonC = 6;
} // namespace

void CCharaPlayer::moveInDirection(GameContext& ctx, int dir) {
    const CInput& in = *ctx.input;
    bool holdC = in.down[0][kButtonC] != 0;
    // While the cooldown runs with C held, the input only refreshes lastStepFrame, and facing
    // stays as it was.
    if (stepCooldown > 0 && holdC) {
        lastStepFrame = floorTurns;
        return;
    }
    // Under COND_CHAOS the facing is drawn at random instead of taken from the input.
    facing = condition == COND_CHAOS ? ctx.rng.rand(7) : dir;
    if (in.down[0][kButtonX]) {
        int tx = static_cast<int>(x) + kDirX[facing], ty = static_cast<int>(y) + kDirY[facing];
        CChara* other = ActorAt(ctx, tx, ty);
        if (other && other != this && other->isAlly &&
            ctx.map->CanStepFrom(facing, static_cast<int>(x), static_cast<int>(y))) {
            int c = other->condition;
            // An ally that cannot act (stun, stop, sleep or ice) is not swapped with; the player
            // starts a dash instead, which will stop at once against that ally.
            if (c == COND_STUN || c == COND_STOP || c == COND_SLEEP || c == COND_ICE) {
                running = 1;
                runPause = 0;
            } else {
                // The ally takes the player's tile and the player takes the ally's; both are set
                // before either moves, so neither check sees the other.
                other->x = x;
                other->y = y;
                // The ally turns to face its new way in its own next step.
                if (auto* npc = dynamic_cast<CCharaNpc*>(other))
                    npc->forcedDirection = (facing + 4) % 8;
                else
                    other->facing = (facing + 4) % 8;
                x = static_cast<float>(tx);
                y = static_cast<float>(ty);
            }
        } else {
            running = 1;
            runPause = 0;
        }
        repeatMode = 2;
    } else {
        if (!holdC && CanStep(ctx, facing)) {
            x += static_cast<float>(kDirX[facing]);
            y += static_cast<float>(kDirY[facing]);
        }
        repeatMode = 0;
    }
    stepCooldown = kTurnInPlaceFrames;
    lastStepFrame = floorTurns;
}

void CCharaPlayer::continueDash(GameContext& ctx, float startX, float startY) {
    wasRunning = running;
    if (running) {
        if (CanStep(ctx, facing)) {
            x += static_cast<float>(kDirX[facing]);
            y += static_cast<float>(kDirY[facing]);
        } else {
            running = 0;
        }
    }
    int tx = static_cast<int>(x), ty = static_cast<int>(y);
    int kind = ctx.map->TileAt(tx, ty);
    // Walls stop the player unless DA_KABE is carried; outside tiles and occupied cells always
    // stop it.
    bool blocked = (kind == TILE_WALL && count(DA_KABE) == 0) || kind == TILE_OUTSIDE || !IsCellFree(ctx, this, tx, ty);
    if (blocked) {
        x = startX;
        y = startY;
        running = 0;
    }
    // A dash that could not move spends no turn.
    if (x == startX && y == startY) return;
    turnUsed = 1;
    // turnUsed is already set, so a stunned player loses the turn while staying in place.
    if (condition == COND_STUN) {
        ctx.message->push("動けない！", MSG_PLAIN, 0);
        x = startX;
        y = startY;
        running = 0;
        return;
    }
    if (!running) {
        // The body slides from where it stood.
        prevX = startX;
        prevY = startY;
        QueueAction(ctx, kStepFrames, *this, actionOf(1));
        return;
    }
    if (dashShouldStop(ctx)) running = 0;
}

bool CCharaPlayer::dashShouldStop(GameContext& ctx) {
    const CMap& map = *ctx.map;
    int px = static_cast<int>(x), py = static_cast<int>(y);
    int t = map.TileAt(px, py);
    int behind = (facing + 4) % 8;
    // Only the even directions are checked, skipping the one behind. The dash stops where room
    // meets corridor beside the player.
    for (int d = 0; d < 8; d += 2) {
        if (d == behind) continue;
        int k = map.TileAt(px + kDirX[d], py + kDirY[d]);
        if ((t == TILE_ROOM && k == TILE_CORRIDOR) || (t != TILE_ROOM && k == TILE_ROOM)) return true;
    }
    int ahead = map.TileAt(px + kDirX[facing], py + kDirY[facing]);
    if (t == TILE_ROOM && ahead == TILE_CORRIDOR) return true;
    if (t == TILE_CORRIDOR) {
        bool open[8];
        // In a corridor, more than two open directions means a branch.
        if (OpenDirections(*this, ctx, open) > 2) return true;
    }
    for (int d = 0; d < 8; ++d) {
        if (d == behind) continue;
        int nx = px + kDirX[d], ny = py + kDirY[d];
        CChara* other = ActorAt(ctx, nx, ny);
        if (other && other != this && !other->isAlly) return true;
        // An item on any of the seven tiles around (not behind) also stops the dash.
        if (ctx.items->floorItemAt(nx, ny) >= 0) return true;
        if (t == TILE_ROOM && map.TileAt(nx, ny) == TILE_STAIRS) return true;
    }
    // Landing on an item or stairs also sets a pause of 20 before dashing again.
    if (ctx.items->floorItemAt(px, py) >= 0 || t == TILE_STAIRS) {
        runPause = kPauseAfterDashStop;
        return true;
    }
    return false;
}

} // namespace vesk
