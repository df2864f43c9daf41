// The species whose conduct goes beyond a special attack, in real headless
// games: the rock and its drops, the disguise, the wanderer, the wall-walking
// guards, the searchlight, the possessor, the mirror, the serpent, the curse at
// death and the shopkeeper.
#include "actors/monsters/monster_classes.h"
#include "actors/monsters/unusual_classes.h"
#include "actors/npc_marlow.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace vesk;
using namespace vesk::test;

namespace {

// The walls frame floor tiles x 1..10, y 1..3, and the player starts on (1, 1); the tile positions
// in the tests below are read against this grid.
const std::vector<std::string> kRoom = {
    "############", //
    "#@.........#", //
    "#..........#", //
    "#..........#", //
    "############",
};

// The definition expected on the rock's tile when the shield's DA_ALLITEMMONEY turns every drop
// into money.
constexpr int kMoney = 600;
// The tests pass this to equip only to carry the DA_ALLITEMMONEY ability, and read nothing else of
// it.
constexpr int kAnyShield = 1;

// A monster of the species and variant in npc slot `slot`, awake, on (x, y).
CCharaNpc& addSpecies(FieldGame& g, int slot, SpeciesId id, int variant, int x, int y, bool ally = false) {
    // The reference is taken before the move into the slot: moving a unique_ptr hands over the
    // pointer, so the npc keeps its address and the reference stays good.
    std::unique_ptr<CCharaNpc> m = MakeSpecies(g.ctx(), Species(id), variant, ally, 1, 0);
    CCharaNpc& ref = *m;
    // Assigning to the slot destroys any npc already there, so a reference a caller still holds to
    // the old one must not be used afterwards.
    g.ctx().npcs[static_cast<std::size_t>(slot)] = std::move(m);
    // COND_NONE clears whatever condition the species starts with, so the monster acts from its
    // first turn.
    ref.SetCondition(COND_NONE, 0);
    g.put(ref, x, y);
    // The goal is set after put, so it names the tile the monster was placed on.
    ref.goalX = ref.x;
    ref.goalY = ref.y;
    return ref;
}

// The player rests for n turns and everything plays out.
void rest(FieldGame& g, int n) {
    for (int i = 0; i < n; ++i) {
        // The turn count before the keys are sent; once it changes, the rest has been taken.
        int turn = g.ctx().turn->turnCount;
        g.frame({Z, X});
        // Frames run until the turn has advanced and every queued action has played, capped at 600
        // frames so a turn that never ends cannot hang the test.
        for (int f = 0; f < 600 && (g.ctx().turn->turnCount == turn || !g.ctx().actionQueue.empty()); ++f) g.frame();
    }
}

// Kills the monster as the turn engine does once the killer's blow has played.
void killAs(FieldGame& g, CCharaNpc& m, const CChara* killer) {
    // The killer is stored as the last attacker as well as passed to OnDeath, so both places the
    // death code can learn the killer agree.
    m.lastAttacker = ActorRef::to(killer);
    m.hp = 0;
    m.OnDeath(g.ctx(), ActorRef::to(killer), 1);
}

int floorItemDef(FieldGame& g, int x, int y) {
    CItem& items = *g.ctx().items;
    int record = items.floorItemAt(x, y);
    // A negative record from floorItemAt means the tile is empty, which is reported as -1, the
    // value the cases use for "nothing".
    if (record < 0) return -1;
    return items.defOf(items.floorItems[static_cast<std::size_t>(record)].instance);
}

int floorItemCount(FieldGame& g) {
    // Counts tiles that hold an item over a 52 by 40 area, so several items on one tile count
    // once.
    int n = 0;
    for (int x = 0; x < 52; ++x)
        for (int y = 0; y < 40; ++y) n += g.ctx().items->floorItemAt(x, y) >= 0;
    return n;
}

void setItemList(FieldGame& g, std::vector<int> list) {
    CDungeon& d = *g.ctx().dungeon;
    // Only the current floor's list is replaced; the drop tests set it so that what a death can
    // leave is known.
    d.floors[static_cast<std::size_t>(d.floorIndex)].itemList = std::move(list);
}

int chebyshev(const CChara& a, const CChara& b) {
    // Chebyshev distance counts a diagonal step as one: from (10, 3) to (1, 1) it is max(9, 2) =
    // 9.
    return std::max(std::abs(static_cast<int>(a.x - b.x)), std::abs(static_cast<int>(a.y - b.y)));
}

} // namespace

