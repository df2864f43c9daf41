#include "items/abilities.h"

#include "shell/game_context.h"

namespace vesk {

int AbilityCount(const GameContext& ctx, int code) {
    if (code < 0 || code >= kAbilityCodes) return 0;
    return ctx.abilityCounts[code];
}

void RebuildAbilityCounts(GameContext& ctx) {
    // Nothing can be held in hand yet, so nothing is counted.
    ctx.abilityCounts.fill(0);
}

} // namespace vesk
