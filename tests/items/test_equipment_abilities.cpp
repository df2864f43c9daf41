/*
 * Tests how abilities in the player's held weapon and shield are counted, and how those counts
 * become attack and defence multipliers and flat stat changes. The fixture loads a small item
 * table and builds a dungeon, turn state and player. The wear helper creates items with chosen
 * slot codes, puts them in hand, and calls RebuildAbilityCounts, which each test runs before
 * reading any multiplier. Monster supplies only race, season and facing. Some abilities roll dice,
 * so cases seed the shared generator and use a twin generator to check that exactly the expected
 * draws were taken.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "support/context.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// Item rows of the little armoury below.
constexpr int kSword = 0;         // weapon, 8 slots
// The AA_GOD20 and AA_GOD30 in this row's later columns never count toward whoever holds it. Only
// the row's own column and the slot values do.
constexpr int kHumanBane = 1;     // weapon, 2 slots, carries AA_HUMAN50 itself
constexpr int kBuckler = 2;       // shield, 8 slots
// These row numbers matter: the bonus test gets the partner effect only when the other hand holds
// exactly this row.
constexpr int kTensonShield = 57; // the shield AA_TENSON pairs with
constexpr int kGaihuSword = 72;   // the weapon DA_GAIHU pairs with

// A Monster built with -1 here has no race or season, so race- and season-bound abilities skip it.
constexpr int kHuman = 0, kApparition = 1, kGhost = 2, kGod = 3, kNature = 7;
constexpr int kSpring = 0, kSummer = 1, kAutumn = 2, kWinter = 3;
constexpr int kSun = 0, kMoon = 1, kStar = 2;

// The player faces direction 2; a monster facing 6 looks straight back at it.
constexpr int kPlayerFacing = 2;
// Facing 0 counts as not head-on for both the head-on wards and the flank-blow abilities.
constexpr int kHeadOn = 6, kSideways = 0;

// Eighty lines are built so that rows 57 and 72 exist. Lines with no content load as empty rows.
std::string ItemRows() {
    std::vector<std::string> lines(80);
    // name, kind, character, base, slots, price, own ability, weapon ability, shield ability, description
    lines[kSword] = "sword,ITEM_WEAPON,PL_ENEMY,5,8,100,,,,.";
    lines[kHumanBane] = "bane,ITEM_WEAPON,PL_ENEMY,5,2,100,AA_HUMAN50,AA_GOD20,AA_GOD30,.";
    lines[kBuckler] = "buckler,ITEM_SHIELD,PL_ENEMY,3,8,100,,,,.";
    lines[kTensonShield] = "partner shield,ITEM_SHIELD,PL_ENEMY,3,8,100,,,,.";
    lines[kGaihuSword] = "partner sword,ITEM_WEAPON,PL_ENEMY,5,8,100,,,,.";
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// A monster stand-in: only its attributes and its facing matter here.
class Monster final : public CChara {
public:
    // All health and damage hooks below return fixed values, so only race, season and facing can
    // move the multipliers.
    Monster(int race, int season, int facingWay) {
        attributes.race = race;
        attributes.season = season;
        facing = facingWay;
    }
    ActorAttributes Attributes() const override { return attributes; }
    int GetHp() const override { return 10; }
    int GetPendingHp() const override { return 10; }
    int GetMaxHp() const override { return 10; }
    void SetHp(int) override {}
    void SetMaxHp(int) override {}
    int GetLevel() const override { return 1; }
    int ComputeDamage(GameContext&, const CChara&, bool) override { return 0; }
    void ReserveDamage(int) override {}
    void TakeDamage(int) override {}
    void OnDeath(GameContext&, ActorRef, int) override {}
    int GetHeldItem(int) const override { return -1; }

    ActorAttributes attributes;
};

// SetUp installs the item store first, since the dungeon, turn and player come after it, and the
// player must exist for the rebuild and multipliers to read its hands.
struct EquipmentAbilities : ::testing::Test {
    test::BareContext c{5};
    CCharaPlayer* player = nullptr;

    void SetUp() override {
        c->items = std::make_unique<CItem>(*c);
        c->items->loadItems(ItemRows());
        c->dungeon.emplace<CDungeon>(*c);
        c->turn = std::make_unique<CTurn>();
        player = &c->player.emplace<CCharaPlayerSabel>();
        // Free inventory places hold -1, which carry searches for.
        player->inventory.fill(-1);
        // Tile 10,10 is where the underfoot test places its floor item.
        player->x = 10;
        player->y = 10;
        player->facing = kPlayerFacing;
    }

    // A new item of row def with the codes in its first slots, put into the first free inventory slot.
    int carry(int def, const std::vector<int>& codes, bool extraSlot = false) {
        // The last argument opens the extra slot, which adds one usable slot beyond the row's own
        // count.
        int item = c->items->createItem(def, 0, false, extraSlot);
        // Codes fill slotValues from index 0. Values past the usable slots are stored but, as the
        // first test shows, not counted.
        std::copy(codes.begin(), codes.end(), c->items->instance(item)->slotValues);
        auto free = std::find(player->inventory.begin(), player->inventory.end(), -1);
        *free = item;
        // Returns the inventory position, which is what weaponSlot and shieldSlot hold.
        return static_cast<int>(free - player->inventory.begin());
    }

    // Holds a weapon and a shield whose slots carry the codes in turn (weapon
    // first, eight each; a shield row of -1 leaves that hand empty), and recounts.
    void wear(const std::vector<int>& codes, int weaponRow = kSword, int shieldRow = kBuckler) {
        // part(from) gives up to eight codes starting at from, or none when the list is shorter.
        // For twelve codes, part(0) gets eight and part(8) gets four.
        auto part = [&](size_t from) {
            size_t to = std::min(codes.size(), from + 8);
            return from < to ? std::vector<int>(codes.begin() + static_cast<long>(from),
                                                codes.begin() + static_cast<long>(to))
                             : std::vector<int>{};
        };
        // Clearing first puts the weapon in place 0 and any shield in place 1, whatever earlier
        // cases carried.
        player->inventory.fill(-1);
        player->weaponSlot = carry(weaponRow, part(0));
        player->shieldSlot = shieldRow >= 0 ? carry(shieldRow, part(8)) : -1;
        // The multipliers read the cached counts, not the items, so every change of gear needs
        // this rebuild.
        RebuildAbilityCounts(*c);
    }

    // Seeds the game's generator so that its next rand(7) is 0 or not, and
    // gives back a twin seeded alike to follow the draws the rules should make.
    Random seedOddChance(bool odd) {
        // Tries seeds from 1 upward until a probe's first rand(7) is zero (odd) or nonzero as
        // asked. The loop ends only once such a seed turns up.
        for (uint32_t seed = 1;; ++seed) {
            Random probe(seed);
            if ((probe.rand(7) == 0) != odd) continue;
            c->rng.seed(seed);
            // The twin starts from the same seed. Replaying the expected draws on it and comparing
            // next() values shows whether the code drew exactly that many.
            return Random(seed);
        }
    }

    bool nothingCounted() {
        return std::all_of(c->abilityCounts.begin(), c->abilityCounts.end(), [](int n) { return n == 0; });
    }
};

} // namespace

TEST_F(EquipmentAbilities, CountsEveryCopyInBothHands) {
    // A stale entry must be cleared by the rebuild, not added to.
    c->abilityCounts[511] = 9; // left over from an earlier frame
    // Two slots and the extra slot are usable; the fourth value lies beyond them.
    player->weaponSlot = carry(kHumanBane, {AA_HUMAN50, AA_HUMAN50, AA_SPRING20, AA_GOD50}, true);
    // A code beyond the table is ignored; the eighth value, a weapon's hit counter, counts like any other.
    player->shieldSlot = carry(kBuckler, {AA_HUMAN50, 600, -1, -1, -1, -1, -1, 37});
    // Weapon: two usable slots plus the extra slot count AA_HUMAN50 twice and AA_SPRING20 once,
    // and the fourth value falls outside. Shield: 600 is dropped, while 37 in the eighth value
    // counts.
    RebuildAbilityCounts(*c);

    EXPECT_EQ(AbilityCount(*c, AA_HUMAN50), 4) << "two slots, the definition's own and the shield's";
    EXPECT_EQ(AbilityCount(*c, AA_SPRING20), 1);
    EXPECT_EQ(AbilityCount(*c, AA_GOD50), 0) << "beyond the usable slots";
    EXPECT_EQ(AbilityCount(*c, AA_GOD20), 0) << "what the item gives when inserted never counts";
    EXPECT_EQ(AbilityCount(*c, AA_GOD30), 0);
    EXPECT_EQ(AbilityCount(*c, 37), 1);
    EXPECT_EQ(AbilityCount(*c, 511), 0);

    // Three copies of AA_HUMAN50 in the weapon: 2.5 times against a human.
    player->shieldSlot = -1;
    // With shieldSlot -1 only the weapon's three AA_HUMAN50 remain, each adding 0.5 to 1, but the
    // counts see the change only after this rebuild.
    RebuildAbilityCounts(*c);
    Monster human(kHuman, -1, kHeadOn);
    EXPECT_FLOAT_EQ(AttackMultiplier(human, *c), 2.5f);
}

TEST_F(EquipmentAbilities, EmptyHandsAndNoPlayerCountNothing) {
    carry(kSword, {AA_HUMAN50});
    carry(kHumanBane, {});
    player->weaponSlot = player->shieldSlot = -1;
    // Items carried but not held count nothing. Filling with 3 checks that the rebuild zeroes
    // every entry.
    c->abilityCounts.fill(3);
    RebuildAbilityCounts(*c);
    EXPECT_TRUE(nothingCounted());

    // Place 0 holds the sword with one AA_HUMAN50. The bane in place 1 stays unheld, so its own
    // AA_HUMAN50 is absent.
    player->weaponSlot = 0;
    RebuildAbilityCounts(*c);
    EXPECT_EQ(AbilityCount(*c, AA_HUMAN50), 1);
    // With no player at all the rebuild still clears the counts instead of keeping the last
    // totals.
    c->player.destroy();
    RebuildAbilityCounts(*c);
    EXPECT_TRUE(nothingCounted());
}

TEST_F(EquipmentAbilities, TheItemUnderfootCountsOnlyWhileStoodOn) {
    int sword = c->items->createItem(kHumanBane, 0, false, false);
    c->items->instance(sword)->slotValues[0] = AA_ODD50;
    c->items->placeOnFloor(sword, 10, 10);
    // kUnderfoot makes the weapon hand refer to the item on the player's tile, which is 10,10
    // where the bane was placed.
    player->weaponSlot = CCharaPlayer::kUnderfoot;
    player->shieldSlot = carry(kBuckler, {AA_ODD50});
    RebuildAbilityCounts(*c);
    // One AA_ODD50 comes from the floor bane's slot and one from the buckler. The floor bane also
    // brings its row's own AA_HUMAN50.
    EXPECT_EQ(AbilityCount(*c, AA_ODD50), 2);
    EXPECT_EQ(AbilityCount(*c, AA_HUMAN50), 1);

    // One tile over, the floor item drops out and only the buckler's copy remains.
    player->x = 11;
    RebuildAbilityCounts(*c);
    EXPECT_EQ(AbilityCount(*c, AA_ODD50), 1) << "nothing lies under the new tile";
    EXPECT_EQ(AbilityCount(*c, AA_HUMAN50), 0);
}

TEST_F(EquipmentAbilities, AttackMultiplierByEquipment) {
    struct Case {
        const char* what;
        std::vector<int> gear = {};
        int race = -1, season = -1;
        // The defaults describe a plain case: summer star-lit floor, head-on target at full
        // health, multiplier 1, and one rand(7) drawn.
        int floorSeason = kSummer, light = kStar;
        int facing = kHeadOn;
        int hp = 15, maxHp = 15;
        float expected = 1;
        bool drawsChance = true;
    };
    // Copies add up linearly. AA_GHOST100 and AA_GHOST30 give 1 + 1 + 0.3 = 2.3, and AA_15, AA_50
    // and AA_10 give 1 + 0.15 + 0.5 + 0.1 = 1.75. Two AA_WINTER2020 give 1.4 off-season and 0.8
    // against a winter monster, 0.2 per copy either way. The winter 50/50 case on a winter monster
    // ends at 0 despite the human-bane and AA_15, and draws nothing.
    const Case cases[] = {
        {.what = "nothing in hand", .race = kHuman, .season = kSpring, .light = kSun},
        {.what = "two human-bane copies", .gear = {AA_HUMAN50, AA_HUMAN50}, .race = kHuman, .expected = 2},
        {.what = "human-bane on an apparition", .gear = {AA_HUMAN50}, .race = kApparition},
        {.what = "human-bane on a raceless actor", .gear = {AA_HUMAN50}},
        {.what = "ghost-bane", .gear = {AA_GHOST100, AA_GHOST30}, .race = kGhost, .expected = 2.3f},
        {.what = "god-bane", .gear = {AA_GOD20}, .race = kGod, .expected = 1.2f},
        {.what = "nature-bane", .gear = {AA_NATURE50}, .race = kNature, .expected = 1.5f},
        {.what = "spring-bane in spring", .gear = {AA_SPRING50}, .season = kSpring, .expected = 1.5f},
        {.what = "spring-bane in summer", .gear = {AA_SPRING50}, .season = kSummer},
        {.what = "autumn-bane", .gear = {AA_AUTUMN20}, .season = kAutumn, .expected = 1.2f},
        {.what = "winter-bane", .gear = {AA_WINTER50}, .season = kWinter, .expected = 1.5f},
        {.what = "winter 50/50 off-season", .gear = {AA_WINTER5050}, .season = kSummer, .expected = 1.3f},
        {.what = "winter 50/50 on a winter monster",
         .gear = {AA_WINTER5050, AA_HUMAN50, AA_15},
         .race = kHuman,
         .season = kWinter,
         .expected = 0,
         .drawsChance = false},
        {.what = "winter 20/20 off-season",
         .gear = {AA_WINTER2020, AA_WINTER2020},
         .season = kSpring,
         .expected = 1.4f},
        {.what = "winter 20/20 on a winter monster",
         .gear = {AA_WINTER2020, AA_WINTER2020},
         .season = kWinter,
         .expected = 0.8f},
        {.what = "sun-lover in the sun", .gear = {AA_FLOORSUN20, AA_FLOORSUN50}, .light = kSun, .expected = 1.7f},
        {.what = "sun-lover under the moon", .gear = {AA_FLOORSUN50}, .light = kMoon},
        {.what = "sun-lover bringing its own sun",
         .gear = {AA_FLOORSUN50, AA_FLOORSUN},
         .light = kMoon,
         .expected = 1.5f},
        {.what = "spring floor, summer monster",
         .gear = {AA_ANIMAL50},
         .season = kSummer,
         .floorSeason = kSpring,
         .expected = 1.5f},
        {.what = "spring-floor pair on a summer floor", .gear = {AA_ANIMAL50}, .floorSeason = kSummer},
        {.what = "winter floor", .gear = {AA_SHAPELESS20}, .floorSeason = kWinter, .expected = 1.2f},
        {.what = "autumn floor", .gear = {AA_BIRD20}, .floorSeason = kAutumn, .expected = 1.2f},
        {.what = "flank blow, head-on", .gear = {AA_NSHOUMEN100, AA_NSHOUMEN20}},
        {.what = "flank blow, sideways",
         .gear = {AA_NSHOUMEN100, AA_NSHOUMEN20},
         .facing = kSideways,
         .expected = 2.2f},
        {.what = "half health", .gear = {AA_LESSHPPLUS, AA_LESSHPPLUS2}, .hp = 5, .maxHp = 10, .expected = 1.75f},
        {.what = "no maximum health to miss", .gear = {AA_LESSHPPLUS}, .hp = 0, .maxHp = 0},
        {.what = "flat factors", .gear = {AA_15, AA_50, AA_10}, .expected = 1.75f},
        {.what = "pinch at 1 of 15", .gear = {AA_PINCHICHANSE}, .hp = 1, .expected = 11},
        {.what = "no pinch at 2 of 15", .gear = {AA_PINCHICHANSE}, .hp = 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wear(k.gear);
        c->dungeon->season = k.floorSeason;
        c->dungeon->light = k.light;
        player->hp = k.hp;
        player->maxHp = k.maxHp;
        // Seeding for a nonzero first rand(7) keeps every odd-chance ability from firing in these
        // cases.
        Random twin = seedOddChance(false);
        Monster target(k.race, k.season, k.facing);

        EXPECT_FLOAT_EQ(AttackMultiplier(target, *c), k.expected);
        // Cases with drawsChance false must return before the odd-chance roll, so the twin draws
        // nothing for them.
        if (k.drawsChance) twin.rand(7);
        // An extra or missing draw would leave the two generators out of step, so their next raw
        // values would differ.
        EXPECT_EQ(c->rng.next(), twin.next()) << "one rand(7), and nothing else, drawn";
    }
}

TEST_F(EquipmentAbilities, DefenceMultiplierByEquipment) {
    struct Case {
        const char* what;
        std::vector<int> gear = {};
        int race = -1;
        int floorSeason = kSummer, floorIndex = 3;
        int facing = kSideways;
        int condition = COND_NONE;
        int hp = 15, maxHp = 15;
        float expected = 1;
    };
    // Wards subtract linearly and stop at 0. AA_M30, DA_30, AA_M15 and AA_M10 take 0.3 + 0.3 +
    // 0.15 + 0.1 from 1 to give 0.15. Two or three DA_HUMAN50 both give 0, not a negative value.
    // Floor indices 1 and 81 count for DA_SQUARE75, while 0 and 100 do not.
    const Case cases[] = {
        {.what = "nothing in hand", .race = kHuman, .floorSeason = kAutumn, .floorIndex = 4, .facing = kHeadOn},
        {.what = "two human wards", .gear = {DA_HUMAN50, DA_HUMAN50}, .race = kHuman, .expected = 0},
        {.what = "three human wards", .gear = {DA_HUMAN50, DA_HUMAN50, DA_HUMAN50}, .race = kHuman, .expected = 0},
        {.what = "human wards on an apparition", .gear = {DA_HUMAN50}, .race = kApparition},
        {.what = "mixed human wards", .gear = {AA_HUMANM30, DA_HUMAN10}, .race = kHuman, .expected = 0.6f},
        {.what = "god ward", .gear = {AA_GODM30, DA_GOD10}, .race = kGod, .expected = 0.6f},
        {.what = "ghost ward", .gear = {DA_GHOST30}, .race = kGhost, .expected = 0.7f},
        {.what = "flat wards", .gear = {AA_M30, DA_30, AA_M15, AA_M10}, .expected = 0.15f},
        {.what = "autumn wards on an autumn floor",
         .gear = {DA_FLOORAUTUMN50, DA_FLOORAUTUMN10},
         .floorSeason = kAutumn,
         .expected = 0.6f},
        {.what = "autumn wards on a summer floor", .gear = {DA_FLOORAUTUMN50}},
        {.what = "head-on ward", .gear = {DA_SHOUMEN25}, .facing = kHeadOn, .expected = 0},
        {.what = "head-on ward, struck from the side", .gear = {DA_SHOUMEN25}},
        {.what = "small head-on ward", .gear = {DA_SHOUMEN5}, .facing = kHeadOn, .expected = 0.95f},
        {.what = "even floor 0", .gear = {DA_EVEN10}, .floorIndex = 0, .expected = 0.9f},
        {.what = "odd floor", .gear = {DA_EVEN10}},
        {.what = "square floor 1", .gear = {DA_SQUARE75}, .floorIndex = 1, .expected = 0.25f},
        {.what = "square floor 81", .gear = {DA_SQUARE75}, .floorIndex = 81, .expected = 0.25f},
        {.what = "floor 0 is no square", .gear = {DA_SQUARE75}, .floorIndex = 0},
        {.what = "floor 100 is no square", .gear = {DA_SQUARE75}, .floorIndex = 100},
        {.what = "poisoned", .gear = {DA_SICK80}, .condition = COND_POISON, .expected = 0.2f},
        {.what = "powered up", .gear = {DA_SICK80}, .condition = COND_POWERUP},
        {.what = "sped up", .gear = {DA_SICK80}, .condition = COND_SPEEDUP},
        {.what = "half health", .gear = {DA_LESSHPDEF}, .hp = 5, .maxHp = 10, .expected = 0.75f},
        {.what = "no maximum health to miss", .gear = {DA_LESSHPDEF}, .hp = 3, .maxHp = 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wear(k.gear);
        c->dungeon->season = k.floorSeason;
        c->dungeon->floorIndex = k.floorIndex;
        player->condition = k.condition;
        player->hp = k.hp;
        player->maxHp = k.maxHp;
        Random twin = seedOddChance(false);
        Monster attacker(k.race, -1, k.facing);

        EXPECT_FLOAT_EQ(DefenceMultiplier(attacker, *c), k.expected);
        // Unlike the attack cases, every defence case draws its rand(7), even those that end at 0.
        twin.rand(7);
        EXPECT_EQ(c->rng.next(), twin.next()) << "one rand(7), and nothing else, drawn";
    }
}

TEST_F(EquipmentAbilities, OddChanceFollowsEachRandSeven) {
    // The expected values fit 1 + 0.5 + 1 = 2.5 for attack on an odd roll and 1 - 0.5 = 0.5 for
    // defence. Each multiplier call makes its own rand(7), so the twin alternates attack and
    // defence draws.
    wear({AA_ODD50, AA_ODD100, AA_ODDM50});
    Monster monster(kHuman, kSpring, kHeadOn);
    c->rng.seed(31);
    Random twin(31);
    int odd = 0;
    for (int i = 0; i < 200; ++i) {
        bool attackOdd = twin.rand(7) == 0;
        ASSERT_FLOAT_EQ(AttackMultiplier(monster, *c), attackOdd ? 2.5f : 1) << "call " << i;
        bool defenceOdd = twin.rand(7) == 0;
        ASSERT_FLOAT_EQ(DefenceMultiplier(monster, *c), defenceOdd ? 0.5f : 1) << "call " << i;
        odd += attackOdd + defenceOdd;
    }
    // At least one odd roll is required, so seed 31 really exercises the odd branch.
    EXPECT_GT(odd, 0);
}

// After its rand(7), AttackMultiplier draws rand(bound) for the sure kill, and a zero gives
// 1,000,000. The bounds 1, 11 and 21 for spirit 1, 50 and 100 fit spirit / 5 + 1 in integer
// division.
TEST_F(EquipmentAbilities, SureKillDrawsBySpiritPower) {
    wear({AA_255});
    Monster monster(kHuman, kSpring, kHeadOn);
    struct Case {
        int spirit, bound;
    } cases[] = {{1, 1}, {50, 11}, {100, 21}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spirit);
        player->spirit = k.spirit;
        c->rng.seed(77);
        Random twin(77);
        int kills = 0;
        for (int i = 0; i < 200; ++i) {
            twin.rand(7);
            bool kill = twin.rand(k.bound) == 0;
            kills += kill;
            ASSERT_FLOAT_EQ(AttackMultiplier(monster, *c), kill ? 1'000'000.0f : 1) << "call " << i;
        }
        EXPECT_GT(kills, 0);
        if (k.bound == 1) {
            EXPECT_GT(kills, 60) << "one blow in two";
        }
    }
}

// ApplyEquipmentBonuses changes attack and defence as the player step left them and leaves the
// plus values alone. Two DA_MOONFLOOR10 raise defence by 10, not 20, and adding DA_MOONFLOOR5
// makes it 15. DA_DEFHERFFLOOR at floor 9 gives 4 whether defence started at 3 or at 0, so it is
// not a plain addition. Carried sunlight from AA_FLOORSUN cancels the moon wards.
TEST_F(EquipmentAbilities, BonusesAdjustAttackAndDefence) {
    struct Case {
        const char* what;
        std::vector<int> gear = {};
        int weaponRow = kSword, shieldRow = kBuckler;
        int floorIndex = 3, light = kStar, turns = 0;
        int attack = 7, defence = 3;
    };
    const Case cases[] = {
        {.what = "nothing"},
        {.what = "defence from the depth", .gear = {DA_DEFHERFFLOOR}, .floorIndex = 9, .defence = 4},
        {.what = "defence from the depth without a shield",
         .gear = {DA_DEFHERFFLOOR},
         .shieldRow = -1,
         .floorIndex = 9,
         .defence = 4},
        {.what = "the turns on the floor win",
         .gear = {DA_DEFHERFFLOOR, DA_FLOORDEF},
         .floorIndex = 9,
         .turns = 57,
         .defence = 5},
        {.what = "early on the floor", .gear = {DA_FLOORDEF}, .turns = 9, .defence = 0},
        {.what = "partner ability without its shield", .gear = {AA_TENSON}},
        {.what = "partner ability with its shield",
         .gear = {AA_TENSON, AA_TENSON},
         .shieldRow = kTensonShield,
         .attack = 17},
        {.what = "partner ward with its weapon", .gear = {DA_GAIHU}, .weaponRow = kGaihuSword, .defence = 13},
        {.what = "partner ward without its weapon", .gear = {DA_GAIHU}},
        {.what = "half of a pair", .gear = {AA_SABEL}},
        {.what = "a pair", .gear = {AA_SABEL, DA_SABEL}, .attack = 17, .defence = 13},
        {.what = "another pair", .gear = {DA_SINBU, AA_KESSI}, .attack = 12, .defence = 8},
        {.what = "shallow floor", .gear = {DA_50FLOOR}, .floorIndex = 49},
        {.what = "deep floor, on top of the depth",
         .gear = {DA_50FLOOR, DA_DEFHERFFLOOR},
         .floorIndex = 60,
         .defence = 40},
        {.what = "moon floor", .gear = {DA_MOONFLOOR10, DA_MOONFLOOR10}, .light = kMoon, .defence = 13},
        {.what = "both moon wards", .gear = {DA_MOONFLOOR10, DA_MOONFLOOR5}, .light = kMoon, .defence = 18},
        {.what = "moon floor in carried sunlight",
         .gear = {DA_MOONFLOOR10, DA_MOONFLOOR5, AA_FLOORSUN},
         .light = kMoon},
        {.what = "star floor", .gear = {DA_MOONFLOOR10, DA_MOONFLOOR5}, .light = kStar},
        {.what = "sun floor", .gear = {DA_MOONFLOOR5}, .light = kSun},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wear(k.gear, k.weaponRow, k.shieldRow);
        c->dungeon->floorIndex = k.floorIndex;
        c->dungeon->light = k.light;
        c->turn->turnCount = k.turns;
        // As the player step leaves them: the strengths of the hand items.
        player->attack = 7;
        // Without a shield, defence starts at 0, as the empty hand would leave it.
        player->defence = k.shieldRow >= 0 ? 3 : 0;
        player->attackBonus = 4;
        player->defenceBonus = -2;

        ApplyEquipmentBonuses(*player, *c);
        EXPECT_EQ(player->attack, k.attack);
        EXPECT_EQ(player->defence, k.defence);
        EXPECT_EQ(player->attackBonus, 4) << "plus values are left alone";
        EXPECT_EQ(player->defenceBonus, -2);
    }
}