TEST(UnusualSpecies, TheRockLeavesWhatItsVariantHoldsAndMoneyWithTheRightShield) {
    struct Case {
        const char* what;
        int variant;
        std::vector<int> list;
        bool allMoney;
        int expected; // the definition left on its tile, -1 for nothing
    };
    // Variant picks which part of the list the rock may leave: {0, 200} for the first variant
    // holds nothing of its range, so the tile stays empty.
    const Case cases[] = {
        {"money while every drop is money", 0, {0}, true, kMoney},
        {"food of the first variant", 0, {105}, false, 105},
        {"a herb of the first variant", 0, {419}, false, 419},
        {"a rod or grimoire of the second", 1, {315}, false, 315},
        {"equipment of the third", 2, {99}, false, 99},
        {"nothing of its range on the list", 0, {0, 200}, false, -1},
        {"an entry that places nothing", 2, {-1}, false, -1},
        {"an empty list", 1, {}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, so no item, random state or slot carries over from the last.
        FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
        if (c.allMoney) g.equip(kAnyShield, false, {DA_ALLITEMMONEY});
        setItemList(g, c.list);
        CCharaNpc& rock = addSpecies(g, 3, SpeciesId::Iwa, c.variant, 6, 2);
        killAs(g, rock, &g.player());
        // A rock that dies frees its slot.
        EXPECT_EQ(g.ctx().npcs[3], nullptr);
        EXPECT_EQ(floorItemDef(g, 6, 2), c.expected);
    }
}

TEST(UnusualSpecies, TheRockDrawsSevenTimesAtMostForAnItemOfItsRange) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    setItemList(g, {0, 1, 2}); // equipment only: nothing a first-variant rock holds
    CCharaNpc& rock = addSpecies(g, 3, SpeciesId::Iwa, 0, 6, 2);
    // A copy of the generator advanced by seven rand(2) draws; matching both its index and its
    // next value proves the death made exactly seven draws.
    Random expected = g.ctx().rng;
    for (int i = 0; i < 7; ++i) expected.rand(2);
    rock.hp = 0;
    // An empty ActorRef means no killer, so nothing but the drop roll touches the generator.
    rock.OnDeath(g.ctx(), ActorRef{}, 1);
    EXPECT_EQ(g.ctx().rng.index(), expected.index());
    EXPECT_EQ(g.ctx().rng.next(), expected.next());
    // After the seven draws find nothing of its range, no item is placed.
    EXPECT_EQ(floorItemCount(g), 0);
}

TEST(UnusualSpecies, TheRockBrokenByAnotherMonsterLiftsItsLevelAndTheLog) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    setItemList(g, {});
    CCharaNpc& killer = addMonster(g, 4, 0, 7, 2);
    CCharaNpc& rock = addSpecies(g, 3, SpeciesId::Iwa, 0, 6, 2);
    int exp = g.player().exp;
    killAs(g, rock, &killer);
    EXPECT_TRUE(g.logged("苔岩を倒した。"));
    EXPECT_TRUE(g.logged("槌の子はレベルが上がって、\n野槌になった。"));
    // A monster killing the rock gives the player no experience; the killer levels up instead and
    // the log says so.
    EXPECT_EQ(g.player().exp, exp);
}

