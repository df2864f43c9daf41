#include "story/save_codes.h"

#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "persist/item_image.h"
#include "persist/saves.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/title_codes.h"

namespace vesk {

namespace {

constexpr int kSuspendToken = 317;
constexpr const char* kSaved = "セーブ完了";
constexpr const char* kNotSaved = "セーブできませんでした。";

// Every stored item shows on its tile of the storage room.
void layStorageOut(GameContext& ctx) {
    for (int slot = 0; slot < CItem::kStorageSlots; ++slot) ctx.items->storageToFloor(slot);
}

// What lies on the storage room's tiles is what is stored; an empty tile
// empties its record (the item went elsewhere, and took what it holds along).
void gatherStorage(GameContext& ctx) {
    CItem& items = *ctx.items;
    for (int slot = 0; slot < CItem::kStorageSlots; ++slot) {
        int record = items.floorItemAt(storageTileX(slot), storageTileY(slot));
        if (record < 0) {
            items.storage[static_cast<std::size_t>(slot)] = ItemInstance{};
            continue;
        }
        items.instanceToStorage(items.floorItems[static_cast<std::size_t>(record)].instance, slot);
        // The record holds the item now; the floor's copy goes with the floor.
        items.destroyFloorItem(record);
    }
}

void save(GameContext& ctx) {
    bool saved = SaveGame(ctx);
    ctx.message->clear();
    ctx.message->push(saved ? kSaved : kNotSaved, MSG_WAITKEY, 0);
}

// The suspend token is used up only once the run is safely in the file; if the
// file cannot be written the player stays in the run with the token.
void suspend(GameContext& ctx) {
    CCharaPlayer& p = *ctx.player;
    const auto carried = p.inventory;
    const int weapon = p.weaponSlot, shield = p.shieldSlot;
    int token = -1;
    for (int slot = 0; slot < CCharaPlayer::kInventorySlots && token < 0; ++slot) {
        if (ctx.items->defOf(p.inventory[static_cast<std::size_t>(slot)]) != kSuspendToken) continue;
        token = p.inventory[static_cast<std::size_t>(slot)];
        p.removeSlot(ctx, slot);
    }
    if (!SaveContinue(ctx)) {
        p.inventory = carried;
        p.weaponSlot = weapon;
        p.shieldSlot = shield;
        ctx.message->push(kNotSaved, MSG_PLAIN, 15);
        return;
    }
    ctx.items->freeInstance(token);
    EnterTitle(ctx);
}

} // namespace

void ForgetStorage(GameContext& ctx) {
    for (ItemInstance& record : ctx.items->storage) ForgetStorageRecord(*ctx.items, record);
}

bool DispatchSaveCode(GameContext& ctx, int code) {
    switch (code) {
    case DISPOSE_LOADSTRAGE:
        layStorageOut(ctx);
        return true;
    case DISPOSE_SAVESTRAGE:
        gatherStorage(ctx);
        return true;
    case DISPOSE_SAVE:
        save(ctx);
        return true;
    case DISPOSE_BREAK:
        suspend(ctx);
        return true;
    case DISPOSE_CONTINUE:
        DeleteContinue();
        ctx.mode = MODE_FIELD;
        return true;
    case DISPOSE_RESTART:
        DeleteContinue();
        ctx.mode = MODE_FIELD;
        dispatch(ctx, DISPOSE_TYUDAN);
        return true;
    default:
        return false;
    }
}

} // namespace vesk
