/*
 * Close specials that act on what the player carries: shutting an open box, tripping, and crushing
 * an ability out of the weapon or shield. Ready and act run the same scans of the inventory and
 * the items in hand, so act finds a candidate whenever ready did; act still returns without
 * queueing if its list is empty.
 */
#include "actors/monsters/equipment_attacks.h"

#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "shell/game_context.h"

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

// The carried boxes that are still open, in inventory order.
std::vector<int> openBoxes(const GameContext& ctx) {
    std::vector<int> boxes;
    for (int instance : ctx.player->inventory) {
        const ItemInstance* item = ctx.items->instance(instance);
        // A box counts as open while its bonus is 0; shutting it sets a nonzero bonus, which drops
        // it from this list.
        if (item && item->inUse && ctx.items->definition(item->def).kind == ITEM_BOX && item->bonus == 0)
            boxes.push_back(instance);
    }
    return boxes;
}

// The ability slots of the item that hold an ability, in slot order.
std::vector<int> filledSlots(const GameContext& ctx, int instance) {
    std::vector<int> slots;
    const ItemInstance* item = ctx.items->instance(instance);
    if (!item) return slots;
    int usable = ctx.items->usableSlots(instance);
    for (int j = 0; j < usable; ++j)
        if (item->slotValues[j] != -1) slots.push_back(j);
    return slots;
}

} // namespace

bool CCharaNpcBox::ready(GameContext& ctx) { return !openBoxes(ctx).empty(); }

void CCharaNpcBox::act(GameContext& ctx) {
    std::vector<int> boxes = openBoxes(ctx);
    if (boxes.empty()) return; // asked only when one is open
    // The index runs from 0 to size minus 1, so any open box may be shut.
    int instance = boxes[static_cast<std::size_t>(ctx.rng.rand(static_cast<int>(boxes.size()) - 1))];
    ItemInstance& box = *ctx.items->instance(instance);
    int v = ctx.items->definition(box.def).base;
    // The modifier is a signed byte: a huge negative capacity shuts it at the highest it holds.
    box.bonus = static_cast<int8_t>(std::min(-v > 64 ? -v : 64, 127));
    SpecialShow show;
    QueueOnPlayer(ctx, *this, Format("%sに%sを閉められた！", name, ctx.items->displayName(instance).c_str()), show);
}

void CCharaNpcKorobasi::act(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    SpecialShow show;
    // With the balance ability, the line says the trip was resisted and end effect 24 is not set.
    if (AbilityCount(ctx, DA_BARANCE) > 0) {
        QueueOnPlayer(ctx, *this, Format("%sは%sを転ばせた！\nしかしスペルの効果で耐えた。", name, p.name), show);
        return;
    }
    show.endEffect = 24;
    QueueOnPlayer(ctx, *this, Format("%sは%sを転ばせた！", name, p.name), show);
}

bool CCharaNpcYorve::ready(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    return !filledSlots(ctx, ItemInHand(ctx, p, p.weaponSlot)).empty() ||
           !filledSlots(ctx, ItemInHand(ctx, p, p.shieldSlot)).empty();
}

void CCharaNpcYorve::act(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    int weapon = ItemInHand(ctx, p, p.weaponSlot), shield = ItemInHand(ctx, p, p.shieldSlot);
    std::vector<int> w = filledSlots(ctx, weapon), s = filledSlots(ctx, shield);
    int u = ctx.rng.rand(1);
    // u is 0 or 1. The shield is chosen on 1 or when the weapon has nothing, so when only one item
    // has filled slots, that one is always chosen.
    bool onShield = !s.empty() && (u == 1 || w.empty());
    const std::vector<int>& slots = onShield ? s : w;
    if (slots.empty()) return; // asked only when one is filled
    int k = ctx.rng.rand(static_cast<int>(slots.size()) - 1);
    ctx.items->removeSlotEntry(onShield ? shield : weapon, slots[static_cast<std::size_t>(k)]);
    SpecialShow show;
    QueueOnPlayer(ctx, *this,
                  Format("%sは%sに圧し掛かった！\n%sの能力が1つ消された。", name, p.name, onShield ? "防具" : "武器"),
                  show);
}

} // namespace vesk
