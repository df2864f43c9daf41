#pragma once
#include "shell/game_context.h"
#include "world/dungeon.h"

namespace vesk::test {

// Plays out a change of floor at once, as the frames would: the set-up, then the banners.
inline void finishFloorChange(GameContext& ctx) {
    while (ctx.dungeon->Changing()) ctx.dungeon->FloorChangeStep(ctx);
}

} // namespace vesk::test
