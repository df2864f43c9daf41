/*
 * Turns a monster into a photo item and a photo back into an ally. TakePhoto looks at the monster
 * on the tile the player faces, makes a film item through MakePhoto, places it near the monster
 * and only then empties the monster's NPC slot. MakePhoto keeps the level in the bonus byte and
 * species, experience, held item and make counter in slot values 0 to 3. ReleasePhoto reads that
 * layout back and puts a new ally on a free tile next to the player.
 */
#include "items/photo.h"

#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/event.h"
#include "story/message.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>

namespace vesk {

namespace {

// Item row of every photo.
constexpr int kPhotoDef = 500;
// Highest species a photo can release.
constexpr int kLastSpecies = 223;
constexpr int kFirstNamedSpecies = 168;
// Only the first three NPC slots may take a released ally.
constexpr int kAllyPlaces = 3;
constexpr int kPhotoTutorialFlag = 9;
constexpr int kHighestPhotoLevel = 127;

// Species that never sit for a photo.
bool unphotographable(int s) {
    return (s >= 21 && s <= 23) || (s >= 57 && s <= 59) || (s >= 108 && s <= 111) || s == 224;
}

// The shooting ability always lets the photo happen. Otherwise only two player characters can
// photograph, each below its own share of maximum HP: with max 40, under 20 for one and under 10
// for the other.
bool willSit(GameContext& ctx, const CChara& monster) {
    if (AbilityCount(ctx, AA_ALWAYSSHOOT) > 0) return true;
    int hp = monster.GetHp(), max = monster.GetMaxHp();
    if (ctx.player->plCode == PL_BRENNA && hp < max / 2) return true;
    return ctx.player->plCode == PL_ORLA && hp < max / 4;
}

// -1 when the actor sits in no NPC slot.
int npcSlotOf(const GameContext& ctx, const CChara* actor) {
    for (int i = 0; i < kNpcSlots; ++i)
        if (ctx.npcs[static_cast<std::size_t>(i)].get() == actor) return i;
    return -1;
}

} // namespace

// Returns true on every path, so the film is spent even when nothing is photographed. A refusal
// only shows a message; an empty tile or an ally in front returns without one.
bool TakePhoto(GameContext& ctx) {
    CCharaPlayer& p = *ctx.player;
    int fx = static_cast<int>(p.x) + kDirX[p.facing & 7], fy = static_cast<int>(p.y) + kDirY[p.facing & 7];
    auto* monster = dynamic_cast<CCharaNpc*>(ActorAt(ctx, fx, fy));
    if (!monster || monster->isAlly) return true;
    int species = monster->Record();
    int slot = npcSlotOf(ctx, monster);
    if (slot < 0 || unphotographable(species) || !willSit(ctx, *monster)) {
        ctx.message->push("撮影できなかった。", MSG_PLAIN, 15);
        return true;
    }
    // The floor number becomes the level, with experience 0, no held item and make counter -1.
    int photo = MakePhoto(ctx, ctx.dungeon->floorNumber, species, 0, -1, -1);
    if (photo < 0) return true;
    if (!PlaceNear(ctx, photo, static_cast<int>(monster->x), static_cast<int>(monster->y))) {
        // Nowhere on the floor takes it: no photo, and the monster stays.
        ctx.items->freeInstance(photo);
        ctx.message->push("撮影できなかった。", MSG_PLAIN, 15);
        return true;
    }
    // What the monster held goes with it.
    if (monster->heldItem >= 0) ctx.items->freeInstance(monster->heldItem);
    // Comes after the photo is on the floor, so a failed placement leaves the monster where it
    // was.
    ctx.npcs[static_cast<std::size_t>(slot)].reset();
    if (ctx.storyFlags[kPhotoTutorialFlag] == 0) {
        ctx.event->load(ctx, "tuto3.csv");
        ctx.storyFlags[kPhotoTutorialFlag] = 1;
    }
    return true;
}

// A plain film record from createItem with bonus code 0; -1 when no instance is free, since
// instance(-1) is null.
int MakePhoto(GameContext& ctx, int level, int species, int allyExp, int heldItem, int makeCounter) {
    int photo = ctx.items->createItem(kPhotoDef, 0, false, false);
    ItemInstance* it = ctx.items->instance(photo);
    if (!it) return -1;
    // The level rides in the item's signed byte: at most 127, and a released
    // monster is at least level 1.
    it->bonus = static_cast<int8_t>(std::clamp(level, 1, kHighestPhotoLevel));
    it->slotValues[0] = species;
    it->slotValues[1] = allyExp;
    it->slotValues[2] = heldItem;
    it->slotValues[3] = makeCounter;
    return photo;
}

// Returns false and keeps the photo when it is not film, its species is out of range, all three
// ally places are taken, no neighbouring tile is open, the ally cannot be made or a named species
// is already present.
bool ReleasePhoto(GameContext& ctx, int photo) {
    ItemInstance* it = ctx.items->instance(photo);
    if (!it || !it->inUse || ctx.items->definition(it->def).kind != ITEM_FILM) return false;
    int species = it->slotValues[0];
    if (species < 0 || species > kLastSpecies) return false;
    int place = -1;
    for (int i = 0; i < kAllyPlaces && place < 0; ++i)
        if (!ctx.npcs[static_cast<std::size_t>(i)]) place = i;
    CCharaPlayer& p = *ctx.player;
    int tx = -1, ty = -1;
    // Directions are tried from 0 to 7 and the first open tile wins.
    for (int d = 0; d < 8 && tx < 0; ++d) {
        int x = static_cast<int>(p.x) + kDirX[d], y = static_cast<int>(p.y) + kDirY[d];
        if (ctx.map->TileAt(x, y) != TILE_WALL && ctx.map->TileAt(x, y) != TILE_OUTSIDE &&
            IsCellFree(ctx, nullptr, x, y))
            tx = x, ty = y;
    }
    if (place < 0 || tx < 0) return false;
    std::unique_ptr<CChara> made =
        ctx.dungeon->CreateAlly(ctx, species, std::max(1, static_cast<int>(it->bonus)), it->slotValues[1]);
    auto* ally = dynamic_cast<CCharaNpc*>(made.get());
    if (!ally) return false;
    // The named monsters are one of a kind: a second one goes again at once.
    if (species >= kFirstNamedSpecies)
        for (const auto& npc : ctx.npcs) {
            const auto* other = dynamic_cast<const CCharaNpc*>(npc.get());
            if (other && other->Record() == species) return false;
        }
    // What the monster held and how far it had got with making it go with it;
    // the photo gives them up.
    const ItemInstance* held = ctx.items->instance(it->slotValues[2]);
    ally->heldItem = held && held->inUse ? it->slotValues[2] : -1;
    ally->makeCounter = it->slotValues[3];
    it->slotValues[2] = -1;
    auto& slot = ctx.npcs[static_cast<std::size_t>(place)];
    // The slot now owns the ally; ally still points at it, since moving the unique_ptr keeps the
    // object where it is.
    slot = std::move(made);
    ally->PlaceOnFloor(ctx);
    ally->SetCondition(COND_NONE, 0);
    // The tile chosen above is written after PlaceOnFloor.
    ally->x = ally->prevX = static_cast<float>(tx);
    ally->y = ally->prevY = static_cast<float>(ty);
    ally->UpdateSight(ctx);
    ally->AllyChooseGoal(ctx);
    return true;
}

} // namespace vesk
