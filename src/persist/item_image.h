#pragma once
#include "items/item_records.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk {

class CItem;

// An item as the stored files keep it: 64 bytes, for a carried item or a
// storage record. A box keeps the items inside it whole (row, plus value and
// extra slot); any other item keeps its eight slot values.
constexpr std::size_t kItemRecordBytes = 64;

// Writes the item (null or not in use: an empty record) into its 64 bytes.
void WriteItemRecord(const CItem& items, const ItemInstance* item, std::span<uint8_t> record);

// A carried item from its record: a new instance, the items inside a box new
// instances too, abilities put into its slots. -1 when the record is empty,
// names no row of the item table, or no instance is free.
int RestoreCarriedItem(CItem& items, std::span<const uint8_t> record);

// A storage record from its bytes, in place: the abilities kept as they are,
// the items inside a box new instances. Empty when the record names no row.
void RestoreStorageRecord(CItem& items, std::span<const uint8_t> record, ItemInstance& into);

// Frees an item and, for a box, the items inside it.
void FreeItemWithContents(CItem& items, int instance);
// Empties a storage record, freeing the items inside a stored box.
void ForgetStorageRecord(CItem& items, ItemInstance& record);

} // namespace vesk
