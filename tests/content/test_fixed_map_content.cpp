// The four hand-drawn floors as the game reads them: the file layout, the tile sheet each names,
// and every tile the rules use — starts, exits and the tile stepped from, talk targets, the
// storage block — floor and reachable on foot from where the player starts.
#include <gtest/gtest.h>

#include "support/picture.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 52, kHeight = 40;
constexpr std::size_t kMapBytes = 2368;

struct FixedMap {
    std::vector<std::uint8_t> bytes;

    std::string sheet() const {
        std::string name(bytes.begin() + 16, bytes.begin() + 32);
        return name.substr(0, name.find('\0'));
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    // As the game sees it: outside the grid, or a picture whose passability byte is not 0, is wall.
    bool floor(int x, int y) const { return inside(x, y) && bytes[32 + bytes[288 + kWidth * y + x]] == 0; }
};

FixedMap loadMap(const std::string& name) {
    std::ifstream in(std::string(VESK_GAME_DIR) + "/vesk/" + name + ".map", std::ios::binary);
    FixedMap map;
    map.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return map;
}

struct Tile {
    int x, y;
};

// Every tile reachable on foot from `start`. A diagonal step needs both tiles beside it clear; the
// tiles in `occupied` hold someone and cannot be walked through.
std::vector<bool> reachable(const FixedMap& map, Tile start, const std::vector<Tile>& occupied = {}) {
    std::vector<bool> blocked(kWidth * kHeight, false), seen(kWidth * kHeight, false);
    for (const Tile& t : occupied) {
        blocked[t.y * kWidth + t.x] = true;
    }
    auto open = [&](int x, int y) { return map.floor(x, y) && !blocked[y * kWidth + x]; };
    std::vector<Tile> todo{start};
    seen[start.y * kWidth + start.x] = true;
    while (!todo.empty()) {
        const Tile t = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = t.x + dx, y = t.y + dy;
                if ((dx == 0 && dy == 0) || !open(x, y) || seen[y * kWidth + x]) {
                    continue;
                }
                if (dx != 0 && dy != 0 && (!map.floor(t.x + dx, t.y) || !map.floor(t.x, t.y + dy))) {
                    continue;
                }
                seen[y * kWidth + x] = true;
                todo.push_back({x, y});
            }
        }
    }
    return seen;
}

const char* const kMaps[] = {"md_brenna", "md_city2", "md_strage", "md_kouyou"};

TEST(FixedMapContent, FilesHaveTheGamesLayoutAndNameA768SquareSheet) {
    for (const char* name : kMaps) {
        SCOPED_TRACE(name);
        const FixedMap map = loadMap(name);
        ASSERT_EQ(map.bytes.size(), kMapBytes);
        ASSERT_FALSE(map.sheet().empty());
        const vesk::test::Picture sheet = vesk::test::loadPicture("vesk/" + map.sheet());
        EXPECT_EQ(sheet.w, 768);
        EXPECT_EQ(sheet.h, 768);
    }
}

// A tile the rules use. `from` is where the player stands before stepping onto an exit in the
// direction it needs (or, for something talked to, a tile in front of it); `region` is the start of
// the part of the map it must be walked to from. Someone standing on it blocks the way.
struct NamedTile {
    const char* map;
    const char* what;
    Tile at;
    Tile region;
    bool hasFrom;
    Tile from;
    bool occupied;
};

constexpr Tile kHouse{41, 28}, kVillage{13, 12}, kVillageHouse{39, 14}, kStore{40, 34}, kArena{23, 20};

