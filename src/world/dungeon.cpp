#include "world/dungeon.h"

#include "items/abilities.h"
#include "shell/game_context.h"

namespace vesk {

int EffectiveLight(const GameContext& ctx) {
    if (AbilityCount(ctx, AA_FLOORSUN) > 0) return 0;
    return ctx.dungeon ? ctx.dungeon->light : 0;
}

} // namespace vesk
