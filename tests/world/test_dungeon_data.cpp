// The floor data files of every area, read with their own macros and checked
// against what the dungeons and the built tables need: band names on every
// floor, spawn lists that name real monsters, item lists that name real items.

#include "data/monster_table.h"
#include "items/item_store.h"
#include "support/context.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vesk;

namespace {

struct BandLine {
    int first, last;
    const char* name;
    std::size_t bytes; // Shift-JIS length: the test binary stores its literals as CP932
};
struct ListLine {
    int first, last;
    std::vector<int> ids;
};

// What a data file says, and what its area needs of it.
struct AreaFile {
    AreaFile(const char* area, int floorCount, int spawnsFrom = 1, int spawnsTo = -1, bool withItems = false)
        : name(area), floors(floorCount), spawnFirst(spawnsFrom), spawnLast(spawnsTo), itemLists(withItems) {}

    const char* name;
    int floors;
    int spawnFirst, spawnLast; // floors that must have a spawn list; none when last < first
    bool itemLists;            // 90 to 110 entries on every floor
    std::vector<BandLine> bands;
    std::vector<ListLine> spawns, items;

    // The spawn list of a floor (a later line replaces an earlier one, as the dungeon applies them).
    std::vector<int> spawnsOf(int floor) const {
        std::vector<int> list;
        for (const ListLine& l : spawns)
            if (l.first <= floor && floor <= l.last) list = l.ids;
        return list;
    }
    // The item list of a floor: every covering line appended in file order.
    std::vector<int> itemsOf(int floor) const {
        std::vector<int> list;
        for (const ListLine& l : items)
            if (l.first <= floor && floor <= l.last) list.insert(list.end(), l.ids.begin(), l.ids.end());
        return list;
    }
};

#define VESK_BAND(first, last, name) a.bands.push_back({first, last, name, sizeof(name) - 1});
#define VESK_SPAWNS(first, last, ...) a.spawns.push_back({first, last, {__VA_ARGS__}});
#define VESK_ITEMS(first, last, ...) a.items.push_back({first, last, {__VA_ARGS__}});

AreaFile hajimari() {
    AreaFile a{"hajimari", 11, 1, 10, true};
#include "world/dungeon_data/hajimari.def"
    return a;
}
AreaFile east() {
    AreaFile a{"east", 31, 1, 30, true};
#include "world/dungeon_data/east.def"
    return a;
}
AreaFile south() {
    AreaFile a{"south", 31, 1, 30, true};
#include "world/dungeon_data/south.def"
    return a;
}
AreaFile southwest() {
    AreaFile a{"southwest", 31, 1, 30, true};
#include "world/dungeon_data/southwest.def"
    return a;
}
AreaFile west() {
    AreaFile a{"west", 31, 1, 30, true};
#include "world/dungeon_data/west.def"
    return a;
}
AreaFile north() {
    AreaFile a{"north", 46, 1, 44, true}; // floor 45 is a fixed map with its own guardian
#include "world/dungeon_data/north.def"
    return a;
}
AreaFile itti() {
    AreaFile a{"itti", 45, 1, 44, true};
#include "world/dungeon_data/itti.def"
    return a;
}
AreaFile siren() {
    AreaFile a{"siren", 31, 1, 20, false}; // from floor 21 the monsters are drawn without a list
#include "world/dungeon_data/siren.def"
    return a;
}
AreaFile motto() {
    AreaFile a{"motto", 100, 1, 99, true};
#include "world/dungeon_data/motto.def"
    return a;
}
AreaFile sabel() {
    AreaFile a{"sabel", 2};
#include "world/dungeon_data/sabel.def"
    return a;
}
AreaFile tsuga() {
    AreaFile a{"tsuga", 2};
#include "world/dungeon_data/tsuga.def"
    return a;
}
AreaFile strage() {
    AreaFile a{"strage", 2};
#include "world/dungeon_data/strage.def"
    return a;
}

#undef VESK_BAND
#undef VESK_SPAWNS
#undef VESK_ITEMS

std::vector<AreaFile> allAreas() {
    return {hajimari(), east(),  south(), southwest(), west(),  north(),
            itti(),     siren(), motto(), sabel(),     tsuga(), strage()};
}

std::string at(const AreaFile& a, int floor) { return std::string(a.name) + " floor " + std::to_string(floor) + ": "; }

} // namespace