const NamedTile kNamedTiles[] = {
    {"md_brenna", "start", {41, 28}, kHouse, false, {}, false},
    {"md_brenna", "exit, stepping down", {40, 33}, kHouse, true, {40, 32}, false},
    {"md_brenna", "exit, stepping down", {41, 33}, kHouse, true, {41, 32}, false},
    {"md_brenna", "save point", {40, 25}, kHouse, true, {40, 26}, true},
    {"md_brenna", "partner (Brenna)", {41, 26}, kHouse, false, {}, false},
    {"md_brenna", "partner (Orla)", {41, 27}, kHouse, false, {}, false},
    {"md_brenna", "adventurer's guide", {41, 25}, kHouse, true, {41, 26}, false},
    {"md_brenna", "hints 6-11", {42, 25}, kHouse, true, {42, 26}, false},
    {"md_brenna", "bookshelf", {36, 25}, kHouse, true, {36, 26}, false},
    {"md_city2", "start", {39, 14}, kVillageHouse, false, {}, false},
    {"md_city2", "save point", {40, 12}, kVillageHouse, true, {40, 13}, true},
    {"md_city2", "house door, stepping down", {40, 16}, kVillageHouse, true, {40, 15}, false},
    {"md_city2", "house door, stepping down", {41, 16}, kVillageHouse, true, {41, 15}, false},
    {"md_city2", "ranking notice", {7, 5}, kVillage, true, {7, 6}, true},
    {"md_city2", "west exit", {0, 5}, kVillage, false, {}, false},
    {"md_city2", "west exit", {0, 6}, kVillage, false, {}, false},
    {"md_city2", "south-west exit", {0, 12}, kVillage, false, {}, false},
    {"md_city2", "south-west exit", {0, 13}, kVillage, false, {}, false},
    {"md_city2", "east exit, stepping right", {16, 5}, kVillage, true, {15, 5}, false},
    {"md_city2", "east exit, stepping right", {16, 6}, kVillage, true, {15, 6}, false},
    {"md_city2", "north exit", {9, 0}, kVillage, false, {}, false},
    {"md_city2", "north exit", {10, 0}, kVillage, false, {}, false},
    {"md_city2", "south exit", {8, 14}, kVillage, false, {}, false},
    {"md_city2", "south exit", {9, 14}, kVillage, false, {}, false},
    {"md_city2", "house door, stepping up", {3, 4}, kVillage, true, {3, 5}, false},
    {"md_city2", "house door, stepping up", {4, 4}, kVillage, true, {4, 5}, false},
    {"md_city2", "storehouse door", {13, 11}, kVillage, false, {}, false},
    {"md_city2", "storehouse door", {14, 11}, kVillage, false, {}, false},
    {"md_city2", "back from the storehouse", {13, 12}, kVillage, false, {}, false},
    {"md_strage", "start and exit, stepping down", {40, 34}, kStore, true, {40, 33}, false},
    {"md_strage", "exit, stepping down", {41, 34}, kStore, true, {41, 33}, false},
    {"md_kouyou", "start", {23, 20}, kArena, false, {}, false},
    {"md_kouyou", "boss", {24, 15}, kArena, true, {24, 16}, true},
};

TEST(FixedMapContent, EveryTileTheRulesUseIsFloorAndReachable) {
    for (const NamedTile& t : kNamedTiles) {
        SCOPED_TRACE(std::string(t.map) + " " + t.what + " (" + std::to_string(t.at.x) + ", " + std::to_string(t.at.y) +
                     ")");
        const FixedMap map = loadMap(t.map);
        ASSERT_EQ(map.bytes.size(), kMapBytes);
        EXPECT_TRUE(map.floor(t.at.x, t.at.y));
        // Everyone the map's rules put somewhere stands in the way of the walk.
        std::vector<Tile> occupied;
        for (const NamedTile& other : kNamedTiles) {
            if (other.occupied && std::string(other.map) == t.map) {
                occupied.push_back(other.at);
            }
        }
        const std::vector<bool> seen = reachable(map, t.region, occupied);
        const Tile target = t.hasFrom ? t.from : t.at;
        if (t.hasFrom) {
            EXPECT_TRUE(map.floor(t.from.x, t.from.y)) << "the tile in front is not floor";
        }
        EXPECT_TRUE(seen[target.y * kWidth + target.x]) << "cannot be walked to";
    }
}

TEST(FixedMapContent, TheStorageBlockIsAllFloorAndReachable) {
    const FixedMap map = loadMap("md_strage");
    ASSERT_EQ(map.bytes.size(), kMapBytes);
    const std::vector<bool> seen = reachable(map, kStore);
    for (int slot = 0; slot < 256; ++slot) {
        const int x = 31 + slot % 16, y = 18 + slot / 16;
        EXPECT_TRUE(map.floor(x, y) && seen[y * kWidth + x])
            << "storage place " << slot << " at (" << x << ", " << y << ")";
    }
}

// The village and the house inside it are joined only by the door scripts; a way on foot between
// them would skip those.
TEST(FixedMapContent, TheVillageAndItsHouseAreSeparate) {
    const FixedMap map = loadMap("md_city2");
    ASSERT_EQ(map.bytes.size(), kMapBytes);
    EXPECT_FALSE(reachable(map, kVillage)[kVillageHouse.y * kWidth + kVillageHouse.x]);
}

} // namespace
