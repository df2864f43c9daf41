#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map_set.h"

#include <cmath>

namespace vesk {

namespace {

constexpr int kTrapKindsFromFloor5 = 7, kTrapKindsBefore = 6, kTrapKindsFrom = 5;
constexpr int kMoneyRow = 600;

// A random room tile the test accepts; drawn again until one does.
template <class Accept> std::pair<int, int> roomTile(GameContext& ctx, Accept accept) {
    for (;;) {
        int x = ctx.rng.rand(kMapWidth), y = ctx.rng.rand(kMapHeight);
        if (ctx.map->TileAt(x, y) == TILE_ROOM && accept(x, y)) return {x, y};
    }
}

void layTraps(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    double f = 1 - 0.5 * n(DA_TRAP50) - 0.3 * n(DA_TRAP30);
    int r = ctx.rng.rand(static_cast<int>(f * (d.trapMax - d.trapMin)));
    int count = static_cast<int>(r + f * d.trapMin - n(DA_TRAP1));
    if (n(DA_TRAP100) > 0) count = 0;
    for (int i = 0; i < count; ++i) {
        auto [x, y] = roomTile(ctx, [&](int tx, int ty) { return !ctx.traps->TrapAt(tx, ty); });
        int kind = ctx.rng.rand(dungeon.floorIndex >= kTrapKindsFrom ? kTrapKindsFromFloor5 : kTrapKindsBefore);
        for (TrapSlot& t : ctx.traps->slots) {
            if (t.inUse) continue;
            t = TrapSlot{1, kind, x, y, 0};
            break;
        }
    }
}

void layItems(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    double g = 1 + 0.5 * n(DA_ITEM50);
    int r = ctx.rng.rand(static_cast<int>(g * (d.itemMax - d.itemMin)));
    int count = static_cast<int>(r + g * d.itemMin + n(DA_ITEM1));
    for (int i = 0; i < count; ++i) {
        auto [x, y] = roomTile(
            ctx, [&](int tx, int ty) { return !dungeon.shopBox.holds(tx, ty) && ctx.items->floorItemAt(tx, ty) < 0; });
        int def = kMoneyRow;
        if (n(DA_ALLITEMMONEY) == 0) {
            if (d.itemList.empty()) continue;
            def = d.itemList[static_cast<std::size_t>(ctx.rng.rand(static_cast<int>(d.itemList.size()) - 1))];
            if (def == -1) continue;
        }
        int item = ctx.items->createItem(def, -127, false, false);
        if (item >= 0) ctx.items->placeOnFloor(item, x, y);
    }
}

} // namespace

void CDungeon::SetUpFloor(GameContext& ctx) {
    const FloorDef& d = CurrentFloor();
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
        PlaceResidents(ctx);
        if (arrival.x >= 0 && ctx.map->TileAt(arrival.x, arrival.y) != TILE_WALL) {
            player.x = static_cast<float>(arrival.x);
            player.y = static_cast<float>(arrival.y);
            player.UpdateSight(ctx);
        }
        if (arrival.facing >= 0) player.facing = arrival.facing;
        arrival = Arrival{};
    } else {
        ctx.map.reset();
        if (d.mapKind == kMapKindGenerated)
            ctx.map = std::make_unique<CMap>(ctx, d.tileSet);
        else
            ctx.map = std::make_unique<CMapShuffle>(ctx, d.tileSet);
        if (const char* sky = Backdrop()) ctx.map->ReplaceSky(sky);
        player.PlaceOnFloor(ctx);
        if (floorIndex == 0) return;
        // Monster houses, shops and monsters come with the species that live in them.
        layTraps(ctx, *this, d);
        layItems(ctx, *this, d);
        ExtraFloorItems(ctx);
    }
    player.inputX = player.x;
    player.inputY = player.y;
    ctx.turn->turnCount = 0;
    ctx.turn->phase = 1;
}

} // namespace vesk