TEST(UnusualSpecies, AFloorWhoseTilesAllRefuseItemsTakesNoDropAndDoesNotHang) {
    // Three floor tiles, each covered by an item, leave no free tile for a drop.
    FieldGame g(PL_TESSA, {"#####", "#@..#", "#####"}, 1, FieldGame::Pixels::Skipped);
    for (int x = 1; x <= 3; ++x) g.dropItem(105, x, 1);
    g.equip(kAnyShield, false, {DA_ALLITEMMONEY});
    CCharaNpc& rock = addSpecies(g, 3, SpeciesId::Iwa, 0, 3, 1);
    killAs(g, rock, &g.player());
    // Each new Zasiki replaces the last in slot 3 and is killed at once, twenty deaths on the full
    // corridor that must each return without placing anything.
    for (int i = 0; i < 20; ++i) killAs(g, addSpecies(g, 3, SpeciesId::Zasiki, 0, 3, 1), &g.player());
    EXPECT_EQ(floorItemCount(g), 3) << "nothing new lies anywhere";
    EXPECT_EQ(floorItemDef(g, 3, 1), 105);
}

TEST(UnusualSpecies, TheDisguiseShowsAnotherSheetUntilTheFirstBlow) {
    // Pixels are not skipped here, because the test compares the textures the monster is drawn
    // with.
    FieldGame g(PL_TESSA, kRoom);
    GameContext& ctx = g.ctx();
    std::unique_ptr<CCharaNpc> made = MakeSpecies(ctx, Species(SpeciesId::Kenmun), 0, false, 1, 0);
    CCharaNpc& m = *made;
    ctx.npcs[3] = std::move(made);
    m.PlaceOnFloor(ctx);
    m.SetCondition(COND_NONE, 0);
    m.hp = m.maxHp = 9999;          // it must live through the blows
    m.SetCondition(COND_STOP, 999); // and not strike back
    g.put(m, 2, 1);
    // Asserted so that frames[0] is never read from an empty list.
    ASSERT_FALSE(m.frames.empty());
    Texture* shown = m.frames[0].texture();
    const char* const disguises[] = {
        "amano",   "amehuri",  "ami",      "azuki",  "basabasa", "hitoe",   "domeki", "hebi",   "hoihoi",
        "itumade", "kanehori", "jikitori", "kasima", "kasya",    "keseran", "kinoko", "kintyo", "korobasi",
        "kotyobo", "momen",    "muti",     "nue",    "nure",     "onibi",   "suna",   "tanuki", "tengu",
        "toorima", "tumuji",   "tutinoko", "tyotin", "yousei",   "yurei",   "zasiki", "yorve",
    };
    int found = -1;
    // The bound 35 is the length of the name list; found keeps the index of the last sheet that
    // matches.
    for (int i = 0; i < 35; ++i)
        if (ctx.gfx->load(std::string("vesk\\") + disguises[i] + ".tga").texture() == shown) found = i;
    EXPECT_GE(found, 0) << "one of the 35 borrowed sheets";
    EXPECT_NE(ctx.gfx->load("vesk\\kenmun.tga").texture(), shown);
    // The frame count stays 36 whichever sheet is borrowed.
    EXPECT_EQ(m.frames.size(), 36u);

    // Facing 0 is east, toward the monster on (2, 1) beside the player on (1, 1); Z is pressed
    // until its hit points drop or 20 tries pass.
    g.player().facing = 0;
    for (int i = 0; i < 20 && m.hp == m.maxHp; ++i) {
        g.frame({Z});
        g.settle();
    }
    ASSERT_LT(m.hp, m.maxHp) << "the player's blow landed";
    // The first blow that lands puts its own sheet back.
    EXPECT_EQ(m.frames[0].texture(), ctx.gfx->load("vesk\\kenmun.tga").texture()) << "its own sheet again";
}

