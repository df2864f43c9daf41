/*
 * Empties boxes and opens or closes them, each picked by menu index. Both entry points first call
 * boxAt, which turns the index into an instance and rejects anything whose definition is not a
 * box. So each returns false before changing any state when the index holds no box.
 */
#include "items/box.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "items/use_common.h"
#include "items/xmenu.h"
#include "shell/game_context.h"

#include <algorithm>

namespace vesk {

namespace {
constexpr int kClosedBit = 0x40;

// Gives nullptr when the index names no live instance, or when the instance's definition is not of
// the box kind.
ItemInstance* boxAt(GameContext& ctx, int index) {
    int item = CXMenu::itemAt(ctx, index);
    ItemInstance* it = ctx.items->instance(item);
    if (!it || ctx.items->definition(it->def).kind != ITEM_BOX) return nullptr;
    return it;
}
} // namespace

bool EmptyBox(GameContext& ctx, int index) {
    ItemInstance* box = boxAt(ctx, index);
    if (!box) return false;
    const int self = CXMenu::itemAt(ctx, index);
    CCharaPlayer& p = *ctx.player;
    for (int& inside : box->slotValues) {
        int item = inside;
        // The slot is cleared before its item is checked, so entries that are skipped still leave
        // the box empty.
        inside = -1;
        // A box that names itself or an item that no longer exists gives nothing.
        const ItemInstance* it = ctx.items->instance(item);
        if (item == self || !it || !it->inUse) continue;
        // An item already in the inventory is not added a second time.
        if (std::find(p.inventory.begin(), p.inventory.end(), item) != p.inventory.end()) continue;
        int slot = p.firstFreeSlot();
        if (slot >= 0)
            p.inventory[static_cast<std::size_t>(slot)] = item;
        else if (!PlaceNear(ctx, item, static_cast<int>(p.x), static_cast<int>(p.y)))
            ctx.items->freeInstance(item);
    }
    return true;
}

bool SetBoxClosed(GameContext& ctx, int index, bool closed) {
    ItemInstance* box = boxAt(ctx, index);
    if (!box) return false;
    // The signed bonus is read through uint8_t so that setting or clearing the bit works on the
    // byte's own pattern rather than on a sign-extended int.
    int bits = static_cast<uint8_t>(box->bonus);
    bits = closed ? bits | kClosedBit : bits & ~kClosedBit;
    box->bonus = static_cast<int8_t>(bits);
    return true;
}

} // namespace vesk
