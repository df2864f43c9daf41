/*
 * Keeps every item record of the game in fixed tables and works on them by index. The constructor
 * reads the ability table, then the item table, then the icon sheet. Items are created in the
 * first unused instance record. They go onto the floor through a floor record plus a per-tile
 * index, and move between instances, the storage house and the save area as copies made by
 * copyRecord. Prices, strengths, bonuses and ability slots are worked out from an instance's
 * definition row. shuffleAppearances deals the looks of unidentified herbs, grimoires and rods
 * anew and marks the kind's definitions unknown.
 */
#include "items/item_store.h"

#include "actors/player.h"
#include "data/constants.h"
#include "data/table_limits.h"
#include "data/table_text.h"
#include "items/abilities.h"
#include "items/appearance_names.h"
#include "shell/game_context.h"
#include "world/map.h"
#include "world/trap.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

// Highest plus value setBonus allows; the lowest comes from the definition's base.
constexpr int kMaxBonus = 99;
// Definition rows that shuffleAppearances leaves with their known flag and alias index as they
// were.
constexpr int kAlwaysKnown[] = {300, 301, 317};
// The item table gives this row a description of its own.
constexpr int kFixedDescriptionRow = 411;
// Used in place of field 9 of that row; copyBounded trims it to the description buffer.
const char* const kFixedDescription = "飲むと霊力が25上がる。";

// Returned by the const lookups for an out-of-range row or code, so callers always get a record:
// zeroed fields, abilities -1, maxStack 0.
const ItemDefinition kNoDefinition{};
const AbilityDefinition kNoAbility{};

// Copies the names into owned strings, so shuffling reorders the copies and not the source arrays.
std::vector<std::string> namesOf(std::span<const char* const> names) { return {names.begin(), names.end()}; }

} // namespace

CItem::CItem(GameContext& ctx)
    : instances(kInstances), floorItems(kFloorRecords), ctx_(ctx), herbNames_(namesOf(herbAppearances())),
      grimoireNames_(namesOf(grimoireAppearances())), rodNames_(namesOf(rodAppearances())) {
    // -1 marks an ability with no collection index; loadAbilities fills in only those with a
    // nonzero maxStack.
    collectionIndex_.fill(-1);
    loadAbilities(readTableText("vesk\\ability.csv", kTableFileLimit));
    loadItems(readTableText("vesk\\item.csv", kTableFileLimit));
    // Without graphics icons_ stays empty, and icon() then returns an empty handle for every kind.
    if (ctx.gfx) icons_ = ctx.gfx->loadSheet("vesk\\item.tga", kIconCount, kIconCount, 24, 24);
}

void CItem::loadAbilities(std::string_view text) {
    // Collection indices go out in row order to slot abilities only: with maxStack 0 at rows 0 and
    // 2 and nonzero at rows 1 and 3, rows 1 and 3 get 0 and 1.
    int next = 0;
    forEachTableRow(text, kAbilities, CarriageReturns::Keep, [&](int n, const std::vector<std::string_view>& f) {
        AbilityDefinition& a = abilities_[n];
        copyBounded(a.label, sizeof a.label, fieldAt(f, 0));
        copyBounded(a.shortName, sizeof a.shortName, fieldAt(f, 1));
        a.maxStack = readTableNumber(fieldAt(f, 2));
        if (a.maxStack != 0) collectionIndex_[n] = next++;
    });
}