TEST(UnusualSpecies, TheWandererDriftsAtRandomUnlessSealedAndThenComesStraight) {
    FieldGame g(PL_TESSA, kRoom, 3, FieldGame::Pixels::Skipped);
    // Stunned for 999 turns, yet it is expected to keep moving.
    CCharaNpc& free = addSpecies(g, 3, SpeciesId::Keseran, 0, 10, 3);
    free.SetCondition(COND_STUN, 999); // being stunned does not stop it
    int moved = 0, nearer = 0;
    for (int i = 0; i < 12; ++i) {
        float bx = free.x, by = free.y;
        int before = chebyshev(free, g.player());
        rest(g, 1);
        moved += free.x != bx || free.y != by;
        nearer += chebyshev(free, g.player()) < before;
    }
    // Over 12 turns it must move more than 4 times, and fewer of those moves than all may bring it
    // nearer, so its steps are not a pure chase.
    EXPECT_GT(moved, 4);
    EXPECT_LT(nearer, moved) << "not every step takes it toward the player";
    // The free one is removed before the sealed one takes its slot.
    g.ctx().npcs[3].reset();

    CCharaNpc& sealed = addSpecies(g, 3, SpeciesId::Keseran, 0, 10, 3);
    sealed.SetCondition(COND_SEAL, 999);
    // From (10, 3) the player is 9 away, so 8 single steps bring it to 1, the bound of this loop.
    for (int i = 0; i < 8 && chebyshev(sealed, g.player()) > 1; ++i) {
        int before = chebyshev(sealed, g.player());
        rest(g, 1);
        EXPECT_EQ(chebyshev(sealed, g.player()), before - 1) << "a step toward the player every turn";
    }
    EXPECT_EQ(chebyshev(sealed, g.player()), 1);
}

TEST(UnusualSpecies, TheGuardsWalkThroughWallsFromTheSecondVariant) {
    // The inner wall on (3, 2) lies east of the monster's start (2, 2); north-east of it, (3, 1)
    // is floor.
    FieldGame g(PL_TESSA,
                {
                    "#######", //
                    "#@....#", //
                    "#..#..#", //
                    "#######",
                },
                1, FieldGame::Pixels::Skipped);
    struct Case {
        SpeciesId id;
        int variant;
        bool intoWall, pastCorner;
    };
    const Case cases[] = {
        {SpeciesId::Ferrin, 0, false, true},
        {SpeciesId::Ferrin, 1, true, true},
        {SpeciesId::Tumuji, 0, false, true},
        {SpeciesId::Tumuji, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.id) << " variant " << c.variant);
        CCharaNpc& m = addSpecies(g, 3, c.id, c.variant, 2, 2);
        // Direction 0 is east, into the wall; 7 is north-east to (3, 1); 5 is north-west onto the
        // player on (1, 1).
        EXPECT_EQ(m.CanStep(g.ctx(), 0), c.intoWall) << "east into the wall";
        EXPECT_EQ(m.CanStep(g.ctx(), 7), c.pastCorner) << "north-east past the wall's corner";
        EXPECT_FALSE(m.CanStep(g.ctx(), 5)) << "never onto the player";
        // Put on (0, 2), the map's left edge, where direction 4 (west) would leave the grid.
        g.put(m, 0, 2);
        EXPECT_FALSE(m.CanStep(g.ctx(), 4)) << "never off the floor";
        g.ctx().npcs[3].reset();
    }
}

TEST(UnusualSpecies, TheSecondGuardGetsUpAgainWithTheStatisticsOfTheRiverTiger) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    setItemList(g, {});
    CCharaNpc& guard = addSpecies(g, 3, SpeciesId::Ferrin, 1, 6, 2);
    // (40, 30) lies far outside the room, so this checks sight without walls or range.
    EXPECT_TRUE(guard.CanSee(40, 30)) << "it sees everything";
    killAs(g, guard, &g.player());
    // The second variant is not removed from its slot but rises again as a new monster.
    ASSERT_EQ(g.ctx().npcs[3].get(), &guard) << "it keeps its slot";
    EXPECT_TRUE(g.logged("影の番人を倒した。\n2000の経験値を獲得。"));
    // Row 118: 水虎, 42 hit points, attack 14, defence 7, worth 30.
    EXPECT_STREQ(guard.name, "水虎");
    EXPECT_EQ(guard.hp, 42);
    EXPECT_EQ(guard.maxHp, 42);
    EXPECT_EQ(guard.attack, 14);
    EXPECT_EQ(guard.defence, 7);
    EXPECT_EQ(guard.variant, 1);
    int exp = g.player().exp;
    killAs(g, guard, &g.player());
    ASSERT_EQ(g.ctx().npcs[3].get(), &guard) << "and again";
    // The second death pays the row's worth of 30, not the guard's 2000.
    EXPECT_EQ(g.player().exp, exp + 30);
    EXPECT_TRUE(g.logged("水虎を倒した。\n30の経験値を獲得。"));

    CCharaNpc& first = addSpecies(g, 4, SpeciesId::Ferrin, 0, 8, 2);
    killAs(g, first, &g.player());
    // The first variant's slot is emptied like any other death.
    EXPECT_EQ(g.ctx().npcs[4], nullptr) << "the first variant stays dead";
}

