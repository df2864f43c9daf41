/*
 * Parses the bytes of a custom dungeon file into a CustomDungeonFile and turns that into the floor
 * table of a CDungeon subclass. ReadCustomDungeon checks the size, the magic and the floor count.
 * It then takes the padded header texts and flag bits, and walks one record per floor after the
 * entrance: a four-byte head, then a spawn list and an item list, each closed by an end mark.
 * build copies the result into the inherited floors array. It gives every floor the same counts
 * and music, then fills floor 1 onward from the records. Reaching the last floor restores the
 * carried-in inventory and dispatches an event.
 */
#include "world/custom_dungeon.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

constexpr char kMagic[] = "qel02cd";
constexpr char kVariant = 's';
constexpr int kTitleAt = 8, kAuthorAt = 24, kCommentAt = 40, kCountAt = 200, kFlagsAt = 201;
constexpr int kNameBytes = 16, kCommentBytes = 160;
constexpr int kCustomMusic = 13;
constexpr int kTileSets = 28; // the map sheet holds sets 0 to 27
constexpr int kBandNameBytes = 16;
constexpr uint8_t kEndMark = 0xFF, kSpawnEnd = 0x02, kItemEnd = 0x00;

// Copies a fixed-width field and cuts it at its first zero byte, since strlen stops there; a field
// with no zero keeps all its bytes. A 16-byte field holding "AB" and zeros gives "AB".
std::string text(std::span<const uint8_t> bytes, std::size_t at, std::size_t size) {
    std::string s(reinterpret_cast<const char*>(bytes.data() + at), size);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Reads signed ids up to the end mark (FF then `end`); without one, up to the last byte.
std::vector<int> readList(std::span<const uint8_t> bytes, std::size_t& at, uint8_t end) {
    std::vector<int> ids;
    while (at < bytes.size()) {
        if (bytes[at] == kEndMark && at + 1 < bytes.size() && bytes[at + 1] == end) {
            at += 2;
            return ids;
        }
        ids.push_back(static_cast<int8_t>(bytes[at]));
        ++at;
    }
    return ids;
}

} // namespace

std::optional<CustomDungeonFile> ReadCustomDungeon(std::span<const uint8_t> bytes) {
    if (bytes.size() > CustomDungeonFile::kMaxBytes || bytes.size() < CustomDungeonFile::kHeaderBytes)
        return std::nullopt;
    // Seven bytes of kMagic are compared, then byte 7 must equal kVariant; the string's terminator
    // is never compared.
    if (std::memcmp(bytes.data(), kMagic, 7) != 0 || bytes[7] != kVariant) return std::nullopt;
    CustomDungeonFile f;
    // The count byte is signed, so a byte of 0xC8 reads as -56 and is refused by the range check
    // below.
    f.floorCount = static_cast<int8_t>(bytes[kCountAt]);
    if (f.floorCount < 1 || f.floorCount > CustomDungeonFile::kMaxFloors) return std::nullopt;
    f.title = text(bytes, kTitleAt, kNameBytes);
    f.author = text(bytes, kAuthorAt, kNameBytes);
    f.comment = text(bytes, kCommentAt, kCommentBytes);
    uint8_t flags = bytes[kFlagsAt];
    f.herbsKnown = flags & 0x80;
    f.scrollsKnown = flags & 0x40;
    f.rodsKnown = flags & 0x20;
    f.carryIn = flags & 0x10;
    // Bits 2 and 3 of the flags byte: a flags byte of 0x0C gives difficulty 3.
    f.difficulty = (flags >> 2) & 3;
    std::size_t at = CustomDungeonFile::kHeaderBytes;
    // Floor 0 is the entrance and has no record, so a count of 1 reads no records and a count of N
    // reads N - 1.
    for (int i = 1; i < f.floorCount; ++i) {
        CustomFloor floor;
        // The record head is four bytes; only the first two are read, and the other two are
        // stepped over.
        if (at + 4 <= bytes.size()) {
            int tileSet = static_cast<int8_t>(bytes[at]);
            // A tile set outside 0..27, including a negative byte, falls back to set 0.
            floor.tileSet = tileSet >= 0 && tileSet < kTileSets ? tileSet : 0;
            uint8_t floorFlags = bytes[at + 1];
            floor.house = floorFlags & 0x80;
            floor.theme = floorFlags & 0x40;
            floor.shop = floorFlags & 0x20;
            at += 4;
            floor.spawnList = readList(bytes, at, kSpawnEnd);
            floor.itemList = readList(bytes, at, kItemEnd);
        } else {
            // Moving `at` to the end sends every later floor down this branch too. Each floor is
            // still pushed, so floors.size() stays floorCount - 1.
            at = bytes.size(); // the records ran out: the rest of the floors are bare
        }
        f.floors.push_back(std::move(floor));
    }
    return f;
}

