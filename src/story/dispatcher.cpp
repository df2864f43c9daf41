#include "story/dispatcher.h"

#include "shell/developer_floors.h"
#include "shell/game_context.h"

namespace vesk {

void dispatch(GameContext& ctx, int code) {
    switch (code) {
    case DISPOSE_NEXTFLOOR:
        // Until the dungeons run their own floors, the stairs lead to a fresh
        // floor of the same kind, one deeper.
        AdvanceToNextFloor(ctx);
        break;
    case DISPOSE_TYUDAN:
        // Giving up the adventure costs everything carried; until the village
        // exists the way home is a fresh floor from the top.
        ctx.player->dropEverything(ctx);
        rebuildCharacter(ctx);
        ctx.dungeon->floorIndex = ctx.dungeon->floorNumber = 0;
        makeDeveloperFloor(ctx, 0);
        ++ctx.adventures;
        break;
    default:
        // The actions arrive with the screens and areas that offer them;
        // nothing can choose one yet.
        (void)ctx;
        break;
    }
}

} // namespace vesk