TEST(UnusualSpecies, TheSearchlightCallsForHelpOrStrikesUnderSeal) {
    for (bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "sealed" : "free");
        FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
        // The lamp stands on (1, 2), directly south of the player moved to (1, 1).
        CCharaNpc& lamp = addSpecies(g, 3, SpeciesId::Search, 0, 1, 2);
        g.put(g.player(), 1, 1);
        lamp.facing = 4; // a quarter turn: 4 + 2 looks north, at the player
        if (sealed) lamp.SetCondition(COND_SEAL, 999);
        int hp = g.player().GetHp();
        rest(g, 1);
        // One turn turns the beam from 4 to 6.
        EXPECT_EQ(lamp.facing, 6);
        EXPECT_EQ(lamp.x, 1) << "it never moves";
        // Only the free lamp logs that it found the player.
        EXPECT_EQ(g.logged("物見灯籠はテッサに見つかった！"), !sealed);
        // The monsters it calls may strike too, but never with its name.
        if (sealed)
            EXPECT_TRUE(g.player().GetHp() < hp || g.logged("物見灯籠の攻撃は外れた。"));
        else
            EXPECT_FALSE(g.logged("物見灯籠の攻撃は外れた。"));
    }
}

// Even facings advance by two and 6 wraps to 0; the odd ones land as the table lists, so 1 gives
// 4, 3 gives 6 and 7 gives 0.
TEST(UnusualSpecies, TheSearchlightsBeamTurnsAQuarterEachPhase) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    CCharaNpc& lamp = addSpecies(g, 3, SpeciesId::Search, 0, 8, 2);
    const int from[] = {0, 1, 2, 3, 6, 7};
    const int to[] = {2, 4, 4, 6, 0, 0};
    for (int i = 0; i < 6; ++i) {
        lamp.facing = from[i];
        // actionsDone is cleared before each call so the lamp is free to act again.
        lamp.actionsDone = 0;
        EXPECT_TRUE(lamp.HostileAttack(g.ctx()));
        EXPECT_EQ(lamp.facing, to[i]) << "from " << from[i];
    }
}

TEST(UnusualSpecies, ThePossessorFleesAtHalfItsHitPointsAndPossessesAnotherMonster) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    CCharaNpc& demon = addSpecies(g, 3, SpeciesId::Toorima, 0, 8, 2);
    CCharaNpc& host = addMonster(g, 4, 0, 9, 2);
    // The host is stopped so it stays beside the possessor on (9, 2).
    host.SetCondition(COND_STOP, 99);
    demon.hp = demon.maxHp / 2; // 31 hit points: 15 is half
    rest(g, 1);
    EXPECT_EQ(g.ctx().npcs[3], nullptr) << "the possessor is gone";
    EXPECT_TRUE(g.logged("通り魔は槌の子に取り憑いた！"));
    EXPECT_TRUE(g.logged("槌の子はレベルが上がって、\n野槌になった。"));
    // The possessed host rises to the next variant.
    EXPECT_EQ(host.variant, 1);
}

