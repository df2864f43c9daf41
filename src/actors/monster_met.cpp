/*
 * Sets the met flag of a monster-table row, leaving any index outside the flag array untouched.
 */
#include "actors/monster_met.h"

#include "shell/game_context.h"

namespace vesk {

void MarkMonsterMet(GameContext& ctx, int record) {
    if (record >= 0 && record < static_cast<int>(ctx.monsterMet.size()))
        ctx.monsterMet[static_cast<std::size_t>(record)] = 1;
}

} // namespace vesk
