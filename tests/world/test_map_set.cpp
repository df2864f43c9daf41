/*
 * Tests CMapSet loading fixed maps from files that mapFile lays out as a sheet name at byte 16,
 * one passability byte per picture from byte 32, and one picture byte per tile from byte 288 in
 * row order. Each test writes its files under a temporary folder made the current path and loads
 * them through a backslash-separated relative name. The checks cover which pictures become wall,
 * the wall border and off-grid answers, and how short, long and missing files read. A last check
 * has a player walking on a map set column by column through SetTiles and SetTileAttributes.
 */
#include "actors/player.h"
#include "support/context.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "world/map.h"
#include "world/map_set.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vesk;
using namespace vesk::test;

namespace {

// A map file: sheet name, passability per picture, then pictures row by row.
std::vector<uint8_t> mapFile(const std::string& sheet, const std::vector<std::pair<int, int>>& passability,
                             int (*picture)(int x, int y)) {
    // The buffer starts zeroed at the full file size, so unset passability and picture bytes read
    // as 0. The offset 288 + 52*y + x puts the rows one after another: tile (51, 39) lands at 288
    // + 2028 + 51 = 2367.
    std::vector<uint8_t> bytes(CMapSet::kFileBytes, 0);
    std::copy(sheet.begin(), sheet.end(), bytes.begin() + 16);
    for (auto [p, v] : passability) bytes[32 + p] = static_cast<uint8_t>(v);
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x) bytes[288 + 52 * y + x] = static_cast<uint8_t>(picture(x, y));
    return bytes;
}

// Only the first size bytes are written, which lets a test produce a file shorter than its buffer,
// as the 100-byte file below does.
void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

} // namespace

TEST(FixedMap, PicturesDecideFloorAndWallAndTheBorderIsWall) {
    TempFolder dir("fixedmap");
    ScopedCurrentPath here(dir.path());
    // Picture 0 floor, 1 wall, 2 and 3 walls by any non-zero byte; a frame of 1 round a field of 0.
    auto bytes = mapFile("sheet.tga", {{1, 1}, {2, 2}, {3, 255}}, [](int x, int y) {
        if (x == 0 || y == 0 || x == 51 || y == 39) return 1;
        return x == 10 && y == 10 ? 2 : x == 11 && y == 10 ? 3 : 0;
    });
    write(dir.path() / "vesk" / "test.map", bytes, bytes.size());
    BareContext c;
    CMapSet map(*c);
    map.LoadFixedMap("vesk\\test.map");
    struct Case {
        int x, y, kind;
    } cases[] = {{5, 5, TILE_ROOM},  {0, 5, TILE_WALL},  {10, 10, TILE_WALL}, {11, 10, TILE_WALL},
                 {-1, 5, TILE_WALL}, {52, 5, TILE_WALL}, {5, 40, TILE_WALL}};
    for (const Case& k : cases) EXPECT_EQ(map.TileAt(k.x, k.y), k.kind) << k.x << "," << k.y;
    EXPECT_EQ(map.PictureAt(10, 10), 2);
    EXPECT_EQ(map.PictureAt(-3, 7), 0);
    EXPECT_EQ(map.RoomBoxAt(5, 5), (TileBox{0, 0, 52, 40}));
}

TEST(FixedMap, ShortLongAndMissingFilesReadAsZeros) {
    TempFolder dir("fixedmap-sizes");
    ScopedCurrentPath here(dir.path());
    auto bytes = mapFile("sixteen_chars_ok", {{7, 1}}, [](int, int) { return 7; });
    std::vector<uint8_t> longer = bytes;
    // Padding with 7, a picture given passability 1, makes a file longer than kFileBytes. Tile
    // (20, 20) in it must come out as wall, while the short and missing files read as all zeros
    // and give room floor.
    longer.resize(10'000, 7);
    write(dir.path() / "vesk" / "short.map", bytes, 100);
    write(dir.path() / "vesk" / "long.map", longer, longer.size());
    BareContext c;
    for (const char* file : {"vesk\\short.map", "vesk\\missing.map"}) {
        CMapSet map(*c);
        map.LoadFixedMap(file);
        EXPECT_EQ(map.PictureAt(20, 20), 0) << file;
        EXPECT_EQ(map.TileAt(20, 20), TILE_ROOM) << file;
    }
    CMapSet map(*c);
    map.LoadFixedMap("vesk\\long.map");
    EXPECT_EQ(map.TileAt(20, 20), TILE_WALL);
}

TEST(FixedMap, ThePlayerWalksOnFloorPicturesOnly) {
    FieldGame g(PL_TESSA, {"@"});
    auto map = std::make_unique<CMapSet>(g.ctx());
    std::vector<uint8_t> columns(kMapWidth * kMapHeight, 0);
    // Columns are stored x-major, so index 6*kMapHeight + 5 is tile (6, 5). SetTileAttributes then
    // gives picture 9 passability 1, and the Right step from (5, 5) is refused.
    columns[6 * kMapHeight + 5] = 9; // one wall picture right of the player
    map->SetTiles(columns.data());
    std::vector<uint8_t> walls(256, 0);
    walls[9] = 1;
    map->SetTileAttributes(walls.data());
    g.ctx().map = std::move(map);
    g.put(g.player(), 5, 5);
    g.frame({Right});
    EXPECT_EQ(g.px(), 5);
    g.frame({Down});
    // The blocked step is checked at once, but the move down onto picture 0 is read only after
    // settle.
    g.settle();
    EXPECT_EQ(g.py(), 6);
    // The whole grid is one room: the player sees every tile.
    EXPECT_TRUE(g.player().CanSee(50, 38));
}