TEST(UnusualSpecies, ASealedPossessorIsCalmAndTheSecondVariantSpeedsAway) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    auto& demon = static_cast<CCharaNpcToorima&>(addSpecies(g, 3, SpeciesId::Toorima, 0, 8, 2));
    CCharaNpc& host = addMonster(g, 4, 0, 9, 2);
    host.SetCondition(COND_STOP, 99);
    // Set to fleeing at 1 hit point; under seal a rest turn clears fleeing and it possesses
    // nothing.
    demon.fleeing = 1;
    demon.hp = 1;
    demon.SetCondition(COND_SEAL, 999);
    rest(g, 1);
    ASSERT_EQ(g.ctx().npcs[3].get(), &demon);
    EXPECT_EQ(demon.fleeing, 0);
    EXPECT_EQ(host.variant, 0);
    EXPECT_FALSE(g.logged("通り魔は槌の子に取り憑いた！"));

    auto& fast = static_cast<CCharaNpcToorima&>(addSpecies(g, 5, SpeciesId::Toorima, 1, 4, 3));
    fast.hp = fast.maxHp / 2;
    // Called directly: the second variant at half its hit points starts fleeing and gains
    // COND_SPEEDUP.
    fast.HostileUpkeep(g.ctx());
    EXPECT_EQ(fast.fleeing, 1);
    EXPECT_EQ(fast.condition, COND_SPEEDUP);
}

TEST(UnusualSpecies, TheMirrorCopiesThePlayer) {
    struct Case {
        int variant;
        bool ownElement;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << (c.ownElement ? " on its element" : ""));
        FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
        CDungeon& d = *g.ctx().dungeon;
        // Metal (3) is the mirror's own element, 0 another.
        d.element = c.ownElement ? 3 : 0; // the mirrors are of metal (3)
        d.season = 0;                     // and of winter: no season's healing
        CCharaPlayer& p = g.player();
        p.defence = 40;
        p.attack = 6;
        p.hp = 13;
        CCharaNpc& m = addSpecies(g, 3, SpeciesId::Mirror, c.variant, 10, 3);
        m.HostileUpkeep(g.ctx());
        // Records 135..137: attack 16, 30, 45; defence 8, 15, 20.
        const int recAttack[] = {16, 30, 45}, recDefence[] = {8, 15, 20};
        // Variants from the second copy the player's attack as 5 times 6 plus 1 = 31; the first
        // keeps its record's 16.
        int attack = c.variant >= 1 ? 5 * 6 + 1 : recAttack[c.variant];
        if (c.ownElement) {
            // On its element attack grows by a fifth, truncated: 31 gives 37 and 16 gives 19.
            EXPECT_EQ(m.attack, static_cast<int>(attack * 1.2));
            // Defence comes from the record on its element: the second variant's 15 gives 100 - 85
            // / 1.2 = 29.17, truncated to 29; elsewhere it copies the player's 40.
            EXPECT_EQ(m.defence, static_cast<int>(100 - (100 - recDefence[c.variant]) / 1.2));
        } else {
            EXPECT_EQ(m.attack, attack);
            EXPECT_EQ(m.defence, 40);
        }
        if (c.variant == 2) {
            // Only the third variant copies the player's 13 hit points.
            EXPECT_EQ(m.hp, 13);
        }
    }
}

TEST(UnusualSpecies, TheSerpentHealsByItsVariantAndMoreInItsSeason) {
    struct Case {
        int variant;
        bool ownSeason;
        int gain;
    };
    const Case cases[] = {{0, false, 0}, {0, true, 3}, {1, false, 1}, {1, true, 5}, {2, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << (c.ownSeason ? " in summer" : ""));
        FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
        // Season 1 is summer, the serpents' own; 0 is another.
        g.ctx().dungeon->season = c.ownSeason ? 1 : 0; // the serpents are of summer
        CCharaNpc& m = addSpecies(g, 3, SpeciesId::Oroti, c.variant, 10, 3);
        m.hp = 50;
        m.HostileUpkeep(g.ctx());
        // Healing by variant is 0, 1 and more; in summer 3, 5 and 7.
        EXPECT_EQ(m.hp, 50 + c.gain);
        // The hit points still to be shown move with the real ones, so no change is left pending.
        EXPECT_EQ(m.pendingHp, m.hp);
    }
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    CCharaNpc& whole = addSpecies(g, 3, SpeciesId::Oroti, 2, 10, 3);
    whole.HostileUpkeep(g.ctx());
    // Healing a serpent already at its maximum changes nothing.
    EXPECT_EQ(whole.hp, whole.maxHp) << "never above its maximum";
}

