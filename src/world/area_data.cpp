/*
 * Builds, at compile time, one table per named area from its .def data file. Three macros turn
 * each file row into an AreaLine: a band name, a spawn list or an item list, each covering an
 * inclusive floor range. ApplyAreaData writes those lines into a dungeon's floors.
 * FillDungeonFloors sets the shared per-floor defaults, then band and boss values. The area
 * constructors call FillDungeonFloors first and ApplyAreaData last, so data-file lists land on
 * floors that are already filled.
 */
#include "platform/sjis.h"
#include "world/area_floors.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace vesk {

namespace {

// One line of an area's data file.
struct AreaLine {
    // Kind decides which payload is used: Band reads only name, while Spawns and Items read only
    // values.
    enum Kind { Band, Spawns, Items } kind;
    // Inclusive floor range. When applied, it is cut to 0..kFloors-1.
    int first, last;
    const char* name;
    std::vector<int> values;
};

struct AreaData {
    const char* area;
    std::vector<AreaLine> lines;
};

// Each macro ends in a comma, so a .def file is just a sequence of macro rows inside the braced
// list.
#define VESK_BAND(first, last, name) {AreaLine::Band, first, last, name, {}},
#define VESK_SPAWNS(first, last, ...) {AreaLine::Spawns, first, last, nullptr, {__VA_ARGS__}},
#define VESK_ITEMS(first, last, ...) {AreaLine::Items, first, last, nullptr, {__VA_ARGS__}},
// The area strings here must match the names passed to ApplyAreaData. An unknown name changes
// nothing.
const AreaData kAreas[] = {
    {"hajimari",
     {
#include "world/dungeon_data/hajimari.def"
     }},
    {"east",
     {
#include "world/dungeon_data/east.def"
     }},
    {"south",
     {
#include "world/dungeon_data/south.def"
     }},
    {"southwest",
     {
#include "world/dungeon_data/southwest.def"
     }},
    {"west",
     {
#include "world/dungeon_data/west.def"
     }},
    {"north",
     {
#include "world/dungeon_data/north.def"
     }},
    {"itti",
     {
#include "world/dungeon_data/itti.def"
     }},
    {"siren",
     {
#include "world/dungeon_data/siren.def"
     }},
    {"motto",
     {
#include "world/dungeon_data/motto.def"
     }},
    {"sabel",
     {
#include "world/dungeon_data/sabel.def"
     }},
    {"tsuga",
     {
#include "world/dungeon_data/tsuga.def"
     }},
    {"strage",
     {
#include "world/dungeon_data/strage.def"
     }},
};
#undef VESK_BAND
#undef VESK_SPAWNS
#undef VESK_ITEMS

} // namespace

void ApplyAreaData(CDungeon& d, const char* area) {
    for (const AreaData& data : kAreas) {
        // The loop does not stop at the first match, so two entries with the same name would both
        // be applied.
        if (std::strcmp(data.area, area) != 0) continue;
        for (const AreaLine& line : data.lines)
            for (int f = std::max(line.first, 0); f <= line.last && f < CDungeon::kFloors; ++f) {
                FloorDef& floor = d.floors[static_cast<std::size_t>(f)];
                switch (line.kind) {
                case AreaLine::Band:
                    copyBounded(floor.bandName, sizeof floor.bandName, line.name);
                    break;
                case AreaLine::Spawns:
                    // Spawns replace the floor's list, so for overlapping ranges the later line
                    // wins.
                    floor.spawnList = line.values;
                    break;
                case AreaLine::Items:
                    // Items append, so overlapping item lines add up on the shared floors.
                    floor.itemList.insert(floor.itemList.end(), line.values.begin(), line.values.end());
                    break;
                }
            }
    }
}

void FillDungeonFloors(CDungeon& d, std::initializer_list<FloorBand> bands, std::initializer_list<FloorBoss> bosses,
                       bool houses) {
    for (int i = 0; i < CDungeon::kFloors; ++i) {
        FloorDef& f = d.floors[static_cast<std::size_t>(i)];
        f.shopTries = 2;
        // Floor 0 gets 3, floor 12 gets 3 + 2 = 5, and floor 29 gets 3 + 5 = 8.
        f.houseChance = houses ? static_cast<uint8_t>(i / 5 + 3) : 0;
        f.themeChance = 0;
        f.monsterMin = 4, f.monsterMax = 7;
        f.itemMin = 5, f.itemMax = 10;
        f.trapMin = 4, f.trapMax = 7;
    }
    for (const FloorBand& b : bands)
        for (int i = b.first == 1 ? 0 : b.first; i <= b.last && i < CDungeon::kFloors; ++i) {
            FloorDef& f = d.floors[static_cast<std::size_t>(i)];
            f.mapKind = b.mapKind;
            f.tileSet = static_cast<int8_t>(b.tileSet);
            f.music = b.music;
        }
    // Bosses are applied after bands and write straight to the given floor index.
    for (const FloorBoss& b : bosses) d.floors[static_cast<std::size_t>(b.floor)].boss = b.id;
}

} // namespace vesk
