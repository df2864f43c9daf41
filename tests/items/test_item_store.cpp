/*
 * Builds a CItem store over a bare context with a hand-written ability table and a sparse item
 * table, then checks names, prices, bonus limits, random bonus codes, ability slots, strength,
 * appearance shuffling, floor placement, storage and save-area round trips, running out of
 * instances, and spell names. The fixture loads both tables in SetUp, and each test creates
 * instances through make, which returns an instance index or -1; every other call takes that
 * index. Several results depend on the context's random generator, which some tests reseed so they
 * can predict its draws.
 */
#include "actors/player.h"
#include "items/appearance_names.h"
#include "items/item_store.h"
#include "support/context.h"
#include "world/map.h"
#include "world/trap.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// A small item world: a weapon, a shield, a rod, money, a box, film, a herb
// kind and the always-known grimoires.
struct ItemStore : ::testing::Test {
    test::BareContext c{42};
    std::unique_ptr<CItem> store;

    void SetUp() override {
        store = std::make_unique<CItem>(*c);
        // Each ability row is a name, a short name and the most copies one item may hold; a row
        // with 0 is never insertable and gets no collection index, so row 2 is the second
        // collectable ability.
        store->loadAbilities("連撃,連,2\n無効,無,0\n鉄壁,鉄,1\n");
        // A thousand empty lines, so an item's row number equals its line number and rows never
        // set stay empty.
        std::string rows(1000, '\n');
        auto put = [&](int row, const std::string& line) {
            // Row n is line n: rebuild the text line by line.
            std::vector<std::string> lines;
            size_t start = 0;
            // Splitting on every newline always yields exactly 1000 lines, so row must be below
            // 1000, and the text keeps its length across calls.
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i] == '\n') lines.push_back(rows.substr(start, i - start)), start = i + 1;
            lines[static_cast<size_t>(row)] = line;
            rows.clear();
            for (const auto& l : lines) rows += l + "\n";
        };
        // Item fields, in order: name, kind, character, base, slots, price, own ability, weapon
        // ability, shield ability, description, the order that ItemTables checks.
        put(0, "木刀,ITEM_WEAPON,PL_ENEMY,5,2,100,,AA_ATK3,,木の刀。");
        put(1, "盾,ITEM_SHIELD,PL_ENEMY,4,8,100,,,DA_DEF3,盾。");
        put(2, "匣,ITEM_BOX,PL_ENEMY,5,0,50,,,,匣。");
        put(3, "霊符「ひかり」,ITEM_WEAPON,PL_OMBRA,1,0,10,,,,術。");
        put(4, "石,ITEM_OTHER,PL_ENEMY,0,0,1,,AA_SPRING20,AA_SUMMER20,はめ込む石。");
        put(200, "樫の杖,ITEM_ROD,PL_ENEMY,0,0,1000,,,,杖。");
        put(300, "脱出の書,ITEM_SCROLL,PL_ENEMY,1,0,100,,,,書。");
        put(302, "地図の書,ITEM_SCROLL,PL_ENEMY,1,0,100,,,,書。");
        put(400, "ただの草,ITEM_HERB,PL_ENEMY,0,0,10,,,,草。");
        put(401, "薬草,ITEM_HERB,PL_ENEMY,0,0,10,,,,草。");
        put(500, "フィルム,ITEM_FILM,PL_ENEMY,0,0,10,,,,撮る。");
        put(600, "お金,ITEM_MONEY,PL_ENEMY,0,0,0,,,,お金。");
        store->loadItems(rows);
        // The only monster species, row 0, which the photo name below refers to.
        c->monsters.loadText("槌の子,1,1,1,1,1,1,火春日,人間,,,,,,,,,,,,,,MV_NORMAL\n");
    }
    // Returns -1 once no instance is free, as RunningOutOfInstances shows.
    int make(int def, int bonus = 0) { return store->createItem(def, bonus, false, false); }
};

} // namespace

