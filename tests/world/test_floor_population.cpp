// A generated floor filled from its definition: companions, the monster house,
// traps, the shop, monsters and the boss, items and the weather, all drawn from
// the one generator so that a seed makes the same floor every time.
#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/turn.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"
#include "world/weather.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vesk;
using namespace vesk::test;

namespace {

// Every equip call below passes this as its first argument with up to seven abilities; the last
// one passes exactly seven, the count the comment allows.
constexpr int kManySlotShield = 12; // six slots, seven with the extra one

// The dungeon is replaced only when it is not already an Area. Repeated set-ups on the same area
// therefore reuse one object and keep any edits to its floor table, which the emptied floor 3
// below relies on. Reseeding right before SetUpFloor makes every draw of the set-up start from the
// given seed.
template <class Area> void setUp(FieldGame& g, int floorIndex, uint32_t seed) {
    GameContext& c = g.ctx();
    if (!dynamic_cast<Area*>(c.dungeon.get())) c.dungeon.emplace<Area>(c);
    c.dungeon->ClearFloor(c);
    c.dungeon->floorIndex = floorIndex;
    c.rng.seed(seed);
    c.dungeon->SetUpFloor(c);
}

// Everything the set-up decided, as text.
std::string describe(GameContext& c) {
    // Gathers every tile, the player's position, each filled NPC slot, each trap and floor item in
    // use, the shop and house boxes and the weather into one string. Comparing two strings
    // therefore compares the whole outcome of a set-up.
    std::ostringstream s;
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y) s << c.map->TileAt(x, y);
    s << "\nplayer " << c.player->x << "," << c.player->y << "\n";
    for (int i = 0; i < kNpcSlots; ++i) {
        const CChara* a = c.npcs[static_cast<std::size_t>(i)].get();
        if (!a) continue;
        s << i << " " << a->name << " " << a->x << "," << a->y << " c" << a->condition << " f" << a->facing << "\n";
    }
    for (const TrapSlot& t : c.traps->slots)
        if (t.inUse) s << "trap " << t.kind << " " << t.x << "," << t.y << "\n";
    for (const FloorItem& f : c.items->floorItems)
        if (f.inUse) {
            const ItemInstance* it = c.items->instance(f.instance);
            s << "item " << it->def << " " << int(it->bonus) << " " << int(it->shopStock) << " " << f.x << "," << f.y
              << "\n";
        }
    const CDungeon& d = *c.dungeon;
    s << "shop " << d.shopBox.x1 << "," << d.shopBox.y1 << "," << d.shopBox.x2 << "," << d.shopBox.y2 << "\n";
    s << "house " << d.houseBox.x1 << "," << d.houseBox.y1 << " theme " << d.houseTheme << "\n";
    // The extra next() records where the generator stands after set-up. Two set-ups that place the
    // same things with a different number of draws still differ. The draw does no harm, since
    // every setUp reseeds.
    s << "weather " << c.weather->weatherKind << " next " << c.rng.next() << "\n";
    return s.str();
}

// Only the starting layout for FieldGame: every test calls setUp before its checks, so this shape
// is never what is tested.
const std::vector<std::string> kAnyRoom = {"####", "#@.#", "####"};

// Both bounds are inclusive, so 16 to 30 covers fifteen slots and 0 to 31 covers all thirty-two.
int monstersIn(const GameContext& c, int from, int to) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += c.npcs[static_cast<std::size_t>(i)] != nullptr;
    return n;
}

int trapsLaid(const GameContext& c) {
    int n = 0;
    for (const TrapSlot& t : c.traps->slots) n += t.inUse;
    return n;
}

} // namespace

// East floor 12 is set up twice for each of three seeds, and the two descriptions must match. The
// line beginning "3 " in the description shows that NPC slot 3 was filled.
TEST(FloorPopulation, TheSameSeedMakesTheSameFloor) {
    FieldGame g(PL_TESSA, kAnyRoom);
    for (uint32_t seed : {11u, 12u, 13u}) {
        setUp<CDungeonEast>(g, 12, seed);
        std::string first = describe(g.ctx());
        setUp<CDungeonEast>(g, 12, seed);
        EXPECT_EQ(describe(g.ctx()), first) << seed;
        EXPECT_NE(first.find("\n3 "), std::string::npos) << "monsters were placed";
    }
}

