/*
 * Answers a theft. The shopkeeper in slot 31 is angered when it is a CCharaNpcMarlow, nine Ferrin
 * guards are placed out of sight (eight of variant 0 and one of variant 1), and a Justa is put on
 * the first stairs tile found, scanning columns left to right and each from the top. Each one
 * takes the lowest free npc slot from 3 upward, and once none is free the rest are skipped
 * quietly. Every variant of both species is then marked as met.
 */
#include "actors/shop_guards.h"

#include "actors/chara.h"
#include "actors/monster_met.h"
#include "actors/monsters/monster_classes.h"
#include "actors/npc.h"
#include "actors/npc_marlow.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "world/map.h"

namespace vesk {

namespace {

constexpr int kFirstSlot = 3, kShopkeeperSlot = 31;
constexpr int kGuards = 8;

// Returns the lowest empty slot at or above kFirstSlot, or -1.
int freeSlot(const GameContext& ctx) {
    for (int s = kFirstSlot; s < kNpcSlots; ++s)
        if (!ctx.npcs[static_cast<std::size_t>(s)]) return s;
    return -1;
}

// A guard of the given variant somewhere on the floor away from the player; false when no slot is free.
bool placeGuard(GameContext& ctx, int variant) {
    int slot = freeSlot(ctx);
    if (slot < 0) return false;
    auto guard = MakeSpecies(ctx, Species(SpeciesId::Ferrin), variant, false, 1, 0);
    // The reference is taken before the move, so it still points at the guard once ctx.npcs owns
    // it.
    CCharaNpc& g = *guard;
    ctx.npcs[static_cast<std::size_t>(slot)] = std::move(guard);
    PlaceOutOfSight(ctx, g); // on a floor too small to hide on, the guard comes in sight
    return true;
}

} // namespace

void CallShopGuards(GameContext& ctx) {
    if (auto* keeper = dynamic_cast<CCharaNpcMarlow*>(ctx.npcs[kShopkeeperSlot].get())) keeper->angered = 1;
    for (int i = 0; i < kGuards; ++i) placeGuard(ctx, 0);
    placeGuard(ctx, 1);
    int slot = freeSlot(ctx);
    if (slot >= 0) {
        auto judge = MakeSpecies(ctx, Species(SpeciesId::Justa), 0, false, 1, 0);
        CCharaNpc& j = *judge;
        ctx.npcs[static_cast<std::size_t>(slot)] = std::move(judge);
        // The judge is placed first; when the map has no stairs, it stays where PlaceOnFloor left
        // it.
        j.PlaceOnFloor(ctx);
        for (int x = 0; x < kMapWidth; ++x) {
            int y = 0;
            while (y < kMapHeight && ctx.map->TileAt(x, y) != TILE_STAIRS) ++y;
            if (y == kMapHeight) continue;
            j.x = static_cast<float>(x);
            j.y = static_cast<float>(y);
            j.UpdateSight(ctx);
            break;
        }
    }
    for (const SpeciesId id : {SpeciesId::Ferrin, SpeciesId::Justa}) {
        const SpeciesDef& s = Species(id);
        // Marks records firstRecord through firstRecord + maxVariant inclusive, so a species with
        // maxVariant 1 marks two records.
        for (int r = s.firstRecord; r <= s.firstRecord + s.maxVariant; ++r) MarkMonsterMet(ctx, r);
    }
}

} // namespace vesk
