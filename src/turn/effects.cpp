#include "actors/chara.h"
#include "shell/game_context.h"
#include "turn/turn.h"

namespace vesk {

bool RunEffect(CTurn&, CChara*, GameContext&, int code, CChara*) {
    switch (code) {
    case 0:
    case 16:
        return true;
    default:
        // The numbered effects belong to the monsters' special actions and
        // arrive with them; nothing that exists yet queues one.
        return true;
    }
}

} // namespace vesk