TEST(DungeonData, BandsNameEveryFloorOnceWithinTheBannerField) {
    for (const AreaFile& a : allAreas()) {
        std::vector<int> cover(static_cast<std::size_t>(a.floors), 0);
        for (const BandLine& b : a.bands) {
            EXPECT_LE(b.first, b.last) << a.name << " band " << b.first;
            for (int f = b.first; f <= b.last; ++f) {
                ASSERT_TRUE(f >= 0 && f < a.floors) << at(a, f) << "band outside the area";
                ++cover[static_cast<std::size_t>(f)];
            }
            EXPECT_GT(b.bytes, 0u) << at(a, b.first) << "empty band name";
            EXPECT_LE(b.bytes, 35u) << at(a, b.first) << "band name longer than its field";
            EXPECT_STRNE(b.name, "？？？") << at(a, b.first) << "this name hides the player";
        }
        for (int f = 0; f < a.floors; ++f) EXPECT_EQ(cover[static_cast<std::size_t>(f)], 1) << at(a, f) << "bands";
    }
}

// The six dungeons proper name exactly the bands that carry their map kind,
// tile set and music; the others keep their bands between 5 and 10 floors.
TEST(DungeonData, BandsFollowTheFloorBandsOfEachDungeon) {
    const std::vector<std::pair<AreaFile, std::vector<int>>> firsts = {
        {hajimari(), {0, 4, 6, 9}},
        {east(), {0, 4, 7, 9, 12, 15, 21, 27}},
        {south(), {0, 4, 8, 13, 16, 18, 20, 23, 27, 30}},
        {southwest(), {0, 3, 5, 14, 17, 18, 23, 27}},
        {west(), {0, 3, 5, 7, 10, 13, 14, 16, 19, 21, 23, 26, 29}},
        {north(), {0, 4, 7, 11, 14, 18, 20, 24, 28, 33, 39, 45}},
    };
    for (const auto& [a, expected] : firsts) {
        std::vector<int> got;
        for (const BandLine& b : a.bands) got.push_back(b.first);
        EXPECT_EQ(got, expected) << a.name;
    }
    for (const AreaFile& a : {itti(), siren(), motto()})
        for (const BandLine& b : a.bands) {
            EXPECT_GE(b.last - b.first + 1, 5) << at(a, b.first) << "band too short";
            EXPECT_LE(b.last - b.first + 1, 10) << at(a, b.first) << "band too long";
        }
}

TEST(DungeonData, SpawnListsCoverTheFloorsThatDrawFromThem) {
    for (const AreaFile& a : allAreas()) {
        std::vector<int> cover(static_cast<std::size_t>(a.floors), 0);
        for (const ListLine& l : a.spawns) {
            for (int f = l.first; f <= l.last; ++f) {
                ASSERT_TRUE(f >= 0 && f < a.floors) << at(a, f) << "spawn list outside the area";
                ++cover[static_cast<std::size_t>(f)];
            }
            EXPECT_GE(l.ids.size(), 2u) << at(a, l.first) << "too few monsters";
            EXPECT_LE(l.ids.size(), 6u) << at(a, l.first) << "too many monsters";
            for (int id : l.ids) {
                EXPECT_TRUE(id >= 0 && id <= 167) << at(a, l.first) << id << " is not an ordinary monster";
                EXPECT_FALSE(id >= 108 && id <= 111) << at(a, l.first) << id << " is a guard, judge or shopkeeper";
            }
        }
        for (int f = 0; f < a.floors; ++f) {
            const bool needed = a.spawnFirst <= f && f <= a.spawnLast;
            const int count = cover[static_cast<std::size_t>(f)];
            if (needed) {
                EXPECT_EQ(count, 1) << at(a, f) << "spawn lines";
            } else if (f == 0 && a.spawnLast >= 1) {
                EXPECT_TRUE(count == 0 || a.spawnsOf(0) == a.spawnsOf(1)) << at(a, f) << "floor 0 reuses floor 1";
            } else {
                EXPECT_EQ(count, 0) << at(a, f) << "this floor draws no list";
            }
        }
    }
}

