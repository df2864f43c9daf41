/*
 * Sets where an ally heads next, chosen by its species' move type: toward the nearest hostile
 * monster it sees, toward the player when seen, or a wandering goal. When it does neither, it
 * keeps the goal it had.
 */
#include "actors/ally/ally_steps.h"
#include "actors/npc.h"
#include "actors/npc_wander.h"
#include "actors/player.h"
#include "data/monster_table.h"
#include "shell/game_context.h"

#include <cmath>

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

// The nearest hostile monster the ally sees (the first in slot order of those
// as near); null when it sees none.
const CChara* nearestHostile(const GameContext& ctx, const CCharaNpc& ally) {
    const CChara* best = nullptr;
    int bestDistance = 9999;
    for (const auto& slot : ctx.npcs) {
        if (!slot || !IsHostileMonster(*slot) || !ally.CanSee(tileOf(slot->x), tileOf(slot->y))) continue;
        double dx = tileOf(slot->x) - tileOf(ally.x), dy = tileOf(slot->y) - tileOf(ally.y);
        // Euclidean tile distance, truncated: an offset of (3, 4) gives 5, and a diagonal
        // neighbour at (1, 1) gives 1, the same as an orthogonal one.
        int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        // Only a strictly nearer monster replaces the best, so a tie keeps the earlier slot.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot.get();
        }
    }
    return best;
}

} // namespace

bool CCharaNpc::AllyChooseGoal(GameContext& ctx) {
    // A pending swap step with the player keeps the current goal.
    if (forcedDirection != -1) return true;
    // A goal of (0, 0) counts as unset and starts at the ally's own position.
    if (goalX == 0 && goalY == 0) {
        goalX = x;
        goalY = y;
    }
    const CChara* foe = nearestHostile(ctx, *this);
    const CCharaPlayer& player = *ctx.player;
    bool seesPlayer = CanSee(tileOf(player.x), tileOf(player.y));
    auto goTo = [&](const CChara& who) {
        goalX = who.x;
        goalY = who.y;
    };
    switch (Table().record(Record()).moveType) {
    case MV_NORMAL:
        if (foe)
            goTo(*foe);
        else if (seesPlayer)
            goTo(player);
        else
            WanderGoal(*this, ctx);
        break;
    case MV_PLAYER:
        if (seesPlayer)
            goTo(player);
        else
            WanderGoal(*this, ctx);
        break;
    case MV_ATTACK:
        if (foe)
            goTo(*foe);
        else
            WanderGoal(*this, ctx);
        break;
    case MV_RANDOM:
        WanderGoal(*this, ctx);
        break;
    default:
        break; // an unknown way of moving keeps the goal
    }
    return true;
}

} // namespace vesk
