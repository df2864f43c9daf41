#include "persist/item_image.h"

#include "actors/ally/making.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "persist/image_bytes.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr int kEmptyRow = 0xFFFF;
constexpr uint32_t kEmptySlot = 0xFFFFFFFF;
constexpr std::size_t kPlusAt = 2, kSlotsAt = 3, kExtraAt = 40;
// A photo keeps its monster's experience, held item and making counter in its
// second, third and fourth slots. The held item lives apart from the photo, so
// the file keeps it as an item rather than as an instance index: the slot's
// four bytes make one negative number, 0x8000 plus the item's plus value in the
// high half and its row + 1 in the low half. A file from before this keeps an
// index there (its last two bytes zero), which names nothing once loaded: that
// monster holds nothing. Numbers too large for the slot's two bytes are kept
// as 0xFFFF, which a making counter reads back as idle.
constexpr int kPhotoExpSlot = 1, kPhotoHeldItemSlot = 2, kPhotoCounterSlot = 3;
constexpr uint32_t kHeldItemMark = 0x8000;
constexpr int kLargest16 = 0xFFFF;

std::size_t slotAt(int k) { return kSlotsAt + 4 * static_cast<std::size_t>(k); }

int kindOf(const CItem& items, int def) { return items.definition(def).kind; }

// The row a record names, or -1 for an empty record or a row the item table lacks.
int rowOf(const CItem& items, std::span<const uint8_t> record) {
    int def = image::get16(record, 0);
    if (def == kEmptyRow || !items.isDefined(def)) return -1;
    return def;
}

// The places of a box that can hold an item: its capacity, at most eight.
int boxPlaces(const CItem& items, int def) { return std::clamp(items.definition(def).base, 0, kItemSlots); }

// An item inside a box: never another box (a box cannot hold one, itself included).
int restoreContained(CItem& items, std::span<const uint8_t> slot) {
    int def = image::get16(slot, 0);
    if (def == kEmptyRow || !items.isDefined(def) || kindOf(items, def) == ITEM_BOX) return -1;
    int made = items.createItem(def, 0, false, slot[3] != 0);
    if (ItemInstance* it = items.instance(made)) it->bonus = static_cast<int8_t>(slot[2]);
    return made;
}

// A photo's slot k as its four bytes.
void writePhotoSlot(const CItem& items, int k, int value, std::span<uint8_t> slot) {
    if (k == kPhotoHeldItemSlot) {
        const ItemInstance* held = items.instance(value);
        if (!held || !held->inUse || !items.isDefined(held->def)) {
            image::put32(slot, 0, static_cast<int>(kEmptySlot));
            return;
        }
        image::put16(slot, 0, static_cast<int>(kHeldItemMark | static_cast<uint8_t>(held->bonus)));
        image::put16(slot, 2, held->def + 1);
        return;
    }
    if ((k == kPhotoExpSlot || k == kPhotoCounterSlot) && value > kLargest16) value = kLargest16;
    image::put16(slot, 0, value & 0xFFFF);
}

// A photo's slot k from its four bytes (not the empty pattern); a held item
// comes back as a new instance.
int readPhotoSlot(CItem& items, int k, std::span<const uint8_t> slot) {
    int value = image::get16(slot, 0);
    if (k == kPhotoCounterSlot && value == kLargest16) return kMakeIdle;
    if (k != kPhotoHeldItemSlot) return value;
    int row = image::get16(slot, 2) - 1;
    if ((static_cast<uint32_t>(value) & 0xFF00) != kHeldItemMark || !items.isDefined(row)) return -1;
    int made = items.createItem(row, 0, false, false);
    if (ItemInstance* it = items.instance(made)) it->bonus = static_cast<int8_t>(value & 0xFF);
    return made;
}

// Frees what a box holds, or the item a photo's monster holds.
void freeHeld(CItem& items, const ItemInstance& item, int self) {
    if (!items.isDefined(item.def)) return;
    int kind = kindOf(items, item.def);
    if (kind == ITEM_BOX) {
        for (int inside : item.slotValues)
            if (inside != self) items.freeInstance(inside);
    } else if (kind == ITEM_FILM && item.slotValues[kPhotoHeldItemSlot] != self) {
        items.freeInstance(item.slotValues[kPhotoHeldItemSlot]);
    }
}

} // namespace