// Only rows the table has a line for are filled and marked defined; number columns are clamped to
// their ranges, and kind, character and ability columns go through the lookup functions.
void CItem::loadItems(std::string_view text) {
    forEachTableRow(text, kDefinitions, CarriageReturns::Keep, [&](int n, const std::vector<std::string_view>& f) {
        ItemDefinition& d = definitions_[n];
        defined_[n] = true;
        copyBounded(d.name, sizeof d.name, fieldAt(f, 0));
        d.kind = LookupItemKind(fieldAt(f, 1));
        d.character = LookupPlayer(fieldAt(f, 2));
        d.base = kItemBaseRange.clamp(readTableNumber(fieldAt(f, 3)));
        d.slots = kItemSlotsRange.clamp(readTableNumber(fieldAt(f, 4)));
        d.price = kItemPriceRange.clamp(readTableNumber(fieldAt(f, 5)));
        d.ownAbility = LookupAbility(fieldAt(f, 6));
        d.weaponAbility = LookupAbility(fieldAt(f, 7));
        d.shieldAbility = LookupAbility(fieldAt(f, 8));
        copyBounded(d.description, sizeof d.description,
                    n == kFixedDescriptionRow ? std::string_view(kFixedDescription) : fieldAt(f, 9));
    });
    // Runs over all rows, listed or not, so after a load every kind is known and has no
    // player-given name.
    for (ItemDefinition& d : definitions_) {
        d.known = 1;
        d.userName[0] = '\0';
    }
}

// An out-of-range row gets a static scratch record reset on each such call, so writes through it
// are lost and the next bad call sees zeros again.
ItemDefinition& CItem::definition(int def) {
    static ItemDefinition scratch;
    if (def < 0 || def >= kDefinitions) {
        scratch = ItemDefinition{};
        return scratch;
    }
    return definitions_[def];
}

const ItemDefinition& CItem::definition(int def) const {
    return def >= 0 && def < kDefinitions ? definitions_[def] : kNoDefinition;
}

const AbilityDefinition& CItem::ability(int code) const {
    return code >= 0 && code < kAbilities ? abilities_[code] : kNoAbility;
}

// -1 for a code out of range or for an ability with maxStack 0.
int CItem::collectionIndexOf(int code) const { return code >= 0 && code < kAbilities ? collectionIndex_[code] : -1; }

ItemInstance* CItem::instance(int index) { return index >= 0 && index < kInstances ? &instances[index] : nullptr; }

const ItemInstance* CItem::instance(int index) const {
    return index >= 0 && index < kInstances ? &instances[index] : nullptr;
}

// Takes the lowest-numbered free instance and resets it fully before filling it, so nothing of a
// freed item carries over. A bonus code other than kRandomBonus is stored as it is. With it,
// weapons and shields draw rng.rand(5), rods rand(10), money rand(254) - 127, and film gets 1; any
// other kind keeps -127 as its bonus.
int CItem::createItem(int def, int bonusCode, bool shopStock, bool extraSlot) {
    auto free = std::find_if(instances.begin(), instances.end(), [](const ItemInstance& i) { return !i.inUse; });
    if (free == instances.end()) return -1;
    ItemInstance& item = *free;
    item = ItemInstance{};
    item.inUse = 1;
    item.def = def;
    item.shopStock = shopStock;
    item.extraSlot = extraSlot;
    int bonus = bonusCode;
    if (bonusCode == kRandomBonus) {
        switch (definition(def).kind) {
        case ITEM_WEAPON:
        case ITEM_SHIELD:
            bonus = ctx_.rng.rand(5);
            break;
        case ITEM_ROD:
            bonus = ctx_.rng.rand(10);
            break;
        case ITEM_MONEY:
            bonus = ctx_.rng.rand(254) - 127;
            break;
        case ITEM_FILM:
            bonus = 1;
            break;
        default:
            break;
        }
    }
    item.bonus = static_cast<int8_t>(bonus);
    return static_cast<int>(free - instances.begin());
}

// Writes straight into the given storage slot, overwriting what was there, and returns the slot,
// not an instance index. Unlike createItem, only weapons, shields and rods get a random bonus, and
// shopStock stays 0.
int CItem::createInStorage(int def, int bonusCode, int storageSlot, bool extraSlot) {
    if (storageSlot < 0 || storageSlot >= kStorageSlots) return -1;
    ItemInstance& item = storage[storageSlot];
    item = ItemInstance{};
    item.inUse = 1;
    item.def = def;
    item.extraSlot = extraSlot;
    int bonus = bonusCode;
    if (bonusCode == kRandomBonus) {
        int kind = definition(def).kind;
        if (kind == ITEM_WEAPON || kind == ITEM_SHIELD) bonus = ctx_.rng.rand(5);
        if (kind == ITEM_ROD) bonus = ctx_.rng.rand(10);
    }
    item.bonus = static_cast<int8_t>(bonus);
    return storageSlot;
}

