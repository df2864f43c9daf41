/*
 * Shared checks for monster specials: whether an actor's light matches the floor's, a one-in-n
 * draw, reducing damage by worn abilities, whether two actors stand in line, and a ray walk to the
 * first actor in a direction. The functions keep no state. OneIn uses one draw from the context's
 * generator on every call.
 */
#include "actors/monsters/monster_rules.h"

#include "actors/chara.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/tiles.h"

#include <cstdlib>

namespace vesk {

bool SameLight(const GameContext& ctx, const CChara& actor) { return actor.Attributes().light == EffectiveLight(ctx); }

bool OneIn(GameContext& ctx, int n) { return ctx.rng.rand(n - 1) == 0; }

int QuarterRule(const GameContext& ctx, int v, int whole, int quarter) {
    // With two quarter abilities, v = 40 becomes 40 - 40 * 0.5 = 20. Five quarters give a negative
    // value, which the next line clamps to 0.
    int reduced = static_cast<int>(v - v * 0.25 * AbilityCount(ctx, quarter));
    if (AbilityCount(ctx, whole) > 0 || reduced < 0) return 0;
    return reduced;
}

bool Aligned(const CChara& from, const CChara& to) {
    int dx = static_cast<int>(to.x) - static_cast<int>(from.x), dy = static_cast<int>(to.y) - static_cast<int>(from.y);
    return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
}

CChara* RayHit(GameContext& ctx, const CChara& from, int d) {
    if (d < 0 || d > 7) return nullptr;
    int x = static_cast<int>(from.x), y = static_cast<int>(from.y);
    for (;;) {
        x += kDirX[d];
        y += kDirY[d];
        if (x < 0 || y < 0 || x >= kMapWidth || y >= kMapHeight) return nullptr;
        // The shooter itself is skipped, so a ray never returns the actor it starts from.
        if (CChara* hit = ActorAt(ctx, x, y); hit && hit != &from) return hit;
    }
}

} // namespace vesk
