/*
 * Holds the shared behaviour of every actor on a floor. This covers placement on a free room tile,
 * which actors block a cell, stepping, and the sight box taken from the room the actor stands in.
 * The free functions read actor positions as whole tiles to scroll the walk, turn a point into one
 * of eight directions, list open directions and find the actor on a tile. Placement calls
 * UpdateSight after standing, so sight always matches the new tile.
 */
#include "actors/chara.h"

#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <utility>

namespace vesk {

namespace {
// The greatest straight-line distance, in tiles, from the stairs at which the near-stairs ability
// still lets an actor stand.
constexpr double kNearStairDistance = 20.0;
// Far more draws than a floor with a single free tile among its 53 x 41 draws
// needs (missing it this often has a chance of about e^-46).
constexpr int kPlacementDraws = 100'000;

// Counts up from 0, so the first actor gets serial 1.
uint32_t nextSerial() {
    static uint32_t last = 0;
    return ++last;
}
} // namespace

// Without graphics every icon and cell list stays empty, which allows actors to be built without
// any graphics loaded.
CChara::CChara(Graphics* gfx) : serial(nextSerial()) {
    if (!gfx) return;
    iconIce = gfx->load("vesk\\state_ice.tga");
    iconSleep = gfx->load("vesk\\state_zzz.png");
    iconChaos = gfx->load("vesk\\state_chaos.tga");
    iconSeal = gfx->load("vesk\\state_seal.png");
    iconPhantom = gfx->load("vesk\\state_phantom.tga");
    iconUp = gfx->load("vesk\\state_up.png");
    iconDown = gfx->load("vesk\\state_down.png");
    magicFrames = gfx->loadSheet("vesk\\magic.tga", 15, 5, 96, 96);
    stateFrames = gfx->loadSheet("vesk\\state.tga", 16, 16, 16, 16);
}

// An npc whose pending hit points are 0 or less no longer blocks its cell, even before it is
// removed, so others may step there. The player blocks the cell whatever its hit points.
bool IsCellFree(const GameContext& ctx, const CChara* self, int x, int y) {
    const CChara* player = ctx.player.get();
    if (player && self != player && static_cast<int>(player->x) == x && static_cast<int>(player->y) == y) return false;
    for (const auto& npc : ctx.npcs) {
        if (!npc || npc.get() == self) continue;
        if (static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y && npc->GetPendingHp() > 0) return false;
    }
    return true;
}

void CChara::PlaceOnFloor(GameContext& ctx) {
    standOnRandomRoomTile(ctx, true);
    UpdateSight(ctx);
}

// The floor counters are cleared before anything else, so even the fallback to the start tile
// leaves them at zero.
void CChara::standOnRandomRoomTile(GameContext& ctx, bool nearStairsRule) {
    animCounter = 0;
    regenCarry = 0;
    floorTurns = 0;
    actionsDone = 0;
    pendingCounter = 0;
    // A negative stairs x means the floor has no stairs.
    auto [stairsX, stairsY] = ctx.map->FindStairs();
    // On a floor without stairs there is nothing to be near: the ability is ignored.
    bool nearStairs = nearStairsRule && AbilityCount(ctx, DA_NEARSTAIR) > 0 && stairsX >= 0;
    auto fits = [&](int tx, int ty) {
        if (ctx.map->TileAt(tx, ty) != TILE_ROOM || !IsCellFree(ctx, this, tx, ty)) return false;
        return !nearStairs || std::hypot(tx - stairsX, ty - stairsY) < kNearStairDistance;
    };
    // Scans column by column, x first and then y, and returns the first fitting tile. This is used
    // only as proof that a place exists and as the last resort.
    auto firstFit = [&]() -> std::optional<std::pair<int, int>> {
        for (int tx = 0; tx < kMapWidth; ++tx)
            for (int ty = 0; ty < kMapHeight; ++ty)
                if (fits(tx, ty)) return std::pair{tx, ty};
        return std::nullopt;
    };
    auto stand = [&](int tx, int ty) {
        x = static_cast<float>(tx);
        y = static_cast<float>(ty);
    };
    // A floor read from a file may have no free room tile at all, or none near
    // its stairs: then the draws below would never end. Asking first draws
    // nothing, so every floor that has a place is placed on as before.
    std::optional<std::pair<int, int>> somewhere = firstFit();
    // If nowhere near the stairs fits, the ability is dropped rather than leaving the actor with
    // no place.
    if (!somewhere && nearStairs) {
        nearStairs = false;
        somewhere = firstFit();
    }
    if (!somewhere) {
        // Nowhere free: the floor's start tile, where the player would stand.
        const FloorDef* floor = ctx.dungeon ? &ctx.dungeon->CurrentFloor() : nullptr;
        stand(floor ? static_cast<int>(floor->startX) : 0, floor ? static_cast<int>(floor->startY) : 0);
        return;
    }
    // Random draws keep placement spread over the floor. If all of them miss, the actor takes the
    // first fitting tile found above.
    for (int draw = 0; draw < kPlacementDraws; ++draw) {
        int tx = ctx.rng.rand(kMapWidth);
        int ty = ctx.rng.rand(kMapHeight);
        if (!fits(tx, ty)) continue;
        stand(tx, ty);
        return;
    }
    stand(somewhere->first, somewhere->second);
}

void CChara::Tick(GameContext&) { ++floorTurns; }

// d is masked to 0..7, so 9 steps as direction 1. An occupied target cell blocks even wall
// walkers.
bool CChara::CanStep(const GameContext& ctx, int d) const {
    d &= 7;
    int tx = static_cast<int>(x) + kDirX[d], ty = static_cast<int>(y) + kDirY[d];
    if (!IsCellFree(ctx, this, tx, ty)) return false;
    // Wall walkers go anywhere on the grid; off it the ordinary rule decides.
    bool wallWalker =
        (this == ctx.player.get() && AbilityCount(ctx, DA_KABE) > 0) || (isAlly && skills[SK_IGNOREWALL] != 0);
    // Wall walkers skip the corner and wall checks of CanStepFrom, but they still cannot step onto
    // TILE_OUTSIDE.
    if (wallWalker && ctx.map->TileAt(tx, ty) != TILE_OUTSIDE) return true;
    return ctx.map->CanStepFrom(d, static_cast<int>(x), static_cast<int>(y));
}

void CChara::Draw(GameContext&) {}

void CChara::UpdateSight(GameContext& ctx) {
    // Condition 7 is COND_DARK. A darkened player sees only the narrow square around itself.
    if (this == ctx.player.get() && condition == 7) {
        narrowSight = 1;
        return;
    }
    int tx = static_cast<int>(x), ty = static_cast<int>(y);
    int kind = ctx.map->TileAt(tx, ty);
    if (kind != TILE_ROOM && kind != TILE_STAIRS) {
        narrowSight = 1;
        return;
    }
    narrowSight = 0;
    TileBox box = ctx.map->RoomBoxAt(tx, ty);
    // PL_SABEL sees two tiles past each side of the room box.
    int widen = plCode == PL_SABEL ? 2 : 0;
    sightLeft = box.left - widen;
    sightTop = box.top - widen;
    sightRight = box.right + widen;
    sightBottom = box.bottom + widen;
}

bool CChara::CanSee(int tx, int ty) const {
    // Narrow sight is the square of radius 1 (3 x 3 tiles), or radius 3 (7 x 7 tiles) for
    // PL_SABEL.
    if (narrowSight == 1) {
        int r = plCode == PL_SABEL ? 3 : 1;
        return std::abs(tx - static_cast<int>(x)) <= r && std::abs(ty - static_cast<int>(y)) <= r;
    }
    return sightLeft <= tx && tx <= sightRight && sightTop <= ty && ty <= sightBottom;
}

} // namespace vesk