// Only clears inUse. The other fields stay until createItem resets them, and a floor record
// holding this index is left as it is.
void CItem::freeInstance(int index) {
    if (ItemInstance* item = instance(index)) item->inUse = 0;
}

// Takes the lowest free floor record and points the tile's index at it. The index is overwritten
// even when the tile already points at another record; canPlaceAt is the check for a tile that
// already holds an item.
int CItem::placeOnFloor(int index, int x, int y) {
    // Only tiles of the floor can hold an item.
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return kFloorRecords;
    auto free = std::find_if(floorItems.begin(), floorItems.end(), [](const FloorItem& f) { return !f.inUse; });
    if (free == floorItems.end()) return kFloorRecords;
    *free = FloorItem{index, static_cast<float>(x), static_cast<float>(y), 1};
    int record = static_cast<int>(free - floorItems.begin());
    tileIndex[x][y] = FloorTile{record, 1};
    return record;
}

// A tile takes an item only when it is not outside, wall or stairs, has no trap and holds no floor
// item. With no map every tile counts as outside, so nothing can be placed.
bool CItem::canPlaceAt(int x, int y) const {
    int kind = ctx_.map ? ctx_.map->TileAt(x, y) : TILE_OUTSIDE;
    if (kind == TILE_OUTSIDE || kind == TILE_WALL || kind == TILE_STAIRS) return false;
    if (ctx_.traps && ctx_.traps->TrapAt(x, y)) return false;
    return floorItemAt(x, y) < 0;
}

int CItem::floorItemAt(int x, int y) const {
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return -1;
    const FloorTile& tile = tileIndex[x][y];
    return tile.occupied ? tile.floorItem : -1;
}

// The tile index is cleared only while it still points at this record, so lifting an item whose
// tile was taken over keeps the newer entry. The instance is not freed.
void CItem::liftFromFloor(int record) {
    if (record < 0 || record >= kFloorRecords || !floorItems[record].inUse) return;
    FloorItem& f = floorItems[record];
    int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    if (x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight && tileIndex[x][y].floorItem == record)
        tileIndex[x][y] = FloorTile{};
    f = FloorItem{};
}

void CItem::destroyFloorItem(int record) {
    if (record < 0 || record >= kFloorRecords || !floorItems[record].inUse) return;
    // Read before liftFromFloor resets the record, which would leave -1 here.
    int index = floorItems[record].instance;
    liftFromFloor(record);
    freeInstance(index);
}

// Resets floor records and the tile index only; the instances they held stay in use.
void CItem::clearFloor() {
    std::fill(floorItems.begin(), floorItems.end(), FloorItem{});
    for (auto& column : tileIndex) std::fill(std::begin(column), std::end(column), FloorTile{});
}

int CItem::defOf(int index) const {
    const ItemInstance* item = instance(index);
    return item ? item->def : -1;
}

// A rod's price rises by a tenth of the base per charge. Price 300 with 4 charges gives 300 + 4 *
// 300 / 10 = 420, and the multiply comes before the integer division.
int CItem::priceOf(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return 0;
    const ItemDefinition& d = definition(item->def);
    if (d.kind == ITEM_ROD) return d.price + item->bonus * d.price / 10;
    return d.price;
}

// Ability counts come from AbilityCount over the context, not from this item's own slots. A weapon
// with base 10, one attack +3 ability and the doubling ability gives 2.0 * (3 + 10) = 26; doubling
// wins over the half-again one. Shields add 3 per defence +3 and 5 per defence +5 to the base.
// Every other kind returns its base.
int CItem::strengthOf(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return 0;
    const ItemDefinition& d = definition(item->def);
    auto n = [&](int code) { return AbilityCount(ctx_, code); };
    if (d.kind == ITEM_WEAPON) {
        double m = n(DA_ATKX2) > 0 ? 2.0 : n(DA_ATK50) > 0 ? 1.5 : 1.0;
        return static_cast<int>(m * (3 * (n(AA_ATK3) + n(DA_ATK3)) + d.base));
    }
    if (d.kind == ITEM_SHIELD) return 3 * (n(AA_DEF3) + n(DA_DEF3)) + d.base + 5 * n(AA_DEF5);
    return d.base;
}

