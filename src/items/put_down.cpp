/*
 * Drops or swaps the player's carried items on the floor. PutDownItem takes the item out of its
 * slot and hand, then lays it near the player or frees it when no tile takes it. ExchangeItem
 * trades the carried item with the one on the player's tile, in the same slot. Both count an
 * action, end it, and then rebuild the ability counts because the item may have been held in a
 * hand.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/message.h"

namespace vesk {

namespace {
// The player's tile, then the rings at distances 1 to 5 (the last one short of a tile).
constexpr int kPutDownTries = 39;

bool carriedSlot(int slot) { return slot >= 0 && slot < CCharaPlayer::kInventorySlots; }
} // namespace

void PutDownItem(GameContext& ctx, int slot) {
    CCharaPlayer& p = *ctx.player;
    if (!carriedSlot(slot)) return;
    int item = p.inventory[static_cast<std::size_t>(slot)];
    if (!ctx.items->instance(item)) return;
    // The name is read while the item is still carried, before the failure branch below can free
    // it.
    const std::string name = NameForMessage(ctx, item);
    p.removeSlot(ctx, slot); // also takes it out of the hand that held it
    if (PlaceNear(ctx, item, static_cast<int>(p.x), static_cast<int>(p.y), kPutDownTries)) {
        ctx.message->push(Format("%sを足元に置いた。", name.c_str()), MSG_PLAIN, 15);
    } else {
        ctx.message->push("アイテムは消滅した。", MSG_PLAIN, 15);
        ctx.items->freeInstance(item);
    }
    // The action counts even when the item vanished.
    ++p.actionsDone;
    FinishPlayerAction(ctx);
    RebuildAbilityCounts(ctx);
}

void ExchangeItem(GameContext& ctx, int slot) {
    CCharaPlayer& p = *ctx.player;
    if (!carriedSlot(slot)) return;
    int carried = p.inventory[static_cast<std::size_t>(slot)];
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    int record = ctx.items->floorItemAt(x, y);
    if (!ctx.items->instance(carried) || record < 0) return;
    // The instance is read from the record before liftFromFloor releases that record.
    int lifted = ctx.items->floorItems[static_cast<std::size_t>(record)].instance;
    ++p.actionsDone;
    // LetGo runs before the slot is refilled, so no hand stays on the slot that will hold the
    // lifted item.
    LetGo(p, slot);
    // The record is lifted before the carried item is placed, so the tile is free to take it.
    ctx.items->liftFromFloor(record);
    ctx.items->placeOnFloor(carried, x, y);
    p.inventory[static_cast<std::size_t>(slot)] = lifted;
    ctx.message->push(Format("%sを拾った。", NameForMessage(ctx, lifted).c_str()), MSG_PLAIN, 15);
    FinishPlayerAction(ctx);
    RebuildAbilityCounts(ctx);
}

} // namespace vesk