void WriteItemRecord(const CItem& items, const ItemInstance* item, std::span<uint8_t> record) {
    std::fill(record.begin(), record.end(), uint8_t{0});
    if (!item || !item->inUse || !items.isDefined(item->def)) {
        image::put16(record, 0, kEmptyRow);
        return;
    }
    image::put16(record, 0, item->def);
    image::put8(record, kPlusAt, item->bonus);
    bool box = kindOf(items, item->def) == ITEM_BOX;
    bool film = kindOf(items, item->def) == ITEM_FILM;
    for (int k = 0; k < kItemSlots; ++k) {
        int value = item->slotValues[k];
        std::span<uint8_t> slot = record.subspan(slotAt(k), 4);
        const ItemInstance* inside = box ? items.instance(value) : nullptr;
        if (value == -1 || (box && (!inside || !inside->inUse || inside == item))) {
            image::put32(slot, 0, static_cast<int>(kEmptySlot));
        } else if (box) {
            image::put16(slot, 0, inside->def);
            image::put8(slot, 2, inside->bonus);
            image::put8(slot, 3, inside->extraSlot ? 1 : 0);
        } else if (film) {
            writePhotoSlot(items, k, value, slot);
        } else {
            image::put16(slot, 0, value & 0xFFFF);
        }
    }
    image::put8(record, kExtraAt, item->extraSlot ? 1 : 0);
}

int RestoreCarriedItem(CItem& items, std::span<const uint8_t> record) {
    int def = rowOf(items, record);
    if (def < 0) return -1;
    int made = items.createItem(def, 0, false, record[kExtraAt] != 0);
    ItemInstance* item = items.instance(made);
    if (!item) return -1;
    item->bonus = static_cast<int8_t>(record[kPlusAt]);
    int kind = kindOf(items, def);
    for (int k = 0; k < kItemSlots; ++k) {
        std::span<const uint8_t> slot = record.subspan(slotAt(k), 4);
        if (image::get(slot, 0, 4) == kEmptySlot) continue;
        int value = image::get16(slot, 0);
        if (kind == ITEM_BOX) {
            if (k < boxPlaces(items, def)) items.instance(made)->slotValues[k] = restoreContained(items, slot);
        } else if (kind == ITEM_FILM) {
            item->slotValues[k] = readPhotoSlot(items, k, slot);
        } else if (value < CItem::kAbilities) {
            items.insertAbility(made, value); // a code no slot may take is left out
        }
    }
    return made;
}

void RestoreStorageRecord(CItem& items, std::span<const uint8_t> record, ItemInstance& into) {
    into = ItemInstance{};
    int def = rowOf(items, record);
    if (def < 0) return;
    into.inUse = 1;
    into.def = def;
    into.bonus = static_cast<int8_t>(record[kPlusAt]);
    into.extraSlot = record[kExtraAt] != 0 ? 1 : 0;
    int kind = kindOf(items, def);
    for (int k = 0; k < kItemSlots; ++k) {
        std::span<const uint8_t> slot = record.subspan(slotAt(k), 4);
        if (image::get(slot, 0, 4) == kEmptySlot) continue;
        int value = image::get16(slot, 0);
        if (kind == ITEM_BOX) {
            if (k < boxPlaces(items, def)) into.slotValues[k] = restoreContained(items, slot);
        } else if (kind == ITEM_FILM) {
            into.slotValues[k] = readPhotoSlot(items, k, slot);
        } else if (value < CItem::kAbilities) {
            into.slotValues[k] = value;
        }
    }
}

void FreeItemWithContents(CItem& items, int instance) {
    ItemInstance* item = items.instance(instance);
    if (!item || !item->inUse) return;
    freeHeld(items, *item, instance);
    items.freeInstance(instance);
}

void ForgetStorageRecord(CItem& items, ItemInstance& record) {
    if (record.inUse) freeHeld(items, record, -1);
    record = ItemInstance{};
}

} // namespace vesk
