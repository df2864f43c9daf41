#pragma once
#include "world/dungeon.h"

#include <initializer_list>

namespace vesk {

// A run of floors sharing map kind, tile set and music.
struct FloorBand {
    int first, last;
    int mapKind, tileSet, music;
};
struct FloorBoss {
    int floor, id;
};

// Fills the floors of a dungeon proper from its bands and bosses, with the
// common values: shop tries 2, a monster-house chance rising with depth (none
// when houses is false), monsters 4..7, items 5..10, traps 4..7.
void FillDungeonFloors(CDungeon& d, std::initializer_list<FloorBand> bands, std::initializer_list<FloorBoss> bosses,
                       bool houses);

// The names, spawn lists and item lists of an area, from its data file.
void ApplyAreaData(CDungeon& d, const char* area);

} // namespace vesk
