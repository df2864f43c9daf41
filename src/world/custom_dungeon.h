#pragma once
#include "world/dungeon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One floor as a custom dungeon file gives it.
struct CustomFloor {
    int tileSet = 0;
    bool house = false, theme = false, shop = false;
    std::vector<int> spawnList, itemList;
};

// A custom dungeon file, read and checked: players pass these around and the
// ranking host serves them, so nothing in one is trusted.
struct CustomDungeonFile {
    static constexpr std::size_t kMaxBytes = 256'000;
    static constexpr std::size_t kHeaderBytes = 258; // the floor records start here
    static constexpr int kMaxFloors = 100;

    std::string title, author, comment; // Shift-JIS, without their padding
    int floorCount = 0;                 // counting the entrance floor
    bool herbsKnown = false, scrollsKnown = false, rodsKnown = false, carryIn = false;
    int difficulty = 0;
    std::vector<CustomFloor> floors; // floors 1 .. floorCount - 1
};

// Reads the bytes of a ".dun" file: none when the magic is wrong, the file is too
// long, or the floor count lies outside 1..100. A list without its end marker
// ends with the bytes, and the floors after it are left empty; a tile set the
// map sheet does not hold becomes set 0.
std::optional<CustomDungeonFile> ReadCustomDungeon(std::span<const uint8_t> bytes);

// A dungeon someone made: its floors come from the file, and finishing it gives
// back what the player carried in.
class CDungeonCustum : public CDungeon {
public:
    CDungeonCustum(GameContext& ctx, const CustomDungeonFile& file);
    // Reads the file at a game path; one that cannot be read or is refused makes a dungeon that ends at once.
    CDungeonCustum(GameContext& ctx, std::string_view gamePath);
    void OnLastFloor(GameContext& ctx) override;
    // The inventory becomes again what the player carried in.
    void RestoreCarriedIn(GameContext& ctx);

private:
    void build(const CustomDungeonFile& file);
};

} // namespace vesk
