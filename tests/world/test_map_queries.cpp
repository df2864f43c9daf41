#include "actors/chara.h"
#include "actors/player.h"
#include "support/context.h"

#include <gtest/gtest.h>

using namespace vesk;
using vesk::test::BareContext;

namespace {

// A floor of nothing but wall, to draw shapes on.
struct WallFloor : ::testing::Test {
    BareContext c{1};
    CMap map{*c, 0};
    void SetUp() override {
        for (int x = 0; x < kMapWidth; ++x)
            for (int y = 0; y < kMapHeight; ++y) map.SetTile(x, y, TILE_WALL);
    }
    void fill(int x1, int y1, int x2, int y2, int kind) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) map.SetTile(x, y, kind);
    }
};

} // namespace

TEST_F(WallFloor, TileAtAnswersOutsideOffTheGrid) {
    map.SetTile(51, 39, TILE_ROOM);
    struct Case {
        int x, y, kind;
    } cases[] = {{52, 0, TILE_OUTSIDE}, {-1, 5, TILE_OUTSIDE}, {0, 40, TILE_OUTSIDE},
                 {0, -1, TILE_OUTSIDE}, {51, 39, TILE_ROOM},   {0, 0, TILE_WALL}};
    for (const Case& k : cases) EXPECT_EQ(map.TileAt(k.x, k.y), k.kind) << k.x << "," << k.y;
}

TEST_F(WallFloor, DiagonalStepsAroundCornersAreRefused) {
    // A corridor bend at (10, 10) going up, and a room whose corner is diagonal to it.
    fill(10, 10, 10, 12, TILE_CORRIDOR);
    fill(11, 5, 15, 9, TILE_ROOM);
    EXPECT_FALSE(map.CanStepFrom(7, 10, 10)) << "target is floor, but both sides are wall";
    map.SetTile(11, 10, TILE_CORRIDOR);
    EXPECT_FALSE(map.CanStepFrom(7, 10, 10)) << "one side is still wall";
    map.SetTile(10, 9, TILE_CORRIDOR);
    EXPECT_TRUE(map.CanStepFrom(7, 10, 10));
    EXPECT_TRUE(map.CanStepFrom(2, 10, 10));
    EXPECT_FALSE(map.CanStepFrom(4, 10, 10));
    // Only walls block: off the grid is outside, and a step there is not refused.
    map.SetTile(0, 0, TILE_ROOM);
    EXPECT_TRUE(map.CanStepFrom(5, 0, 0));
}

TEST_F(WallFloor, RoomExitsOfARoomRingedByCorridors) {
    fill(9, 9, 15, 15, TILE_CORRIDOR);
    fill(10, 10, 14, 14, TILE_ROOM);
    std::vector<std::pair<float, float>> out;
    // From the middle, the top tile of the start column is entered twice.
    EXPECT_EQ(map.RoomExits(12, 12, out), 21);
    EXPECT_EQ(std::count(out.begin(), out.end(), std::make_pair(12.f, 9.f)), 2);
    EXPECT_EQ(out.front(), std::make_pair(12.f, 9.f));
    for (auto [x, y] : out) EXPECT_EQ(map.TileAt(static_cast<int>(x), static_cast<int>(y)), TILE_CORRIDOR);
    out.clear();
    // From the top row it is entered once.
    EXPECT_EQ(map.RoomExits(12, 10, out), 20);
    out.clear();
    EXPECT_EQ(map.RoomExits(9, 9, out), -1) << "a corridor is no room";
    EXPECT_TRUE(out.empty());
}

TEST_F(WallFloor, RoomExitsListsEachOpening) {
    fill(20, 20, 25, 24, TILE_ROOM);
    map.SetTile(22, 19, TILE_CORRIDOR); // above
    map.SetTile(26, 21, TILE_CORRIDOR); // right
    map.SetTile(20, 25, TILE_CORRIDOR); // below the left corner
    map.SetTile(23, 23, TILE_STAIRS);
    std::vector<std::pair<float, float>> out;
    // Up the start column, then clockwise round the edge and back along the
    // top row: the opening above, left of the start column, comes last.
    ASSERT_EQ(map.RoomExits(23, 23, out), 3);
    EXPECT_EQ(out[0], std::make_pair(26.f, 21.f));
    EXPECT_EQ(out[1], std::make_pair(20.f, 25.f));
    EXPECT_EQ(out[2], std::make_pair(22.f, 19.f));
}

TEST_F(WallFloor, RoomExitsGivesUpWhenTheWalkStrays) {
    // A ring-shaped floor (as a copied layout can make): the walk round it
    // comes back right of its start column and runs off to the east.
    fill(10, 10, 14, 10, TILE_ROOM);
    fill(14, 10, 14, 15, TILE_ROOM);
    fill(12, 15, 14, 15, TILE_ROOM);
    fill(12, 10, 12, 15, TILE_ROOM);
    std::vector<std::pair<float, float>> out;
    EXPECT_EQ(map.RoomExits(10, 10, out), -1);
}

TEST(MapQueries, RoomBoxAndSameRoom) {
    BareContext c(9);
    CMap map(*c, 0);
    const MapRoom& r = map.Rooms()[0];
    EXPECT_EQ(map.RoomBoxAt(r.x1, r.y1), (TileBox{r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1}));
    EXPECT_EQ(map.RoomBoxAt(r.x1 - 1, r.y1), TileBox{});

    CCharaPlayerSabel a, b;
    // Two actors in different corridors share the "room" of no room.
    int found = 0;
    for (int x = 0; x < kMapWidth && found < 2; ++x)
        for (int y = 0; y < kMapHeight && found < 2; ++y)
            if (map.TileAt(x, y) == TILE_CORRIDOR) {
                CChara& who = found == 0 ? static_cast<CChara&>(a) : b;
                who.x = static_cast<float>(x);
                who.y = static_cast<float>(y);
                ++found;
                y += 5;
            }
    ASSERT_EQ(found, 2);
    EXPECT_TRUE(map.SameRoom(a, b));
    b.x = static_cast<float>(r.x1);
    b.y = static_cast<float>(r.y1);
    EXPECT_FALSE(map.SameRoom(a, b));
}

TEST(MapQueries, ShuffleSetTilesCopiesColumnsAndMakesOneNominalRoom) {
    BareContext c(3);
    CMapShuffle map(*c, 1);
    std::vector<uint8_t> bytes(kMapWidth * kMapHeight, TILE_WALL);
    bytes[7 * kMapHeight + 3] = TILE_STAIRS;
    bytes[0] = TILE_OUTSIDE;
    map.SetTiles(bytes.data());
    EXPECT_EQ(map.TileAt(7, 3), TILE_STAIRS);
    EXPECT_EQ(map.TileAt(0, 0), TILE_OUTSIDE);
    EXPECT_EQ(map.FindStairs(), std::make_pair(7, 3));
    ASSERT_EQ(map.Rooms().size(), 1u);
    EXPECT_EQ(map.RoomBoxAt(20, 20), (TileBox{0, 0, 21, 21}));
    CMap plain(*c, 0);
    std::string before = test::tilesOf(plain);
    plain.SetTiles(bytes.data());
    EXPECT_EQ(test::tilesOf(plain), before) << "a plain floor keeps its generated tiles";
}