TEST_F(ItemStore, NamesByKind) {
    struct Case {
        int def, bonus;
        const char* name;
    } cases[] = {
        {0, 2, "木刀+2"},           {0, -3, "木刀-3"},        {0, 0, "木刀"},
        {200, 3, "樫の杖[3]"},      {600, 127, "1127円"},     {600, 0, "1000円"},
        {500, 1, "白紙のフィルム"}, {3, 0, "霊符「ひかり」"},
    };
    // Money shows 1000 plus its bonus (127 gives 1127, 0 gives 1000, and -127 below gives 873); a
    // rod shows its bonus in brackets, a weapon shows it with a sign, and a film with bonus 1
    // shows the blank-film name.
    for (const Case& k : cases) EXPECT_EQ(store->displayName(make(k.def, k.bonus)), k.name);
    int poor = make(600);
    store->instance(poor)->bonus = -127;
    EXPECT_EQ(store->displayName(poor), "873円");
    int photo = make(500, 1);
    // Species row 0 in the film's first place turns it into a photo of that monster.
    store->instance(photo)->slotValues[0] = 0;
    EXPECT_EQ(store->displayName(photo), "槌の子の写真");
    int box = make(2);
    // Two herbs in places 0 and 3 give [3], which matches the box row's base of 5 less the two
    // filled places, wherever those places sit.
    store->instance(box)->slotValues[0] = make(400);
    store->instance(box)->slotValues[3] = make(400);
    EXPECT_EQ(store->displayName(box), "匣[3]");
}

TEST_F(ItemStore, PricesAndBonusLimits) {
    int rod = make(200, 3);
    EXPECT_EQ(store->priceOf(rod), 1300);
    int sword = make(0, 2);
    // For this sword setBonus clamps to the range -5 to 99: -10 becomes -5 and 120 becomes 99.
    store->setBonus(sword, -10);
    EXPECT_EQ(store->instance(sword)->bonus, -5);
    store->setBonus(sword, 120);
    EXPECT_EQ(store->instance(sword)->bonus, 99);
}

TEST_F(ItemStore, RandomBonusCodesByKind) {
    for (int i = 0; i < 50; ++i) {
        // A bonus of -127 asks for a random one: weapons draw 0 to 5, rods 0 to 10, a film always
        // gets 1, money is only checked to stay at or above -127, and a herb keeps -127 as stored.
        int w = make(0, -127), r = make(200, -127), m = make(600, -127), f = make(500, -127), h = make(400, -127);
        EXPECT_GE(store->instance(w)->bonus, 0);
        EXPECT_LE(store->instance(w)->bonus, 5);
        EXPECT_GE(store->instance(r)->bonus, 0);
        EXPECT_LE(store->instance(r)->bonus, 10);
        EXPECT_GE(store->instance(m)->bonus, -127);
        EXPECT_EQ(store->instance(f)->bonus, 1);
        EXPECT_EQ(store->instance(h)->bonus, -127) << "other kinds keep the code";
    }
    // The draws come from the one generator, in creation order.
    Random r(7);
    // Seeding both generators alike shows that the weapon's bonus is the first rand(5) draw from
    // the context's generator.
    c->rng.seed(7);
    int w = make(0, -127);
    EXPECT_EQ(store->instance(w)->bonus, r.rand(5));
}

TEST_F(ItemStore, AbilitySlotsAndListNames) {
    int sword = make(0, 1); // two slots
    // The -1 call reports success yet takes no place: the counts below find two copies of ability
    // 0 in the sword, which fill its two slots.
    EXPECT_TRUE(store->insertAbility(sword, -1));
    EXPECT_TRUE(store->insertAbility(sword, 0));
    EXPECT_TRUE(store->insertAbility(sword, 0));
    EXPECT_EQ(store->listName(sword), "ダブル 連 木刀+1");
    EXPECT_FALSE(store->insertAbility(sword, 2)) << "the slots are full";
    int other = make(1); // eight slots
    EXPECT_TRUE(store->insertAbility(other, 0));
    EXPECT_TRUE(store->insertAbility(other, 0));
    EXPECT_FALSE(store->insertAbility(other, 0)) << "two copies at most";
    EXPECT_FALSE(store->insertAbility(other, 1)) << "never insertable";
    EXPECT_TRUE(store->insertAbility(other, 2));
    // Both list names begin with the same prefix and then give a single short name for the two
    // copies of ability 0.
    EXPECT_EQ(store->listName(other), "ダブル 連 鉄 盾");
    EXPECT_EQ(c->abilityCollected[0], 1);
    EXPECT_EQ(c->abilityCollected[1], 1) << "row 2 is the second collectable ability";

    // Removing place 0 shifts the later entries down, so 0, 0, 2 becomes 0, 2, and the freed last
    // place reads -1.
    store->removeSlotEntry(other, 0);
    EXPECT_EQ(store->instance(other)->slotValues[0], 0);
    EXPECT_EQ(store->instance(other)->slotValues[1], 2);
    EXPECT_EQ(store->instance(other)->slotValues[7], -1);

    int counts[CItem::kAbilities] = {};
    store->countAbilities(sword, counts);
    store->countAbilities(other, counts);
    // Three copies of ability 0: two in the sword and one left in the shield after the removal.
    // countAbilities adds into the array, so the array starts zeroed and both calls add together.
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[2], 1);

    int stone = make(4), freshSword = make(0), freshShield = make(1);
    // The stone passes its row's weapon ability to a weapon and its row's shield ability to a
    // shield.
    EXPECT_TRUE(store->insertFrom(stone, freshSword));
    EXPECT_EQ(store->instance(freshSword)->slotValues[0], AA_SPRING20);
    EXPECT_TRUE(store->insertFrom(stone, freshShield));
    EXPECT_EQ(store->instance(freshShield)->slotValues[0], AA_SUMMER20);
    EXPECT_FALSE(store->insertFrom(stone, make(400))) << "only weapons and shields take abilities";
    // A list name shows only the text between the name's brackets, followed by the bonus.
    EXPECT_EQ(store->listName(make(3, 2)), "ひかり+2");
}

