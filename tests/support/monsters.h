#pragma once
#include "actors/chara.h"
#include "actors/npc.h"
#include "shell/game_context.h"

#include <memory>

namespace vesk::test {

// A monster of the spawn id in npc slot `slot`, awake (unless told otherwise) and standing on (x, y).
template <class Game>
CCharaNpc& addMonster(Game& g, int slot, int id, int x, int y, bool awake = true, bool ally = false, int level = 1) {
    std::unique_ptr<CCharaNpc> m = CreateSpeciesMonster(g.ctx(), id, ally, level, 0);
    CCharaNpc& ref = *m;
    g.ctx().npcs[static_cast<std::size_t>(slot)] = std::move(m);
    if (awake) ref.SetCondition(0, 0);
    g.put(ref, x, y);
    ref.goalX = ref.x;
    ref.goalY = ref.y;
    return ref;
}

} // namespace vesk::test
