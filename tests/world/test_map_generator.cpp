#include "shell/floor_dump.h"
#include "support/context.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vesk;
using vesk::test::BareContext;

namespace {

int countTiles(const CMap& map, int kind) {
    int n = 0;
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y) n += map.TileAt(x, y) == kind;
    return n;
}

} // namespace

TEST(MapGenerator, InvariantsHoldOnManySeeds) {
    BareContext c(2024);
    int bigRooms = 0;
    for (int floor = 0; floor < 1500; ++floor) {
        CMap map(*c, 0);
        SCOPED_TRACE("floor " + std::to_string(floor));
        const auto& areas = map.Areas();
        const auto& rooms = map.Rooms();
        ASSERT_FALSE(areas.empty());
        ASSERT_EQ(areas.size(), rooms.size());

        if (areas.size() == 1) {
            ++bigRooms;
            EXPECT_TRUE(map.Links().empty());
            EXPECT_EQ(rooms[0].x1, 2);
            EXPECT_EQ(rooms[0].y1, 2);
            EXPECT_EQ(rooms[0].x2, 49);
            EXPECT_EQ(rooms[0].y2, 37);
        } else {
            // The first cut is across rows, between y 9 and 30.
            ASSERT_FALSE(map.Links().empty());
            EXPECT_EQ(map.Links()[0].kind, 0);
            EXPECT_GE(areas[map.Links()[0].b].y1, 9);
            EXPECT_LE(areas[map.Links()[0].b].y1, 30);
        }

        // The areas tile the grid exactly.
        int covered[kMapWidth][kMapHeight] = {};
        for (size_t i = 0; i < areas.size(); ++i) {
            const MapArea& a = areas[i];
            if (areas.size() > 1) {
                EXPECT_GE(a.x2 - a.x1, 9);
                EXPECT_GE(a.y2 - a.y1, 9);
            }
            for (int x = a.x1; x < a.x2; ++x)
                for (int y = a.y1; y < a.y2; ++y) ++covered[x][y];
            const MapRoom& r = rooms[a.room];
            EXPECT_GE(r.x2 - r.x1 + 1, 6);
            EXPECT_GE(r.y2 - r.y1 + 1, 6);
            EXPECT_GE(r.x1, a.x1 + 2);
            EXPECT_GE(r.y1, a.y1 + 2);
            EXPECT_LE(r.x2, a.x2 - 2);
            EXPECT_LE(r.y2, a.y2 - 2);
        }
        for (int x = 0; x < kMapWidth; ++x)
            for (int y = 0; y < kMapHeight; ++y) ASSERT_EQ(covered[x][y], 1) << x << "," << y;

        // A ring of wall, and one staircase inside a room.
        for (int x = 0; x < kMapWidth; ++x) {
            EXPECT_EQ(map.TileAt(x, 0), TILE_WALL);
            EXPECT_EQ(map.TileAt(x, kMapHeight - 1), TILE_WALL);
        }
        for (int y = 0; y < kMapHeight; ++y) {
            EXPECT_EQ(map.TileAt(0, y), TILE_WALL);
            EXPECT_EQ(map.TileAt(kMapWidth - 1, y), TILE_WALL);
        }
        EXPECT_EQ(countTiles(map, TILE_STAIRS), 1);
        auto [sx, sy] = map.FindStairs();
        EXPECT_NE(map.RoomBoxAt(sx, sy), TileBox{});
        for (const MapRoom& r : rooms)
            for (int x = r.x1; x <= r.x2; ++x)
                for (int y = r.y1; y <= r.y2; ++y)
                    EXPECT_TRUE(map.TileAt(x, y) == TILE_ROOM || map.TileAt(x, y) == TILE_STAIRS);
        if (HasFailure()) return;
    }
    // One floor in 33 is a single big room.
    EXPECT_GT(bigRooms, 20);
    EXPECT_LT(bigRooms, 80);
}

