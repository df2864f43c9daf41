/*
 * Builds the save image and applies one to the game. Shared-part writing and applying are also
 * public for the suspended-run image. BuildSaveImage writes the magic and mark, fills the shared
 * part with WriteSharedPart, then scrambles everything after the first eight bytes. ReadSaveImage
 * checks size, magic and mark, unscrambles a copy and applies it. Offsets come from save_layout;
 * the story flags, character, items, statistics, abilities and rankings each sit at fixed
 * addresses.
 */
#include "persist/save_image.h"

#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "persist/image_bytes.h"
#include "persist/item_image.h"
#include "persist/ranking_image.h"
#include "shell/game_context.h"
#include "shell/scrambler.h"
#include "story/ranking.h"

#include <algorithm>
#include <cstring>

namespace vesk {

using namespace save_layout;

namespace {

// Item records sit back to back: slot 2 starts at kInventoryAt + 2 * kItemRecordBytes.
std::size_t inventoryRecordAt(std::size_t slot) { return kInventoryAt + slot * kItemRecordBytes; }
std::size_t storageRecordAt(std::size_t slot) { return kStorageAt + slot * kItemRecordBytes; }
// Rows are laid out table after table: table 1, row 2 is row kRows + 2 overall.
std::size_t rankingRowAt(int table, int row) {
    return kRankingAt + static_cast<std::size_t>(table * CRanking::kRows + row) * kRankingRowBytes;
}

// The five statistics, in the order the save keeps them.
std::array<int*, 5> statistics(GameContext& ctx) {
    return {&ctx.playSeconds, &ctx.adventures, &ctx.deaths, &ctx.totalAttacks, &ctx.totalTurns};
}

// A hand keeps its item only when the slot now holds an item for that hand.
int keepHand(const GameContext& ctx, int slot, int kind) {
    // Slots outside the inventory, empty slots and items of another kind all give -1.
    if (slot < 0 || slot >= CCharaPlayer::kInventorySlots) return -1;
    int def = ctx.items->defOf(ctx.player->inventory[static_cast<std::size_t>(slot)]);
    return def >= 0 && ctx.items->definition(def).kind == kind ? slot : -1;
}

// Returns, for each file slot, the inventory slot its item landed in.
CarriedSlots applyInventory(GameContext& ctx, std::span<const uint8_t> image) {
    CarriedSlots moved;
    moved.fill(-1);
    if (!ctx.player) return moved;
    CCharaPlayer& p = *ctx.player;
    // Every item carried before is freed first, along with its contents, so loading does not leak
    // instances.
    for (int& item : p.inventory) {
        FreeItemWithContents(*ctx.items, item);
        item = -1;
    }
    // The carried items close up: the game keeps no gaps between them.
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < kInventoryRecords; ++slot) {
        int item = RestoreCarriedItem(*ctx.items, image.subspan(inventoryRecordAt(slot), kItemRecordBytes));
        if (item < 0) continue;
        // With file slot 0 empty and slot 1 holding an item, moved[1] is 0 and moved[0] stays -1.
        moved[slot] = static_cast<int>(next);
        p.inventory[next++] = item;
    }
    // The hand indices from before loading are checked against the new inventory; they are not
    // remapped through moved.
    p.weaponSlot = keepHand(ctx, p.weaponSlot, ITEM_WEAPON);
    p.shieldSlot = keepHand(ctx, p.shieldSlot, ITEM_SHIELD);
    // An empty hand also clears its attack or defence and the matching bonus.
    if (p.weaponSlot < 0) p.attack = p.attackBonus = 0;
    if (p.shieldSlot < 0) p.defence = p.defenceBonus = 0;
    return moved;
}

} // namespace

bool IsImage(std::span<const uint8_t> file, std::size_t imageBytes, const char* magic) {
    // A file is accepted from imageBytes up to four bytes more: 128,000 to 128,004 for the save,
    // which covers the written 128,001.
    if (file.size() < imageBytes || file.size() > imageBytes + (kReadLimit - kImageBytes)) return false;
    // Seven magic bytes are compared, the six letters and the terminating zero, followed by the
    // mark at byte 7.
    return std::memcmp(file.data(), magic, kMagicBytes) == 0 && file[kMarkAt] == kMark;
}

