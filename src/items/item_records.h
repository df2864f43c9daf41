#pragma once
#include <cstdint>

namespace vesk {

// An item definition: one row of the item table; the row is the item's id.
struct ItemDefinition {
    char name[44] = {};
    int kind = 0;
    char description[164] = {};
    int price = 0;
    int base = 0; // attack, defence, required level or capacity; also the lowest bonus is -base
    int slots = 0;
    int reserved = 0;
    int ownAbility = -1;
    int weaponAbility = -1;
    int shieldAbility = -1;
    int character = 0;
    uint8_t known = 0;
    int aliasIndex = 0;
    char userName[42] = {};
};

// An ability definition: one row of the ability table; the row is the ability code.
struct AbilityDefinition {
    char label[41] = {};
    char shortName[23] = {};
    int maxStack = 0; // copies one item may hold; 0: never put into a slot
};

constexpr int kItemSlots = 8;

// One concrete item, wherever it is.
struct ItemInstance {
    uint8_t inUse = 0;
    int def = 0;
    uint8_t reserved = 0;
    int8_t bonus = 0; // weapons and shields: +n; rods: charges; money: amount - 1000; film: 1
    uint8_t shopStock = 0;
    int slotValues[kItemSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t extraSlot = 0;
};

struct FloorItem {
    int instance = -1;
    float x = 0, y = 0;
    uint8_t inUse = 0;
};

struct FloorTile {
    int floorItem = -1;
    uint8_t occupied = 0;
};

} // namespace vesk
