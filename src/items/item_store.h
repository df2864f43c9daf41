#pragma once
#include "items/item_records.h"
#include "platform/graphics.h"
#include "world/tiles.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct GameContext;
class CCharaPlayer;

// The item store: definitions, every item that exists, the storage house,
// the carried-items save area, the items on the floor and the looks of
// unidentified kinds. Everything is in fixed tables; indices are identities.
class CItem {
public:
    static constexpr int kDefinitions = 1024;
    static constexpr int kAbilities = 512;
    static constexpr int kCollectionFlags = 256;
    static constexpr int kInstances = 65536;
    static constexpr int kFloorRecords = 65536;
    static constexpr int kStorageSlots = 256;
    static constexpr int kSaveAreaSlots = 20;
    static constexpr int kIconCount = 10;
    // The item table's reader keeps a terminating zero in a buffer of this size.
    static constexpr std::size_t kTableFileLimit = 65'536;

    // Reads the ability table, then the item table, and loads the icon sheet.
    explicit CItem(GameContext& ctx);
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    void loadAbilities(std::string_view text);
    void loadItems(std::string_view text);

    // Asks createItem for a plus value drawn by the item's kind.
    static constexpr int kRandomBonus = -127;
    // The item row of money.
    static constexpr int kMoneyDef = 600;

    // Creation; -1 when every instance is in use.
    int createItem(int def, int bonusCode, bool shopStock, bool extraSlot);
    int createInStorage(int def, int bonusCode, int storageSlot, bool extraSlot);
    void freeInstance(int instance);

    int placeOnFloor(int instance, int x, int y); // floor record, or kFloorRecords when none is free
    bool canPlaceAt(int x, int y) const;
    int floorItemAt(int x, int y) const;
    void liftFromFloor(int floorRecord);
    void destroyFloorItem(int floorRecord);
    void clearFloor();

    int defOf(int instance) const;
    std::string displayName(int instance) const;
    std::string listName(int instance) const;
    std::string spellName(int instance) const;
    int priceOf(int instance) const;
    int strengthOf(int instance) const;
    void setBonus(int instance, int value);
    void nameKind(int def, std::string_view text);

    int usableSlots(int instance) const;
    bool insertAbility(int instance, int code);
    bool insertFrom(int source, int target);
    void countAbilities(int instance, int counts[kAbilities]) const;
    void removeSlotEntry(int instance, int slot);

    int storageToFloor(int storageSlot);
    void instanceToStorage(int instance, int storageSlot);
    void inventoryToSaveArea(int instance, int areaSlot);
    void saveAreaToInventory(int areaSlot, CCharaPlayer& player);

    // A new run: the looks of the kind's unidentified items are dealt anew.
    void shuffleAppearances(int kind);

    void drawFloorItems(GameContext& ctx);
    // The 24 x 24 icon of an item kind; an empty handle when there is none.
    Image icon(int kind) const { return kind >= 0 && kind < static_cast<int>(icons_.size()) ? icons_[kind] : Image(); }

    // Whether the item table has a line for this row.
    bool isDefined(int def) const { return def >= 0 && def < kDefinitions && defined_[def]; }

    // Records, for the rules that read them directly.
    ItemDefinition& definition(int def);
    const ItemDefinition& definition(int def) const;
    const AbilityDefinition& ability(int code) const;
    int collectionIndexOf(int code) const;
    ItemInstance* instance(int index);
    const ItemInstance* instance(int index) const;

    std::vector<ItemInstance> instances;
    std::array<ItemInstance, kStorageSlots> storage{};
    std::array<ItemInstance, kSaveAreaSlots> saveArea{};
    std::vector<FloorItem> floorItems;
    FloorTile tileIndex[kMapWidth][kMapHeight];

private:
    std::vector<std::string>& appearanceTable(int kind);
    const std::vector<std::string>* appearanceTableOf(int kind) const;
    static void copyRecord(ItemInstance& to, const ItemInstance& from);

    GameContext& ctx_;
    std::array<ItemDefinition, kDefinitions> definitions_{};
    std::array<bool, kDefinitions> defined_{};
    std::array<AbilityDefinition, kAbilities> abilities_{};
    std::array<int, kAbilities> collectionIndex_{};
    std::vector<std::string> herbNames_, grimoireNames_, rodNames_;
    std::vector<Image> icons_;
};

// Where storage slot s shows on the hub floor.
constexpr int storageTileX(int s) { return 31 + s % 16; }
constexpr int storageTileY(int s) { return 18 + s / 16; }

} // namespace vesk