TEST(FloorPopulation, ShopsStandInRoomsWithOneWayInAndNoStairs) {
    FieldGame g(PL_TESSA, kAnyRoom);
    int shops = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        setUp<CDungeonEast>(g, 6, seed);
        GameContext& c = g.ctx();
        const RoomRect& shop = c.dungeon->shopBox;
        for (const FloorItem& f : c.items->floorItems) {
            if (!f.inUse) continue;
            bool stock = c.items->instance(f.instance)->shopStock;
            // This check runs before the exists() test, so it also covers seeds with no shop box,
            // where the two sides must still agree.
            EXPECT_EQ(shop.holds(static_cast<int>(f.x), static_cast<int>(f.y)), stock)
                << "seed " << seed << ": only the goods lie in the shop";
        }
        if (!shop.exists()) continue;
        ++shops;
        // The stairs scan stops one short of x2 and y2. The exits walk starts one tile in from the
        // box's top-left corner and must find exactly one way out.
        for (int x = shop.x1; x < shop.x2; ++x)
            for (int y = shop.y1; y < shop.y2; ++y) EXPECT_NE(c.map->TileAt(x, y), TILE_STAIRS) << seed;
        std::vector<std::pair<float, float>> exits;
        EXPECT_EQ(c.map->RoomExits(shop.x1 + 1, shop.y1 + 1, exits), 1) << seed;
        const CChara* keeper = c.npcs[31].get();
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->GetLevel(), 200) << "talked to, not struck";
        EXPECT_EQ(c.map->TileAt(static_cast<int>(keeper->x), static_cast<int>(keeper->y)), TILE_ROOM);
    }
    // At least eleven of the sixty seeds must produce a shop, so the per-shop checks are not
    // passed vacuously.
    EXPECT_GT(shops, 10);
}

// Siren floor 4 with seed 5 is a fixed case known to hold a house. Slots 16 to 30 are the ones
// checked as its sleepers.
TEST(FloorPopulation, TheMonsterHouseSleepsInItsRoom) {
    FieldGame g(PL_TESSA, kAnyRoom);
    setUp<CDungeonSiren>(g, 4, 5);
    GameContext& c = g.ctx();
    const RoomRect& house = c.dungeon->houseBox;
    ASSERT_TRUE(house.exists());
    EXPECT_GT(monstersIn(c, 16, 30), 10);
    for (int s = 16; s <= 30; ++s) {
        const CChara* m = c.npcs[static_cast<std::size_t>(s)].get();
        if (!m) continue;
        EXPECT_TRUE(house.holds(static_cast<int>(m->x), static_cast<int>(m->y))) << s;
        EXPECT_EQ(m->condition, COND_SLEEP);
        EXPECT_EQ(m->conditionTurns, 9999);
    }
}

TEST(FloorPopulation, TheEquipmentsAbilitiesChangeTheCounts) {
    FieldGame g(PL_TESSA, kAnyRoom);
    // East's floor 3 has its boss.
    g.equip(kManySlotShield, false, {DA_ENEMY100, DA_TRAP100});
    // The abilities are equipped before setUp, so set-up already sees them.
    setUp<CDungeonEast>(g, 3, 21);
    GameContext& c = g.ctx();
    // Even with the enemy and trap abilities, slot 3 still receives the monster whose name matches
    // record 200. Slots 4 to 15 stay empty and no trap is laid.
    ASSERT_NE(c.npcs[3], nullptr) << "the boss still comes";
    EXPECT_STREQ(c.npcs[3]->name, c.monsters.record(200).name);
    EXPECT_EQ(monstersIn(c, 4, 15), 0);
    EXPECT_EQ(trapsLaid(c), 0);

    // A floor of no monsters less one leaves even its boss away.
    FieldGame k(PL_TESSA, kAnyRoom);
    k.equip(kManySlotShield, false, {DA_ENEMY1});
    // The dungeon is made here so its floor table can be edited first. setUp then finds an East
    // dungeon and keeps it, so the zeroed bounds for floor 3 stay in force.
    k.ctx().dungeon.emplace<CDungeonEast>(k.ctx());
    k.ctx().dungeon->floors[3].monsterMin = k.ctx().dungeon->floors[3].monsterMax = 0;
    setUp<CDungeonEast>(k, 3, 21);
    // With both bounds at zero and DA_ENEMY1, the range starts at 3 so that the boss's slot must
    // be empty too.
    EXPECT_EQ(monstersIn(k.ctx(), 3, 15), 0);

    // Three halvings of the traps and four of the monsters would ask rand for a negative bound.
    FieldGame h(PL_TESSA, kAnyRoom);
    h.equip(kManySlotShield, false, {DA_TRAP50, DA_TRAP50, DA_TRAP50, DA_ENEMY50, DA_ENEMY50, DA_ENEMY50, DA_ENEMY50});
    setUp<CDungeonSiren>(h, 30, 3);
    // This only requires set-up to finish and stay within CTrap::kSlots, whatever count the
    // halvings leave.
    EXPECT_LE(trapsLaid(h.ctx()), CTrap::kSlots);
}