// A floor whose first draw, rand(32), is 0 is one big room; the rest of its
// draws are the staircase's, so the whole floor follows from the seed by hand.
TEST(MapGenerator, BigRoomFloorFollowsFromTheDraws) {
    uint32_t seed = 0;
    for (;; ++seed) {
        Random probe(seed);
        if (probe.rand(32) == 0) break;
    }
    Random r(seed);
    r.rand(32);
    int sx, sy;
    do {
        sx = r.rand(52);
        sy = r.rand(40);
    } while (!(sx >= 2 && sx <= 49 && sy >= 2 && sy <= 37));

    BareContext c(seed);
    CMap map(*c, 0);
    for (int x = 0; x < kMapWidth; ++x) {
        for (int y = 0; y < kMapHeight; ++y) {
            int expected = (x >= 2 && x <= 49 && y >= 2 && y <= 37) ? TILE_ROOM : TILE_WALL;
            if (x == sx && y == sy) expected = TILE_STAIRS;
            ASSERT_EQ(map.TileAt(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(c->rng.next(), r.next());
}

// The first draws of an ordinary floor: the big-room chance, the cut across
// rows, then at once the first cut across columns of the upper part (which
// is never cut across rows again).
TEST(MapGenerator, SplitDrawsComeFirstInOrder) {
    for (uint32_t seed : {3u, 77u, 1000u}) {
        Random r(seed);
        if (r.rand(32) == 0) continue;
        int rowCut = 9 + r.rand(40 - 19);
        BareContext c(seed);
        CMap map(*c, 0);
        const auto& areas = map.Areas();
        EXPECT_EQ(areas[0].y2, rowCut);
        EXPECT_EQ(areas[1].y1, rowCut);
        int columnCut = 9 + r.rand(52 - 19);
        EXPECT_EQ(areas[0].x2, columnCut);
        EXPECT_EQ(areas[2].x1, columnCut);
    }
}

TEST(MapGenerator, EquipmentForcesBigRoomAndStillDrawsTheChance) {
    uint32_t seed = 11;
    Random probe(seed);
    ASSERT_NE(probe.rand(32), 0);
    BareContext c(seed);
    c->abilityCounts[DA_BIGROOM] = 1;
    CMap map(*c, 0);
    ASSERT_EQ(map.Rooms().size(), 1u);
    Random r(seed);
    r.rand(32);
    int sx, sy;
    do {
        sx = r.rand(52);
        sy = r.rand(40);
    } while (!(sx >= 2 && sx <= 49 && sy >= 2 && sy <= 37));
    EXPECT_EQ(map.FindStairs(), std::make_pair(sx, sy));
}

TEST(MapGenerator, ExtraStaircaseWithEquipment) {
    BareContext c(5);
    c->abilityCounts[DA_PLUSSTAIR] = 1;
    for (int i = 0; i < 50; ++i) {
        CMap map(*c, 0);
        ASSERT_EQ(countTiles(map, TILE_STAIRS), 2);
        // FindStairs answers the one nearest the left edge, then the top.
        auto [sx, sy] = map.FindStairs();
        for (int x = 0; x < kMapWidth; ++x)
            for (int y = 0; y < kMapHeight; ++y) {
                if (map.TileAt(x, y) == TILE_STAIRS) {
                    EXPECT_TRUE(x > sx || (x == sx && y >= sy));
                }
            }
    }
}

// Exact floors, kept as files: any change to the order of the draws shows here.
TEST(MapGenerator, GoldenFloors) {
    std::ifstream in(std::string(VESK_TEST_DATA) + "/floors_seed_20261213.txt");
    ASSERT_TRUE(in) << "golden file missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dumpFloors(20261213, 4), expected.str());
}

TEST(MapGenerator, FloorDumpFormat) {
    std::string dump = dumpFloors(1, 1);
    std::istringstream lines(dump);
    std::string line;
    for (int y = 0; y < kMapHeight; ++y) {
        ASSERT_TRUE(std::getline(lines, line));
        ASSERT_EQ(line.size(), 52u);
        EXPECT_EQ(line.find_first_not_of("#.,> "), std::string::npos);
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind("rooms ", 0), 0u);
    EXPECT_NE(line.find(" stairs "), std::string::npos);
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(std::getline(lines, line));
}
