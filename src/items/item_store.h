#pragma once
#include "world/tiles.h"

#include <cstdint>
#include <vector>

namespace vesk {

struct ItemInstance {
    uint8_t inUse = 0;
    int def = 0;
    int8_t bonus = 0;
};

// The item store: instances and the items lying on the floor.
class CItem {
public:
    static constexpr int kInstances = 65536;

    CItem() : instances(kInstances) {
        for (auto &column : floorItem)
            for (int &index : column) index = -1;
    }

    std::vector<ItemInstance> instances;
    int floorItem[kMapWidth][kMapHeight]; // instance lying on each tile, -1 for none
};

} // namespace vesk
