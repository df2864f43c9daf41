/*
 * The possessor switches between chasing and fleeing by its hit points. HostileUpkeep sets the
 * fleeing flag. HostileChooseGoal then heads for another monster in sight instead of the player,
 * and HostileAttack possesses a neighbour rather than striking. A seal clears the flag at each
 * upkeep.
 */
#include "actors/melee_attack.h"
#include "actors/monsters/unusual_classes.h"
#include "actors/npc_wander.h"
#include "actors/player.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "turn/action_queue.h"
#include "world/map.h"

namespace vesk {

namespace {
constexpr int kPossess = 17; // the possessed one climbs a level and the possessor is gone
} // namespace

bool CCharaNpcToorima::HostileUpkeep(GameContext& ctx) {
    if (condition == COND_SEAL) {
        fleeing = 0;
    } else if (hp <= maxHp / 2) {
        fleeing = 1;
        // From variant 1 on it also speeds up for 9999 turns.
        if (variant >= 1) SetCondition(COND_SPEEDUP, 9999);
    }
    return CCharaNpc::HostileUpkeep(ctx);
}

bool CCharaNpcToorima::HostileAttack(GameContext& ctx) {
    CChara* player = ctx.player.get();
    int ax = static_cast<int>(x), ay = static_cast<int>(y);
    for (int d = 0; d < 8; ++d) {
        CChara* t = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!t || !ctx.map->CanStepFrom(d, ax, ay)) continue;
        // Any neighbour but the player can be possessed, ally or monster. The first one found in
        // direction order is taken.
        if (fleeing && t != player && t != this) {
            facing = d;
            // Its goal becomes its own tile.
            goalX = x;
            goalY = y;
            ActionParams p;
            p.animKind = 3;
            p.endEffect = kPossess;
            p.hits.emplace_back(t, Format("%sは%sに取り憑いた！", name, t->name), 0);
            QueueAction(ctx, kSpellFrames, *this, std::move(p));
            return false;
        }
        // When confused it strikes the first neighbour found, whether fleeing or not.
        if ((!fleeing && t == player) || condition == COND_CHAOS) {
            facing = d;
            MeleeAttack(*this, ctx, false);
            ++actionsDone;
            return false;
        }
    }
    return strikeAllyBeside(ctx);
}

bool CCharaNpcToorima::HostileChooseGoal(GameContext& ctx) {
    if (fleeing) {
        // Away from the player, to the first other monster in sight.
        for (const auto& other : ctx.npcs) {
            // The first visible monster in list order is taken, not the nearest.
            if (!other || other.get() == this || !CanSee(static_cast<int>(other->x), static_cast<int>(other->y)))
                continue;
            goalX = other->x;
            goalY = other->y;
            return true;
        }
    } else if (CanSee(static_cast<int>(ctx.player->x), static_cast<int>(ctx.player->y))) {
        goalX = ctx.player->x;
        goalY = ctx.player->y;
        return true;
    }
    // With no target in sight it falls back to wandering.
    WanderGoal(*this, ctx);
    return true;
}

} // namespace vesk