void WriteSharedPart(const GameContext& ctx, std::span<uint8_t> image) {
    // Only the low byte of each flag is stored, and the loop stops one flag short, at the byte the
    // character then takes.
    for (std::size_t f = 0; f + 1 < kFlagCount; ++f) image::put8(image, kFlagsAt + f, ctx.storyFlags[f] & 0xff);
    // After the flags, so that the character wins over the last flag.
    image::put8(image, kCharacterAt, ctx.characterIndex & 0xff);
    const CItem& items = *ctx.items;
    for (std::size_t slot = 0; slot < kInventoryRecords; ++slot) {
        int item = ctx.player ? ctx.player->inventory[slot] : -1;
        WriteItemRecord(items, items.instance(item), image.subspan(inventoryRecordAt(slot), kItemRecordBytes));
    }
    for (std::size_t slot = 0; slot < kStorageRecords; ++slot)
        WriteItemRecord(items, &items.storage[slot], image.subspan(storageRecordAt(slot), kItemRecordBytes));
    // Each statistic is four bytes, in the same order that statistics() reads them back.
    int counters[] = {ctx.playSeconds, ctx.adventures, ctx.deaths, ctx.totalAttacks, ctx.totalTurns};
    for (std::size_t k = 0; k < std::size(counters); ++k) image::put32(image, kStatisticsAt + 4 * k, counters[k]);
    for (std::size_t a = 0; a < kCollectionFlags; ++a)
        image::put8(image, kCollectionAt + a, ctx.abilityCollected[a] ? 1 : 0);
    for (int t = 0; t < CRanking::kTables; ++t)
        for (int r = 0; r < CRanking::kRows; ++r) {
            // Without a ranking, each table's default entry is written.
            RankingEntry entry = ctx.ranking ? ctx.ranking->get(t, r) : CRanking::defaultEntry(t);
            WriteRankingRow(entry, image.subspan(rankingRowAt(t, r), kRankingRowBytes));
        }
}

CarriedSlots ApplySharedPart(GameContext& ctx, std::span<const uint8_t> image) {
    // All 256 bytes are read, so the last story flag receives the character byte.
    for (std::size_t f = 0; f < kFlagCount; ++f) ctx.storyFlags[f] = image::get8(image, kFlagsAt + f);
    int character = image::get8(image, kCharacterAt);
    // Any value above PL_BRENNA becomes PL_BRENNA.
    ctx.characterIndex = character <= PL_BRENNA ? character : PL_BRENNA;
    CarriedSlots moved = applyInventory(ctx, image);
    CItem& items = *ctx.items;
    for (std::size_t slot = 0; slot < kStorageRecords; ++slot) {
        ForgetStorageRecord(items, items.storage[slot]);
        RestoreStorageRecord(items, image.subspan(storageRecordAt(slot), kItemRecordBytes), items.storage[slot]);
    }
    std::array<int*, 5> counters = statistics(ctx);
    // A stored value that reads back negative becomes 0.
    for (std::size_t k = 0; k < counters.size(); ++k)
        *counters[k] = std::max(0, static_cast<int>(image::get32(image, kStatisticsAt + 4 * k)));
    // Every ability counts as collected once a save is loaded; the stored flags are not read.
    ctx.abilityCollected.fill(1);
    // Without a ranking object, the stored rows are skipped.
    if (ctx.ranking)
        for (int t = 0; t < CRanking::kTables; ++t)
            for (int r = 0; r < CRanking::kRows; ++r)
                ctx.ranking->put(t, r, ReadRankingRow(image.subspan(rankingRowAt(t, r), kRankingRowBytes)));
    return moved;
}

std::vector<uint8_t> BuildSaveImage(const GameContext& ctx) {
    // Zero-filled, so any byte the shared part does not write is zero before scrambling.
    std::vector<uint8_t> image(kImageBytes, 0);
    std::memcpy(image.data(), kSaveMagic, kMagicBytes);
    image[kMarkAt] = kMark;
    WriteSharedPart(ctx, image);
    // The magic and mark stay readable, so IsImage can check a file before it is unscrambled.
    scrambleB(image.data(), kScrambledFrom, kImageBytes - 1, scramblerKeys().save);
    return image;
}

bool ReadSaveImage(GameContext& ctx, std::span<const uint8_t> file) {
    if (!IsImage(file, kImageBytes, kSaveMagic)) return false;
    // Only the image is copied; any spare trailing bytes are ignored, and the slot mapping from
    // ApplySharedPart is discarded.
    std::vector<uint8_t> image(file.begin(), file.begin() + kImageBytes);
    unscrambleB(image.data(), kScrambledFrom, kImageBytes - 1, scramblerKeys().save);
    ApplySharedPart(ctx, image);
    return true;
}

} // namespace vesk