TEST_F(ItemStore, StrengthFollowsTheEquipment) {
    int sword = make(0), shield = make(1);
    EXPECT_EQ(store->strengthOf(sword), 5);
    c->abilityCounts[DA_ATKX2] = 1;
    c->abilityCounts[DA_ATK50] = 1;
    c->abilityCounts[AA_ATK3] = 1;
    // Strength starts from the base of 5, and AA_ATK3 adds 3; the multiplier applies to the sum of
    // 8, so 8 times 2 is 16, and once DA_ATKX2 is cleared 8 times 1.5 is 12.
    EXPECT_EQ(store->strengthOf(sword), 16) << "factor 2.0 only, on 3 + 5";
    c->abilityCounts[DA_ATKX2] = 0;
    EXPECT_EQ(store->strengthOf(sword), 12);
    c->abilityCounts[AA_DEF5] = 1;
    c->abilityCounts[DA_DEF3] = 2;
    // Shield base 4, plus 6 from two DA_DEF3 and 5 from one AA_DEF5; the attack counts still set
    // add nothing to a shield.
    EXPECT_EQ(store->strengthOf(shield), 4 + 6 + 5);
}

TEST_F(ItemStore, ShuffleHidesKindsButNotTheAlwaysKnownRows) {
    // The name given before the shuffle is dropped by it, as the display check below shows.
    store->nameKind(401, "にがい");
    int herb = make(401);
    int map = make(302), escape = make(300);
    store->shuffleAppearances(ITEM_HERB);
    store->shuffleAppearances(ITEM_SCROLL);
    EXPECT_EQ(store->definition(401).known, 0);
    EXPECT_EQ(store->definition(401).aliasIndex, 1);
    // Row 300 is always known, so its true name still shows after the scroll shuffle.
    EXPECT_EQ(store->definition(300).known, 1);
    EXPECT_EQ(store->displayName(escape), "脱出の書");
    std::string herbName = store->displayName(herb);
    EXPECT_EQ(herbName.substr(herbName.size() - 4), "の草") << "a look, and the given name is gone";
    EXPECT_NE(store->displayName(map).find("の魔導書"), std::string::npos);
    // A name given after the shuffle sticks and is shown after the kind word.
    store->nameKind(401, "にがい");
    EXPECT_EQ(store->displayName(herb), "草：にがい");
}

TEST_F(ItemStore, ShuffleDrawsOnePositionAtATime) {
    c->rng.seed(99);
    store->shuffleAppearances(ITEM_ROD);
    Random r(99);
    // Replays the shuffle: 39 positions, each swapped with a rand(38) draw. The next raw values
    // matching shows that the store made exactly these 39 draws.
    std::vector<int> order(39);
    for (int i = 0; i < 39; ++i) order[i] = i;
    for (int p = 0; p < 39; ++p) std::swap(order[p], order[r.rand(38)]);
    EXPECT_EQ(c->rng.next(), r.next());
    int rod = make(200);
    // Row 200 takes the appearance that was shuffled into position 0.
    std::string expected = std::string(rodAppearances()[order[0]]) + "の杖";
    EXPECT_EQ(store->displayName(rod), expected);
}