TEST(UnusualSpecies, TheLittleMonkCursesOnlyThePlayerWhoKillsIt) {
    struct Case {
        const char* what;
        bool byPlayer, sealed, cursed;
    };
    const Case cases[] = {
        {"killed by the player", true, false, true},
        {"killed by the player while sealed", true, true, false},
        {"killed by an ally", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
        // An item is put on the list, yet the monk must leave nothing.
        setItemList(g, {105});
        CCharaNpc& ally = addMonster(g, 4, 0, 7, 2, true, true, 1);
        CCharaNpc& monk = addSpecies(g, 3, SpeciesId::Kotyobo, 0, 6, 2);
        if (c.sealed) monk.SetCondition(COND_SEAL, 999);
        // The killer is either the player or the ally, so only the first case meets both
        // conditions for the curse.
        killAs(g, monk, c.byPlayer ? static_cast<CChara*>(&g.player()) : &ally);
        EXPECT_EQ(g.ctx().npcs[3], nullptr);
        EXPECT_EQ(g.logged("呪い小坊は死に際に呪いを掛けてきた！\nテッサは呪われた。"), c.cursed);
        // The curse is COND_SPEEDDOWN for 25 turns; in the other cases neither holds.
        EXPECT_EQ(g.player().condition == COND_SPEEDDOWN && g.player().conditionTurns == 25, c.cursed);
        if (c.byPlayer)
            EXPECT_TRUE(g.logged("呪い小坊を倒した。\n13の経験値を獲得。"));
        else
            EXPECT_TRUE(g.logged("呪い小坊を倒した。\n槌の子は13の経験値を獲得。"));
        EXPECT_EQ(floorItemCount(g), 0) << "it never leaves anything";
    }
}

TEST(UnusualSpecies, TheShopkeeperStandsInItsDoorwayWhileOwedAndIsHurtOnlyOnce) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    // The shop covers the whole room, so the keeper's tiles and the player lie inside it.
    ctx.dungeon->shopBox = RoomRect{0, 0, 11, 4};
    auto made = std::make_unique<CCharaNpcMarlow>(ctx, 6, 2, 0); // door (6, 2), aside at (7, 2)
    CCharaNpcMarlow& keeper = *made;
    // The keeper goes in npc slot 31.
    ctx.npcs[31] = std::move(made);
    EXPECT_EQ(keeper.x, 7);
    EXPECT_EQ(keeper.y, 2);
    g.put(keeper, 7, 2);
    // It starts facing 4, west toward the doorway on (6, 2).
    EXPECT_EQ(keeper.facing, 4);
    EXPECT_EQ(keeper.GetLevel(), 200);

    g.player().unpaidTotal = 120;
    rest(g, 1);
    // While unpaidTotal is above zero it steps into the doorway, and it steps aside again once the
    // debt is cleared.
    EXPECT_EQ(keeper.x, 6) << "into the doorway while the player owes";
    g.player().unpaidTotal = 0;
    rest(g, 1);
    EXPECT_EQ(keeper.x, 7) << "aside when nothing is owed";
    EXPECT_EQ(keeper.GetLevel(), 200);

    // One point of damage is enough: the next turn it is angered and drops to level 0.
    keeper.TakeDamage(1);
    rest(g, 1);
    EXPECT_EQ(keeper.angered, 1);
    EXPECT_EQ(keeper.GetLevel(), 0) << "an ordinary hostile monster of level 0";
    // Healing it back to full does not raise its level again.
    keeper.hp = keeper.maxHp;
    rest(g, 1);
    EXPECT_EQ(keeper.GetLevel(), 0) << "for good";
}