namespace vesk {

ScreenShift WalkScroll(const CChara& actor) {
    // Only animKind 1 scrolls. With animCounter 3 and a facing whose kDirX is 1, the shift is 12
    // pixels in x.
    if (actor.animKind != 1) return {};
    return {static_cast<float>(4 * actor.animCounter * kDirX[actor.facing & 7]),
            static_cast<float>(4 * actor.animCounter * kDirY[actor.facing & 7])};
}

int DirectionTo(const CChara& actor, float x, float y) {
    // Adding 22.5 degrees centres each 45-degree sector on its direction, and the cast truncates
    // toward zero. An angle of -30 gives -7, which wraps to 353, which is direction 7. An angle of
    // -10 gives 12, which is direction 0.
    double angle = std::atan2(y - actor.y, x - actor.x) * 180.0 / std::numbers::pi;
    int c = static_cast<int>(angle + 22.5);
    c %= 360;
    if (c < 0) c += 360;
    return c / 45;
}

int OpenDirections(const CChara& actor, const GameContext& ctx, bool open[8]) {
    int count = 0;
    for (int d = 0; d < 8; ++d) {
        open[d] = actor.CanStep(ctx, d);
        count += open[d];
    }
    return count;
}

// This ignores hit points, so unlike IsCellFree it still finds an npc that is about to die.
CChara* ActorAt(GameContext& ctx, int x, int y) {
    CChara* player = ctx.player.get();
    if (player && static_cast<int>(player->x) == x && static_cast<int>(player->y) == y) return player;
    for (auto& npc : ctx.npcs)
        if (npc && static_cast<int>(npc->x) == x && static_cast<int>(npc->y) == y) return npc.get();
    return nullptr;
}

// ctx.player must exist. Each try reruns PlaceOnFloor, which clears the floor counters and redraws
// sight. Success means more than 5 tiles away from the player on either axis.
bool PlaceOutOfSight(GameContext& ctx, CChara& actor) {
    constexpr float kOutOfSight = 5;
    constexpr int kTries = 1000;
    const CChara& p = *ctx.player;
    for (int i = 0; i < kTries; ++i) {
        actor.PlaceOnFloor(ctx);
        if (std::abs(actor.x - p.x) > kOutOfSight || std::abs(actor.y - p.y) > kOutOfSight) return true;
    }
    return false;
}

} // namespace vesk
