/*
 * Chooses its goal: (0,0) means unset and becomes its own tile, and a player in sight becomes the
 * goal; it always returns true.
 */
#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "shell/game_context.h"

namespace vesk {

bool CCharaNpcJusta::HostileChooseGoal(GameContext& ctx) {
    if (goalX == 0 && goalY == 0) {
        goalX = x;
        goalY = y;
    }
    const CChara& player = *ctx.player;
    if (CanSee(static_cast<int>(player.x), static_cast<int>(player.y))) {
        goalX = player.x;
        goalY = player.y;
    }
    return true;
}

} // namespace vesk