TEST(FloorPopulation, AFullItemStoreLeavesTheFloorBare) {
    FieldGame g(PL_TESSA, kAnyRoom);
    // createItem is called until it returns a negative index, which leaves the store with no free
    // entry before the floor is set up.
    while (g.ctx().items->createItem(100, 0, false, false) >= 0) {
    }
    setUp<CDungeonEast>(g, 5, 8);
    int lying = 0;
    for (const FloorItem& f : g.ctx().items->floorItems) lying += f.inUse;
    EXPECT_EQ(lying, 0);
    // Slots 3 to 31 are counted, so any placed monster, boss or house sleeper shows that set-up
    // went on past the items.
    EXPECT_GT(monstersIn(g.ctx(), 3, 31), 0) << "the rest of the floor is made";
}

TEST(FloorPopulation, TheEntranceFloorHasOnlyTheMapAndThePlayer) {
    FieldGame g(PL_TESSA, kAnyRoom);
    // turnCount is given a value that set-up has no reason to produce, so an unchanged 17
    // afterwards shows set-up left it alone.
    g.ctx().turn->turnCount = 17;
    setUp<CDungeonEast>(g, 0, 4);
    EXPECT_EQ(monstersIn(g.ctx(), 0, 31), 0);
    EXPECT_EQ(trapsLaid(g.ctx()), 0);
    EXPECT_EQ(g.ctx().turn->turnCount, 17) << "the turn engine keeps its state";
}

TEST(FloorPopulation, CompanionsFollowAndBorrowedAlliesWaitOnTheFirstFloor) {
    FieldGame g(PL_TESSA, kAnyRoom);
    // One companion record is put in carried slot 0 before East floor 1 is set up.
    g.ctx().carriedCompanions[0] = CompanionRecord{1, 4, 7, 3, -1, 0};
    setUp<CDungeonEast>(g, 1, 9);
    GameContext& c = g.ctx();
    ASSERT_NE(c.npcs[0], nullptr);
    EXPECT_TRUE(c.npcs[0]->isAlly);
    EXPECT_EQ(c.npcs[0]->GetLevel(), 7);
    // The companion must stand within one tile of the player on each axis, which includes the
    // diagonals.
    EXPECT_LE(std::abs(c.npcs[0]->x - c.player->x), 1);
    EXPECT_LE(std::abs(c.npcs[0]->y - c.player->y), 1);
    EXPECT_EQ(c.carriedCompanions[0].present, 0) << "handed over to the dungeon";

    // The same context is reused for Itti floor 1 after carried slot 0 was cleared above. Slots 0
    // to 2 must then hold level-1 allies whose record is 168 or more.
    setUp<CDungeonItti>(g, 1, 9);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(c.npcs[static_cast<std::size_t>(k)], nullptr) << k;
        EXPECT_TRUE(c.npcs[static_cast<std::size_t>(k)]->isAlly);
        EXPECT_EQ(c.npcs[static_cast<std::size_t>(k)]->GetLevel(), 1);
        EXPECT_GE(static_cast<const CCharaNpc&>(*c.npcs[static_cast<std::size_t>(k)]).Record(), 168);
    }
}

TEST(FloorPopulation, WeatherByAreaAndFloor) {
    FieldGame g(PL_TESSA, kAnyRoom);
    // The seed stays at 2 throughout, so only the floor index, 16 against 19, changes West's
    // weather. The North call replaces the dungeon because the area type differs.
    setUp<CDungeonWest>(g, 16, 2);
    EXPECT_EQ(g.ctx().weather->weatherKind, CWeather::kDrifting);
    setUp<CDungeonWest>(g, 19, 2);
    EXPECT_EQ(g.ctx().weather->weatherKind, CWeather::kNone);
    setUp<CDungeonNorth>(g, 30, 2);
    EXPECT_EQ(g.ctx().weather->weatherKind, CWeather::kPulsing);
}