void CItem::setBonus(int index, int value) {
    ItemInstance* item = instance(index);
    if (!item) return;
    // The value is held between -base and 99 first: base 5 and value -9 give -5.
    int lowest = -definition(item->def).base;
    value = std::min(value, kMaxBonus);
    value = std::max(value, lowest);
    // The record keeps a signed byte; a base beyond it cannot lower the bonus further.
    item->bonus = static_cast<int8_t>(std::clamp(value, -128, 127));
}

// Rows out of range are ignored; copyBounded trims the text to the userName buffer.
void CItem::nameKind(int def, std::string_view text) {
    if (def < 0 || def >= kDefinitions) return;
    copyBounded(definitions_[def].userName, sizeof definitions_[def].userName, text);
}

// Definition slots plus the extra slot, held to 0..8: 7 slots with the extra give 8, and 8 with it
// still give 8.
int CItem::usableSlots(int index) const {
    const ItemInstance* item = instance(index);
    if (!item) return 0;
    return std::clamp(definition(item->def).slots + item->extraSlot, 0, kItemSlots);
}

// -1, the ability of an item that gives none, counts as success and changes nothing. The code goes
// into the first empty usable slot, but only while fewer than maxStack copies sit before it, so
// maxStack 0 is refused at once. With maxStack 2 and slots [5, 5, -1], the loop reaches slot 2
// with two copies and returns false.
bool CItem::insertAbility(int index, int code) {
    if (code == -1) return true;
    ItemInstance* item = instance(index);
    if (!item || code < 0 || code >= kAbilities) return false;
    int maxStack = abilities_[code].maxStack;
    int copies = 0;
    int usable = usableSlots(index);
    for (int j = 0; j < usable; ++j) {
        if (copies >= maxStack) return false;
        if (item->slotValues[j] == -1) {
            item->slotValues[j] = code;
            // Only the first 256 collectable abilities have a flag to set.
            int flag = collectionIndex_[code];
            if (flag >= 0 && flag < kCollectionFlags) ctx_.abilityCollected[flag] = 1;
            return true;
        }
        if (item->slotValues[j] == code) ++copies;
    }
    return false;
}

// A weapon takes the source definition's weapon ability and a shield its shield ability; any other
// target kind is refused. The source is not freed here.
bool CItem::insertFrom(int source, int target) {
    const ItemInstance* from = instance(source);
    const ItemInstance* to = instance(target);
    if (!from || !to) return false;
    int targetKind = definition(to->def).kind;
    if (targetKind == ITEM_WEAPON) return insertAbility(target, definition(from->def).weaponAbility);
    if (targetKind == ITEM_SHIELD) return insertAbility(target, definition(from->def).shieldAbility);
    return false;
}

// Adds to counts without clearing it, so the caller clears the array and can sum several items
// into it. Only usable slots count.
void CItem::countAbilities(int index, int counts[kAbilities]) const {
    const ItemInstance* item = instance(index);
    if (!item) return;
    int usable = usableSlots(index);
    for (int j = 0; j < usable; ++j) {
        int code = item->slotValues[j];
        if (code >= 0 && code < kAbilities) ++counts[code];
    }
}

// Later usable entries shift down by one and the last usable slot empties: [3, 7, 9] with slot 0
// removed becomes [7, 9, -1].
void CItem::removeSlotEntry(int index, int slot) {
    ItemInstance* item = instance(index);
    int usable = usableSlots(index);
    if (!item || slot < 0 || slot >= usable) return;
    for (int j = slot; j + 1 < usable; ++j) item->slotValues[j] = item->slotValues[j + 1];
    item->slotValues[usable - 1] = -1;
}

