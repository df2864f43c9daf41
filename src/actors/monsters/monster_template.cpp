/*
 * Shared attack steps for monsters: hit a neighbour with a special or a melee blow, strike a
 * neighbouring ally, and find a target along a straight line for a ranged special. specialOrStrike
 * returns false once it has spent the action and counted it in actionsDone. A true result leaves
 * the turn to the caller.
 */
#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "world/map.h"

namespace vesk {

bool CCharaNpc::specialOrStrike(GameContext& ctx, int oneIn, const std::function<bool()>& ready,
                                const std::function<void()>& special) {
    int ax = static_cast<int>(x), ay = static_cast<int>(y);
    for (int d = 0; d < 8; ++d) {
        CChara* t = ActorAt(ctx, ax + kDirX[d], ay + kDirY[d]);
        if (!t || t == this || !ctx.map->CanStepFrom(d, ax, ay) || !playerOrAnyInChaos(*this, *t, ctx)) continue;
        facing = d;
        // OneIn draws first, so the generator advances even when the special is not allowed.
        // ready() is called only after the draw wins and mayUseSpecial passes.
        if (OneIn(ctx, oneIn) && mayUseSpecial() && ready())
            special();
        else
            MeleeAttack(*this, ctx, false);
        ++actionsDone;
        return false;
    }
    return true;
}

bool CCharaNpc::strikeAllyBeside(GameContext& ctx) {
    return strikeNeighbour(ctx, [](const CCharaNpc& self, const CChara& t, const GameContext&) {
        // A confused monster strikes any neighbour, not only allies.
        return t.isAlly || self.condition == COND_CHAOS;
    });
}

CChara* CCharaNpc::rangedTarget(GameContext& ctx, int oneIn) {
    if (narrowSight != 0) return nullptr;
    const CChara& player = *ctx.player;
    // The draw comes before the sight and line checks, so every call that gets past narrowSight
    // uses one draw.
    if (!OneIn(ctx, oneIn) || !mayUseSpecial() || !CanSee(static_cast<int>(player.x), static_cast<int>(player.y)) ||
        !Aligned(*this, player))
        return nullptr;
    // The ray follows the direction to the player, so another actor standing in between is
    // returned instead.
    return RayHit(ctx, *this, DirectionTo(*this, player.x, player.y));
}

} // namespace vesk
