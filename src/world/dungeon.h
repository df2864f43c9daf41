#pragma once
#include <cstddef>

namespace vesk {

// A dungeon: its floors, their tile sets and the progress through them. The
// areas of the game derive from it; until they exist the game owns this base.
class CDungeon {
public:
    virtual ~CDungeon() = default;
    // The name of the band of floors the player is on.
    virtual const char* BandName() const { return ""; }
    int floorIndex = 0;
};

// Room for the largest dungeon class, so the dungeon can be replaced in place.
constexpr std::size_t kDungeonStorageSize = 4096;

} // namespace vesk