TEST(UnusualSpecies, TheShopkeeperTalksBusiness) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    GameContext& ctx = g.ctx();
    auto made = std::make_unique<CCharaNpcMarlow>(ctx, 3, 1, 0); // stands at (4, 1)
    CCharaNpcMarlow& keeper = *made;
    ctx.npcs[31] = std::move(made);
    // The player on (4, 2), directly south of the keeper on (4, 1), so facing 2 is south.
    g.put(g.player(), 4, 2);
    keeper.SalesTalk(ctx);
    EXPECT_TRUE(g.logged("いらっしゃい。"));
    EXPECT_EQ(keeper.facing, 2) << "it faces the player";

    // An item left in the shop is offered for 40, half its listed 80.
    g.dropItem(105, 8, 3); // a baked sweet potato, listed at 80
    keeper.SalesTalk(ctx);
    EXPECT_TRUE(g.logged("店の中に置いたアイテムを\n40円で買い取ろう。\n売ってくれるかい？"));

    // With something owed, the talk asks for the whole 250 instead.
    g.player().unpaidTotal = 250;
    keeper.SalesTalk(ctx);
    EXPECT_TRUE(g.logged("全部で250円。\n払ってくれるかい？"));
}

TEST(UnusualSpecies, TheHouseSpiritNeverStrikesAndTheJudgeWaitsForThePlayer) {
    FieldGame g(PL_TESSA, kRoom, 1, FieldGame::Pixels::Skipped);
    addSpecies(g, 3, SpeciesId::Zasiki, 0, 2, 1);
    int hp = g.player().GetHp();
    rest(g, 3);
    // Three turns beside the player on (1, 1) leave its hit points as they were, and it remains in
    // its slot.
    EXPECT_EQ(g.player().GetHp(), hp);
    EXPECT_FALSE(g.logged("座敷童の攻撃は外れた。"));
    EXPECT_NE(g.ctx().npcs[3], nullptr);

    CCharaNpc& judge = addSpecies(g, 4, SpeciesId::Justa, 0, 10, 3);
    // The goal is moved off its tile first, so a goal of its own tile shows it chose to stay.
    judge.goalX = judge.goalY = 0;
    judge.narrowSight = 1;
    judge.HostileChooseGoal(g.ctx());
    EXPECT_EQ(judge.goalX, 10) << "its own tile while it sees nobody";
    EXPECT_EQ(judge.goalY, 3);
    judge.narrowSight = 0;
    // Sight must be refreshed after narrowSight is cleared, or the choice would still use the
    // narrow view.
    judge.UpdateSight(g.ctx());
    judge.HostileChooseGoal(g.ctx());
    EXPECT_EQ(judge.goalX, g.player().x);
    EXPECT_EQ(judge.goalY, g.player().y);
}

TEST(UnusualSpecies, TheSearchlightsBeamShinesOnlyAlongTheFourAxes) {
    // Pixels are drawn here because the beam is checked on the screen.
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& lamp = addSpecies(g, 3, SpeciesId::Search, 0, 3, 1);
    lamp.SetCondition(COND_STOP, 99); // drawn still, so the frames compare
    auto pixel = [&](int facing) {
        lamp.facing = facing;
        g.frame();
        // Two tiles east of the player, the body at (336, 232); the beam east
        // reaches one tile on, between (336, 224) and (384, 200..248).
        return g.ctx().gfx->readScreen()[static_cast<std::size_t>(224 * 640 + 366)] & 0xFFFFFF;
    };
    // Facing 1 is drawn first as the unlit picture, then facing 0, east, whose beam covers the
    // pixel.
    uint32_t dark = pixel(1), lit = pixel(0);
    // Shifts of 16, 8 and 0 give the red, green and blue bytes the checks below compare.
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); };
    EXPECT_GT(channel(lit, 16), channel(dark, 16)) << "more red";
    EXPECT_GT(channel(lit, 8), channel(dark, 8)) << "more green";
    EXPECT_LE(channel(lit, 0), channel(dark, 0)) << "no more blue";
}