TEST_F(ItemStore, FloorPlacementAndLifting) {
    c->map = std::make_unique<CMap>(*c, 0);
    c->traps = std::make_unique<CTrap>();
    auto [sx, sy] = c->map->FindStairs();
    const MapRoom& room = c->map->Rooms()[0];
    int x = room.x1, y = room.y1;
    // Steps off the stairs, so the chosen tile is plain floor.
    if (x == sx && y == sy) ++x;
    EXPECT_TRUE(store->canPlaceAt(x, y));
    EXPECT_FALSE(store->canPlaceAt(sx, sy)) << "not on the stairs";
    EXPECT_FALSE(store->canPlaceAt(0, 0)) << "not in a wall";
    // Column 52 is refused, like (52, 0) below, which the message there calls off the floor.
    EXPECT_FALSE(store->canPlaceAt(52, 3));
    c->traps->slots[0] = TrapSlot{1, 0, x, y, 0};
    EXPECT_FALSE(store->canPlaceAt(x, y)) << "not on a trap";
    // Clearing the trap again lets the placement below succeed.
    c->traps->slots[0] = TrapSlot{};

    int sword = make(0);
    int record = store->placeOnFloor(sword, x, y);
    ASSERT_LT(record, CItem::kFloorRecords);
    EXPECT_EQ(store->floorItemAt(x, y), record);
    EXPECT_FALSE(store->canPlaceAt(x, y));
    // placeOnFloor returns kFloorRecords, one past the last record, when it places nothing.
    EXPECT_EQ(store->placeOnFloor(sword, 52, 0), CItem::kFloorRecords) << "off the floor nothing is placed";
    // Lifting empties the tile but leaves the instance in use; destroying the floor item frees the
    // instance.
    store->liftFromFloor(record);
    EXPECT_EQ(store->floorItemAt(x, y), -1);
    EXPECT_TRUE(store->instance(sword)->inUse) << "lifting keeps the item";
    record = store->placeOnFloor(sword, x, y);
    store->destroyFloorItem(record);
    EXPECT_FALSE(store->instance(sword)->inUse);
    // Coordinates outside the map find no record.
    EXPECT_EQ(store->floorItemAt(-1, 0), -1);
}

TEST_F(ItemStore, StorageAndSaveAreaRoundTrips) {
    int sword = make(0, 3);
    store->insertAbility(sword, 0);
    store->instanceToStorage(sword, 17);
    EXPECT_TRUE(store->storage[17].inUse);
    // Taking an item out of storage makes a fresh instance with the stored bonus and abilities and
    // lays it on the tile that belongs to storage place 17.
    int back = store->storageToFloor(17);
    ASSERT_GE(back, 0);
    EXPECT_NE(back, sword);
    EXPECT_EQ(store->instance(back)->bonus, 3);
    EXPECT_EQ(store->instance(back)->slotValues[0], 0);
    // Both lookups must name the same record, and that record must exist.
    EXPECT_EQ(store->floorItemAt(storageTileX(17), storageTileY(17)), store->floorItemAt(32, 19));
    EXPECT_GE(store->floorItemAt(32, 19), 0);
    EXPECT_EQ(store->storageToFloor(18), -1) << "an empty slot gives nothing";

    CCharaPlayerSabel player;
    store->inventoryToSaveArea(sword, 0);
    store->inventoryToSaveArea(-1, 1);
    // Save area 0 holds the sword and area 1 was stored empty, so the fresh player gets a copy of
    // the sword in slot 0 and keeps -1 in slot 1.
    store->saveAreaToInventory(0, player);
    store->saveAreaToInventory(1, player);
    ASSERT_GE(player.inventory[0], 0);
    EXPECT_EQ(store->displayName(player.inventory[0]), "木刀+3");
    EXPECT_EQ(player.inventory[1], -1);

    // createInStorage returns the storage place it filled; a rod's random code is resolved there
    // too, while money keeps -127.
    EXPECT_EQ(store->createInStorage(200, -127, 5, false), 5);
    EXPECT_LE(store->storage[5].bonus, 10);
    EXPECT_EQ(store->createInStorage(600, -127, 6, false), 6);
    EXPECT_EQ(store->storage[6].bonus, -127) << "money keeps the code in storage";
}

TEST_F(ItemStore, RunningOutOfInstances) {
    // With every instance in use make returns -1; freeing 1234 makes it the only free index, so
    // the next make returns it.
    for (auto& item : store->instances) item.inUse = 1;
    EXPECT_EQ(make(0), -1);
    store->freeInstance(1234);
    EXPECT_EQ(make(0), 1234);
}

TEST_F(ItemStore, SpellNames) {
    // Reloads only rows 0 to 2; row 3 keeps its SetUp row, which is why make(3) below still names
    // the bracketed spell.
    store->loadItems("「開いたまま,ITEM_WEAPON,PL_ENEMY,1,0,1,,,,\n逆」順「,ITEM_WEAPON,PL_ENEMY,1,0,1,,,,\nx,ITEM_"
                     "WEAPON,PL_ENEMY,1,0,1,,,,\n");
    // Names whose brackets do not form an opening-then-closing pair come back whole.
    EXPECT_EQ(store->spellName(make(0)), "「開いたまま");
    EXPECT_EQ(store->spellName(make(1)), "逆」順「");
    EXPECT_EQ(store->spellName(make(2)), "x");
    EXPECT_EQ(store->spellName(make(3)), "ひかり");
}
