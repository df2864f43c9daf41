#pragma once
#include <cstdint>

namespace vesk {

// An ally carried to the next floor or the next area, as the dungeon records it.
struct CompanionRecord {
    uint8_t present = 0;
    int monsterRecord = 0;
    int level = 0;
    int allyExp = 0;
    int heldItem = -1;
    int makeCounter = 0;
};

} // namespace vesk
