// A fixed map file (the hub's floors), loaded as the floor set-up loads it,
// then the player placed on it as on arrival.
#include "actors/player.h"
#include "bare_game.h"
#include "fuzz_target.h"
#include "world/map.h"
#include "world/map_set.h"

namespace vesk::fuzz {

void FuzzFixedMap(std::span<const uint8_t> input) {
    static BareGame game;
    GameContext& ctx = game.ctx;
    if (!ctx.player) ctx.player.emplace<CCharaPlayerSabel>();
    std::string file = ScratchFile("fixed.map", input);
    ctx.map.reset();
    auto map = std::make_unique<CMapSet>(ctx);
    map->LoadFixedMap(file);
    ctx.map = std::move(map);
    for (int x = -1; x <= kMapWidth; ++x)
        for (int y = -1; y <= kMapHeight; ++y) {
            int kind = ctx.map->TileAt(x, y);
            Require(kind == TILE_WALL || kind == TILE_ROOM, "a fixed map's tile is wall or floor");
        }
    ctx.player->PlaceOnFloor(ctx);
    int px = static_cast<int>(ctx.player->x), py = static_cast<int>(ctx.player->y);
    Require(px >= 0 && px < kMapWidth && py >= 0 && py < kMapHeight, "the player stands on the grid");
}

} // namespace vesk::fuzz
