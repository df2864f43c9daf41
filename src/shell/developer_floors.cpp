#include "shell/developer_floors.h"

#include "actors/player.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>
#include <iterator>

namespace vesk {

namespace {
constexpr int kFacedSets[] = {0, 5, 9, 10, 12, 22, 23, 24};
}

bool tileSetHasWallFaces(int tileSet) {
    return std::find(std::begin(kFacedSets), std::end(kFacedSets), tileSet) != std::end(kFacedSets);
}

void makeDeveloperFloor(GameContext& ctx, int tileSet) {
    // A floor made by hand is not in the run's buttons: its record would not replay.
    ctx.run.tainted = true;
    // The floor is emptied as any change of floor empties it (its items freed too).
    ctx.dungeon->ClearFloor(ctx);
    ctx.map.reset();
    if (tileSetHasWallFaces(tileSet))
        ctx.map = std::make_unique<CMap>(ctx, tileSet);
    else
        ctx.map = std::make_unique<CMapShuffle>(ctx, tileSet);
    ctx.turn->turnCount = 0;
    ctx.turn->phase = 1;
    ctx.player->leaveShopState(ctx);
    ctx.player->PlaceOnFloor(ctx);
}

} // namespace vesk