// Copies everything but shopStock, and sets inUse whatever the source's flag says.
void CItem::copyRecord(ItemInstance& to, const ItemInstance& from) {
    to.inUse = 1;
    to.def = from.def;
    to.reserved = from.reserved;
    to.bonus = from.bonus;
    to.extraSlot = from.extraSlot;
    std::copy(std::begin(from.slotValues), std::end(from.slotValues), std::begin(to.slotValues));
}

// A fresh instance takes a copy of the stored record, is never shop stock, and goes on the tile
// where that storage slot shows. The storage slot keeps its record.
int CItem::storageToFloor(int storageSlot) {
    if (storageSlot < 0 || storageSlot >= kStorageSlots || !storage[storageSlot].inUse) return -1;
    int index = createItem(storage[storageSlot].def, 0, false, false);
    if (index < 0) return -1;
    copyRecord(instances[index], storage[storageSlot]);
    instances[index].shopStock = 0;
    // Storage slot 20, for example, shows at x 31 + 4 = 35, y 18 + 1 = 19.
    placeOnFloor(index, storageTileX(storageSlot), storageTileY(storageSlot));
    return index;
}

// Overwrites the slot with a copy; the instance itself stays in use.
void CItem::instanceToStorage(int index, int storageSlot) {
    const ItemInstance* item = instance(index);
    if (!item || storageSlot < 0 || storageSlot >= kStorageSlots) return;
    storage[storageSlot] = ItemInstance{};
    copyRecord(storage[storageSlot], *item);
}

// The area slot is cleared first, so an index outside the instance table leaves it empty.
void CItem::inventoryToSaveArea(int index, int areaSlot) {
    if (areaSlot < 0 || areaSlot >= kSaveAreaSlots) return;
    saveArea[areaSlot] = ItemInstance{};
    if (const ItemInstance* item = instance(index)) copyRecord(saveArea[areaSlot], *item);
}

// Each save-area slot maps to the inventory slot of the same number. An empty saved slot, or no
// free instance, leaves -1 there. The index the inventory slot held before is overwritten, not
// freed.
void CItem::saveAreaToInventory(int areaSlot, CCharaPlayer& player) {
    if (areaSlot < 0 || areaSlot >= kSaveAreaSlots || areaSlot >= CCharaPlayer::kInventorySlots) return;
    const ItemInstance& saved = saveArea[areaSlot];
    int index = -1;
    if (saved.inUse) {
        index = createItem(saved.def, 0, false, false);
        if (index >= 0) copyRecord(instances[index], saved);
    }
    player.inventory[areaSlot] = index;
}

// Any kind but herb and grimoire gets the rod table; shuffleAppearances filters the kind before
// calling.
std::vector<std::string>& CItem::appearanceTable(int kind) {
    return kind == ITEM_HERB ? herbNames_ : kind == ITEM_SCROLL ? grimoireNames_ : rodNames_;
}

// Unlike appearanceTable, gives nullptr for a kind with no appearance table.
const std::vector<std::string>* CItem::appearanceTableOf(int kind) const {
    if (kind == ITEM_HERB) return &herbNames_;
    if (kind == ITEM_SCROLL) return &grimoireNames_;
    if (kind == ITEM_ROD) return &rodNames_;
    return nullptr;
}

void CItem::shuffleAppearances(int kind) {
    if (kind != ITEM_HERB && kind != ITEM_SCROLL && kind != ITEM_ROD) return;
    std::vector<std::string>& names = appearanceTable(kind);
    int n = static_cast<int>(names.size());
    for (int p = 0; p < n; ++p) std::swap(names[p], names[ctx_.rng.rand(n - 1)]);
    // Unknown definitions of the kind get alias indices 0, 1, 2 and so on in row order; rows in
    // kAlwaysKnown keep their flag and alias. Every row of every kind loses its player-given name.
    int met = 0;
    for (int r = 0; r < kDefinitions; ++r) {
        ItemDefinition& d = definitions_[r];
        bool alwaysKnown = std::find(std::begin(kAlwaysKnown), std::end(kAlwaysKnown), r) != std::end(kAlwaysKnown);
        if (d.kind == kind && !alwaysKnown) {
            d.known = 0;
            d.aliasIndex = met++;
        }
        d.userName[0] = '\0';
    }
}

} // namespace vesk