// Deeper floors meet stronger monsters: the lists of the last third of a
// dungeon have clearly more hit points on average than those of its first.
TEST(DungeonData, SpawnListsGrowStrongerWithDepth) {
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
    MonsterTable monsters;
    monsters.load();
    auto meanHp = [&](const AreaFile& a, int from, int to) {
        double sum = 0;
        int n = 0;
        for (int f = from; f <= to; ++f)
            for (int id : a.spawnsOf(f)) sum += monsters.record(id).hpBase, ++n;
        return n ? sum / n : 0.0;
    };
    for (const AreaFile& a : allAreas()) {
        if (a.spawnLast < a.spawnFirst) continue;
        const int third = (a.spawnLast - a.spawnFirst + 1) / 3;
        const double shallow = meanHp(a, a.spawnFirst, a.spawnFirst + third - 1);
        const double deep = meanHp(a, a.spawnLast - third + 1, a.spawnLast);
        EXPECT_GT(shallow, 0) << a.name;
        EXPECT_GT(deep, 2 * shallow) << a.name;
    }
}

TEST(DungeonData, ItemListsNameRowsOfTheItemTable) {
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
    test::BareContext c;
    CItem store(*c);
    for (const AreaFile& a : allAreas()) {
        for (const ListLine& l : a.items) {
            EXPECT_TRUE(0 <= l.first && l.first <= l.last && l.last < a.floors) << at(a, l.first) << "item line";
            for (int id : l.ids) EXPECT_TRUE(id == -1 || store.isDefined(id)) << at(a, l.first) << "item " << id;
        }
        for (int f = 0; f < a.floors; ++f) {
            const std::size_t n = a.itemsOf(f).size();
            if (a.itemLists) {
                EXPECT_GE(n, 90u) << at(a, f) << "item entries";
                EXPECT_LE(n, 110u) << at(a, f) << "item entries";
            } else if (std::strcmp(a.name, "siren") != 0) {
                EXPECT_EQ(n, 0u) << at(a, f) << "hubs have no floor items";
            }
        }
    }
    const AreaFile trial = siren();
    for (int f = 0; f < trial.floors; ++f)
        EXPECT_EQ(trial.itemsOf(f), (std::vector<int>{400, 600})) << at(trial, f) << "only weeds and money";
}

// The first grassland's lists are fixed content that the others are measured against.
TEST(DungeonData, EastListsAreTheGivenOnes) {
    const AreaFile a = east();
    struct Range {
        int first, last;
        std::vector<int> ids;
    };
    const std::vector<Range> spawns = {
        {1, 1, {112, 6}},
        {2, 2, {112, 6, 39}},
        {3, 3, {39, 30}},
        {4, 4, {39, 30, 153}},
        {5, 6, {51, 48, 153}},
        {7, 8, {45, 60, 10}},
        {9, 9, {129, 118, 162}},
        {10, 10, {129, 118, 7, 162}},
        {11, 11, {118, 7, 162, 138}},
        {12, 12, {118, 138, 16, 78}},
        {13, 13, {138, 16, 78}},
        {14, 14, {16, 78, 90, 133}},
        {15, 15, {90, 133, 113}},
        {16, 17, {133, 113, 93, 99}},
        {18, 19, {93, 99, 121, 97}},
        {20, 21, {38, 43, 119}},
        {22, 23, {119, 154, 91, 127}},
        {24, 25, {91, 79, 49, 127}},
        {26, 26, {79, 157, 127}},
        {27, 28, {100, 88, 5}},
        {29, 30, {100, 117, 72}},
    };
    for (const Range& r : spawns)
        for (int f = r.first; f <= r.last; ++f) EXPECT_EQ(a.spawnsOf(f), r.ids) << at(a, f);

    std::vector<int> items = {10, 1,  2,  3,  4,  11,  6,   7,   5,   9,   8,   20,  20,  26,  26,  26,  23,
                              23, 31, 31, 33, 32, 100, 100, 101, 101, 102, 103, 104, 105, 106, 106, 107, 108};
    for (int id = 200; id <= 216; ++id)
        if (id != 213) items.push_back(id);
    for (int id = 300; id <= 321; ++id)
        if (id != 301 && id != 308) items.push_back(id);
    for (int id = 400; id <= 421; ++id)
        if (id != 410 && id != 417) items.push_back(id);
    const std::vector<int> moneyAndFilm = {600, 600, 600, 600, 600, 600, 600, 600, 500, 500, 500, 500, 500};
    std::vector<int> shallow = items, deep = items;
    deep.push_back(410); // the curse herb turns up from floor 5
    shallow.insert(shallow.end(), moneyAndFilm.begin(), moneyAndFilm.end());
    deep.insert(deep.end(), moneyAndFilm.begin(), moneyAndFilm.end());
    ASSERT_EQ(shallow.size(), 103u);
    for (int f = 0; f < a.floors; ++f) EXPECT_EQ(a.itemsOf(f), f < 5 ? shallow : deep) << at(a, f);
}
