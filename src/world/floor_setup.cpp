/*
 * Builds the current floor for play: it clears per-floor markers and replaces ctx.map with a
 * loaded fixed map or a new generated one. It then places the player and allies, and on generated
 * floors runs the population steps in a fixed order so their draws from the generator stay in
 * sequence. It ends by syncing the player's input position, restarting the turn and running the
 * checkpoint.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/floor_population.h"
#include "world/map.h"
#include "world/map_set.h"
#include "world/weather.h"

namespace vesk {

void CDungeon::SetUpFloor(GameContext& ctx) {
    const FloorDef& d = CurrentFloor();
    // An x1 of -1 marks that this floor has no shop box or monster-house box yet.
    shopBox.x1 = -1;
    houseBox.x1 = -1;
    if (floorIndex != 0 && d.music != -1) ctx.bgm->play(d.music);
    CCharaPlayer& player = *ctx.player;
    ++ctx.worldGeneration;
    if (d.mapKind == kFixedMapKind) {
        ctx.map.reset();
        auto map = std::make_unique<CMapSet>(ctx);
        map->LoadFixedMap(d.mapFile);
        ctx.map = std::move(map);
        player.PlaceOnFloor(ctx);
        int sx = static_cast<int>(d.startX), sy = static_cast<int>(d.startY);
        if (ctx.map->TileAt(sx, sy) != TILE_WALL) {
            player.x = static_cast<float>(sx);
            player.y = static_cast<float>(sy);
            player.UpdateSight(ctx);
        }
        PlaceCompanions(ctx, *this);
        PlaceResidents(ctx);
        // Arrival, when its x is set, overrides the start point after residents are placed; it is
        // then cleared so the next floor does not reuse it.
        if (arrival.x >= 0 && ctx.map->TileAt(arrival.x, arrival.y) != TILE_WALL) {
            player.x = static_cast<float>(arrival.x);
            player.y = static_cast<float>(arrival.y);
            player.UpdateSight(ctx);
        }
        if (arrival.facing >= 0) player.facing = arrival.facing;
        arrival = Arrival{};
        ctx.weather->Clear();
        FloorWeather(ctx);
    } else {
        ctx.map.reset();
        if (d.mapKind == kMapKindGenerated)
            ctx.map = std::make_unique<CMap>(ctx, d.tileSet);
        else
            ctx.map = std::make_unique<CMapShuffle>(ctx, d.tileSet);
        if (const char* sky = Backdrop()) ctx.map->ReplaceSky(sky);
        player.PlaceOnFloor(ctx);
        // Floor 0 gets only its map and the player: it returns before population, the turn reset
        // and the checkpoint.
        if (floorIndex == 0) return;
        PlaceCompanions(ctx, *this);
        PlaceFirstFloorAllies(ctx);
        PlaceMonsterHouse(ctx, *this, d);
        LayTraps(ctx, *this, d);
        OpenShop(ctx, *this, d);
        PlaceMonsters(ctx, *this, d);
        ctx.weather->Clear();
        FloorWeather(ctx);
        LayFloorItems(ctx, *this, d);
        ExtraFloorItems(ctx);
    }
    player.inputX = player.x;
    player.inputY = player.y;
    ctx.turn->turnCount = 0;
    ctx.turn->phase = 1;
    RunCheckpoint(ctx);
}

} // namespace vesk
