// A custom dungeon file (".dun"), read and checked, then made into the
// dungeon whose floors it gives.
#include "world/custom_dungeon.h"
#include "bare_game.h"
#include "fuzz_target.h"

namespace vesk::fuzz {

void FuzzCustomDungeon(std::span<const uint8_t> input) {
    static BareGame game;
    std::optional<CustomDungeonFile> file = ReadCustomDungeon(input);
    if (!file) return;
    Require(file->floorCount >= 1 && file->floorCount <= CustomDungeonFile::kMaxFloors, "the floor count is 1 to 100");
    Require(file->floors.size() == static_cast<std::size_t>(file->floorCount - 1),
            "every floor past the first has a record");
    CDungeonCustum dungeon(game.ctx, *file);
    Require(dungeon.floorCount == file->floorCount, "the dungeon has the file's floors");
    for (int i = 0; i < dungeon.floorCount; ++i) {
        const FloorDef& d = dungeon.floors[static_cast<std::size_t>(i)];
        Require(d.tileSet >= 0 && d.tileSet < 28, "a floor's tile set is on the map sheet");
    }
}

} // namespace vesk::fuzz
