/*
 * Summon turns an effect code into monsters placed around a summoner, filling free entries of
 * ctx.npcs. For each monster, the dungeon creates it, summon() stores it in the first empty slot
 * at or after a starting index, and setBeside() moves it to a free tile next to the summoner. The
 * wisp case does its own placement, so it can check the direction and the free slot before
 * creating anything. Every case stops adding monsters once no slot is left.
 */
#include "turn/summons.h"
#include "actors/chara.h"
#include "actors/npc.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr int kGamaRecord = 141, kJikitoriRecord = 30, kAmehuriRecord = 24, kBitRecord = 121, kOnibiRecord = 54;

// Scans slots from `from` up to kNpcSlots and returns the first null one, or -1 when all are
// taken.
int firstEmptySlot(const GameContext& ctx, int from) {
    for (int s = from; s < kNpcSlots; ++s)
        if (!ctx.npcs[static_cast<std::size_t>(s)]) return s;
    return -1;
}

// Beside the summoner: the first direction it could step in whose tile nobody holds.
void setBeside(GameContext& ctx, const CChara& actor, CChara& monster) {
    // Tries the directions in order 0..7, so the monster takes the lowest-numbered open direction.
    // If every direction is blocked, the monster keeps the tile PlaceOnFloor gave it.
    for (int d = 0; d < 8; ++d) {
        int x = static_cast<int>(actor.x) + kDirX[d], y = static_cast<int>(actor.y) + kDirY[d];
        if (!actor.CanStep(ctx, d) || ActorAt(ctx, x, y)) continue;
        monster.x = static_cast<float>(x);
        monster.y = static_cast<float>(y);
        monster.UpdateSight(ctx);
        monster.SetCondition(COND_NONE, 0);
        return;
    }
}

// Puts a summoned monster into the first empty slot from `from`, placed beside the actor.
void summon(GameContext& ctx, const CChara& actor, int from, std::unique_ptr<CChara> monster) {
    int slot = firstEmptySlot(ctx, from);
    // If no slot is free, the monster is dropped here, since the unique_ptr dies on return.
    if (slot < 0 || !monster) return;
    // The reference is taken before the move, because `monster` is empty once it is moved into the
    // slot.
    CChara& m = *monster;
    ctx.npcs[static_cast<std::size_t>(slot)] = std::move(monster);
    // PlaceOnFloor runs before setBeside, so the tile beside the summoner replaces wherever
    // PlaceOnFloor put it.
    m.PlaceOnFloor(ctx);
    setBeside(ctx, actor, m);
}

// A species' own variant, kept within the species.
int speciesId(int firstRecord, int variant) {
    const SpeciesDef* s = SpeciesOfRecord(firstRecord);
    // If the species is not found, the variant clamps to 0 and the result is firstRecord. For
    // example, firstRecord 54, variant 5 and maxVariant 2 give 56.
    return firstRecord + std::clamp(variant, 0, s ? s->maxVariant : 0);
}

} // namespace

void Summon(GameContext& ctx, const CChara& actor, int code) {
    int level = actor.GetLevel();
    switch (code) {
    case kSummonWisp: {
        int ax = static_cast<int>(actor.x), ay = static_cast<int>(actor.y);
        for (int d = 0; d < 8; ++d) {
            int x = ax + kDirX[d], y = ay + kDirY[d];
            // Starts at slot 3, so wisps and pests never take slots 0 to 2.
            int slot = firstEmptySlot(ctx, 3);
            if (!ctx.map->CanStepFrom(d, ax, ay) || ActorAt(ctx, x, y) || slot < 0) continue;
            std::unique_ptr<CChara> wisp = ctx.dungeon->CreateMonster(ctx, speciesId(kOnibiRecord, level));
            if (!wisp) return;
            CChara& w = *wisp;
            ctx.npcs[static_cast<std::size_t>(slot)] = std::move(wisp);
            w.PlaceOnFloor(ctx);
            w.x = static_cast<float>(x);
            w.y = static_cast<float>(y);
            w.SetCondition(COND_NONE, 0);
            return;
        }
        return;
    }
    case kSummonFloorMonsters:
        // Runs level + 1 times, so a level-2 summoner makes up to 3 attempts. A full slot table
        // skips the rest of the attempts rather than breaking out.
        for (int i = 0; i <= level; ++i) {
            if (firstEmptySlot(ctx, 0) < 0) continue;
            summon(ctx, actor, 0, ctx.dungeon->RandomFloorMonster(ctx));
        }
        return;
    case kSummonPests: {
        static constexpr int kPests[3] = {kGamaRecord, kJikitoriRecord, kAmehuriRecord};
        for (int i = 0; i <= level; ++i) {
            if (firstEmptySlot(ctx, 3) < 0) continue;
            int which = ctx.rng.rand(2);
            summon(ctx, actor, 3, ctx.dungeon->CreateMonster(ctx, kPests[which]));
        }
        return;
    }
    case kSummonMachines:
        for (int i = 0; i < level + 2; ++i) {
            if (firstEmptySlot(ctx, 0) < 0) continue;
            // The offset is at least 1, so kBitRecord itself is never created here.
            int variant = ctx.rng.rand(2) + 1;
            summon(ctx, actor, 0, ctx.dungeon->CreateMonster(ctx, kBitRecord + variant));
        }
        return;
    default:
        return;
    }
}

} // namespace vesk
