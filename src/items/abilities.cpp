/*
 * Keeps in ctx.abilityCounts how many copies of each ability code the weapon and shield in hand
 * carry. RebuildAbilityCounts fills the array, and AbilityCount reads it.
 */
#include "items/abilities.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "shell/game_context.h"

namespace vesk {

int AbilityCount(const GameContext& ctx, int code) {
    // Out-of-range codes count 0 instead of indexing outside the array.
    if (code < 0 || code >= kAbilityCodes) return 0;
    return ctx.abilityCounts[code];
}

// Answers -1 when there is no item store, when the slot is neither an inventory slot nor
// underfoot, or when the instance is not in use.
int ItemInHand(const GameContext& ctx, const CCharaPlayer& player, int slot) {
    if (!ctx.items) return -1;
    int index = -1;
    if (slot >= 0 && slot < CCharaPlayer::kInventorySlots) {
        index = player.inventory[slot];
    } else if (slot == CCharaPlayer::kUnderfoot) {
        index = player.underfootItem(ctx);
    }
    const ItemInstance* item = ctx.items->instance(index);
    return item && item->inUse ? index : -1;
}

void RebuildAbilityCounts(GameContext& ctx) {
    ctx.abilityCounts.fill(0);
    const CCharaPlayer* player = ctx.player.get();
    if (!player || !ctx.items) return;
    // Weapon place first, then shield place; every occurrence of a code is one copy.
    for (int slot : {player->weaponSlot, player->shieldSlot}) {
        int item = ItemInHand(ctx, *player, slot);
        if (item < 0) continue;
        ctx.items->countAbilities(item, ctx.abilityCounts.data());
        // An item's own ability adds one copy beyond its listed abilities; an out-of-range own
        // ability is ignored.
        int own = ctx.items->definition(ctx.items->defOf(item)).ownAbility;
        if (own >= 0 && own < kAbilityCodes) ++ctx.abilityCounts[own];
    }
}

} // namespace vesk