CDungeonCustum::CDungeonCustum(GameContext& ctx, const CustomDungeonFile& file) : CDungeon(ctx) { build(file); }

CDungeonCustum::CDungeonCustum(GameContext& ctx, std::string_view gamePath) : CDungeon(ctx) {
    std::optional<std::vector<uint8_t>> bytes = files::readAll(gamePath);
    std::optional<CustomDungeonFile> file;
    if (bytes) file = ReadCustomDungeon(*bytes);
    if (!file) {
        // A default file has empty texts and no floor records, so build gives only the entrance
        // floor.
        file.emplace();
        file->floorCount = 1; // nothing to play: the run ends as soon as it starts
    }
    build(*file);
}

void CDungeonCustum::build(const CustomDungeonFile& file) {
    copyBounded(dungeonName, sizeof dungeonName, file.title.c_str());
    // Clamped again so that a file built by hand, without ReadCustomDungeon, still keeps
    // floorCount within 1..100.
    floorCount = static_cast<int8_t>(std::clamp(file.floorCount, 1, CustomDungeonFile::kMaxFloors));
    herbsKnown = file.herbsKnown;
    scrollsKnown = file.scrollsKnown;
    rodsKnown = file.rodsKnown;
    // The file names no band, no bounds and no boss: every floor takes the dungeons' usual ones under its title.
    for (FloorDef& d : floors) {
        // The band name is copied through a zero-filled buffer of kBandNameBytes plus one byte
        // before it reaches the 36-byte bandName.
        char band[kBandNameBytes + 1] = {};
        copyBounded(band, sizeof band, file.title.c_str());
        copyBounded(d.bandName, sizeof d.bandName, band);
        d.music = kCustomMusic;
        d.monsterMin = 4, d.monsterMax = 7;
        d.itemMin = 5, d.itemMax = 10;
        d.trapMin = 4, d.trapMax = 7;
    }
    // The entrance floor is always tile set 0 and shuffled, whatever the file says.
    floors[0].tileSet = 0;
    floors[0].mapKind = kMapKindShuffled;
    // floors holds kFloors (100) entries and a file holds at most 99 records, so record i lands on
    // floor i + 1.
    for (std::size_t i = 0; i < file.floors.size() && i + 1 < floors.size(); ++i) {
        const CustomFloor& c = file.floors[i];
        FloorDef& d = floors[i + 1];
        d.tileSet = static_cast<int8_t>(c.tileSet);
        // Tile sets 0, 5 and 9..27 get a generated map and the rest get a shuffled one. For
        // example, set 3 is shuffled and set 12 is generated.
        d.mapKind = c.tileSet == 0 || c.tileSet == 5 || c.tileSet >= 9 ? kMapKindGenerated : kMapKindShuffled;
        // The flags are stored as 0 or 1. The floor-population code compares a random draw with
        // houseChance, so a set flag means a house only when that draw is 0.
        d.houseChance = c.house;
        d.themeChance = c.theme;
        d.shopTries = c.shop;
        d.spawnList = c.spawnList;
        d.itemList = c.itemList;
    }
}

void CDungeonCustum::RestoreCarriedIn(GameContext& ctx) {
    // What was carried in comes back, replacing whatever was found here;
    // the found items are freed, not left behind in the store.
    CCharaPlayer& player = *ctx.player;
    // For each slot, the item found in the dungeon is freed first, then the slot is emptied and
    // refilled from the store's save area.
    for (int slot = 0; slot < CCharaPlayer::kInventorySlots; ++slot) {
        int& held = player.inventory[static_cast<std::size_t>(slot)];
        if (held >= 0) ctx.items->freeInstance(held);
        held = -1;
        ctx.items->saveAreaToInventory(slot, player);
    }
    // The equipment slots and their stats are reset because the slots they pointed at now hold
    // other items.
    player.weaponSlot = player.shieldSlot = -1;
    player.attack = player.attackBonus = player.defence = player.defenceBonus = 0;
}

// AdvanceFloor calls this once floorIndex reaches floorCount.
void CDungeonCustum::OnLastFloor(GameContext& ctx) {
    RestoreCarriedIn(ctx);
    dispatch(ctx, DISPOSE_IN_TSUGA);
}

} // namespace vesk
