// A monster's death: who gains the experience, what the log says, what it leaves
// behind, and how monsters, allies and the player climb and fall in level.
#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "world/areas.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The '@' puts the player at (1, 1); the monsters in these tests stand on the open floor of rows 1
// and 2.
const std::vector<std::string> kRoom = {
    "############",
    "#@.........#",
    "#..........#",
    "############",
};

// Kills the monster in slot 3 as the turn engine does once its blow has played.
void killAs(FieldGame& g, CCharaNpc& m, const CChara* killer) {
    // lastAttacker and hp are set as a landed blow would leave them, so OnDeath credits the kill
    // to the same actor it is passed.
    m.lastAttacker = ActorRef::to(killer);
    m.hp = 0;
    m.OnDeath(g.ctx(), ActorRef::to(killer), 1);
}

} // namespace

TEST(MonsterDeath, ThePlayersKillGivesExperienceScoreAndTheLogLines) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& m = addMonster(g, 3, 2, 5, 1); // 大野槌, worth 98
    // The score is read before the kill, so the check is the 10 the kill adds and not an absolute
    // total.
    int score = g.ctx().dungeon->score;
    killAs(g, m, &g.player());
    EXPECT_EQ(g.ctx().npcs[3], nullptr) << "the slot is emptied";
    EXPECT_EQ(g.ctx().dungeon->score, score + 10);
    EXPECT_EQ(g.player().exp, 98);
    EXPECT_TRUE(g.logged("大野槌を倒した。\n98の経験値を獲得。"));
    // The second string extends the first, so the level-up line has to join the same log entry as
    // the defeat and the 98 experience.
    EXPECT_TRUE(g.logged("大野槌を倒した。\n98の経験値を獲得。\nテッサはレベルが上がった！"));
    EXPECT_GT(g.player().level, 1);
}

TEST(MonsterDeath, AHostileKillerClimbsToItsNextVariant) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& killer = addMonster(g, 4, 0, 8, 1);
    // One hit point, so the later check shows that a climb refills hit points to the new row's
    // maximum.
    killer.hp = 1;
    // Three kills against only two possible climbs: the third kill has to leave the variant at 2.
    for (int step = 0; step < 3; ++step) {
        // Each victim reuses slot 3, which the previous OnDeath emptied.
        CCharaNpc& victim = addMonster(g, 3, 12, 5, 1);
        killAs(g, victim, &killer);
    }
    EXPECT_EQ(killer.variant, 2) << "three variants: at most two climbs";
    EXPECT_STREQ(killer.name, "大野槌");
    EXPECT_EQ(killer.hp, killer.maxHp) << "full hit points with the new row";
    EXPECT_TRUE(g.logged("槌の子はレベルが上がって、\n野槌になった。"));
    EXPECT_TRUE(g.logged("大野槌はレベルが上がって、\n大野槌になった。")) << "at the top the name shows twice";
    EXPECT_EQ(killer.pendingSound, 28);
}

TEST(MonsterDeath, AnAllysKillGivesItOneLevelAtMostAndThePlayerHalf) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& ally = addMonster(g, 0, 3, 8, 1, true, true, 1);
    CCharaNpc& victim = addMonster(g, 3, 2, 5, 1); // worth 98: far more than one level
    killAs(g, victim, &ally);
    // The 98 experience would cover more than one level, but the ally gains exactly one and keeps
    // no surplus (allyExp 0), while the player gets 98 / 2 = 49.
    EXPECT_EQ(ally.allyLevel, 2);
    EXPECT_EQ(ally.allyExp, 0);
    EXPECT_EQ(g.player().exp, 49);
    EXPECT_TRUE(g.logged("大野槌を倒した。\nケセランは98の経験値を獲得。"));
    EXPECT_TRUE(g.logged("ケセランはレベルが上がった！"));
}

TEST(MonsterDeath, AnAllyOfARowWithoutAnExperienceFactorNeverLevels) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& ally = addMonster(g, 0, 3, 8, 1, true, true, 1);
    g.ctx().monsters = MonsterTable{}; // every row zero: the need for the next level is 0
    // With every row zeroed, neither 10 nor 0 experience raises the level.
    ally.AddExperience(10);
    EXPECT_EQ(ally.allyLevel, 1);
    ally.AddExperience(0);
    EXPECT_EQ(ally.allyLevel, 1);
    // Level 99 with the real table reloaded: even a billion experience leaves the level at 99.
    ally.allyLevel = 99;
    ally.allyExp = 0;
    g.ctx().monsters.load();
    ally.AddExperience(1'000'000'000);
    EXPECT_EQ(ally.allyLevel, 99);
}

TEST(MonsterDeath, LevelsDownStopAtTheBottom) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& m = addMonster(g, 3, 1, 5, 1);
    // Variant 1 drops to 0 and takes that row's name; a second LevelDown stays at 0, as an ally at
    // level 1 stays at 1.
    m.LevelDown();
    EXPECT_EQ(m.variant, 0);
    EXPECT_STREQ(m.name, "槌の子");
    m.LevelDown();
    EXPECT_EQ(m.variant, 0);
    CCharaNpc& ally = addMonster(g, 0, 1, 6, 1, true, true, 1);
    ally.LevelDown();
    EXPECT_EQ(ally.allyLevel, 1);
}

TEST(MonsterDeath, DropsComeOneTimeInSixtyFiveOnAFreeTile) {
    FieldGame g(PL_TESSA, kRoom);
    int drops = 0;
    // At one in 65, 650 kills expect about 10 drops, and the bounds 2 and 25 leave room on both
    // sides.
    for (int i = 0; i < 650; ++i) {
        // Clearing the floor on each pass keeps an earlier drop from occupying (5, 1), so any new
        // drop shows up on that tile.
        g.ctx().items->clearFloor();
        CCharaNpc& m = addMonster(g, 3, 0, 5, 1);
        killAs(g, m, &g.player());
        drops += g.ctx().items->floorItemAt(5, 1) >= 0;
    }
    EXPECT_GT(drops, 2);
    EXPECT_LT(drops, 25);
    // Three allies that help drops make it one in seventeen.
    for (int k = 0; k < 3; ++k) addMonster(g, k, 3, 8 + k, 2, true, true).skills[SK_DROPITEM] = 1;
    CCharaNpc& m = addMonster(g, 3, 0, 5, 2);
    // The copied generator predicts the real one: when its rand(16) is not 0 no drop comes, and
    // the kill must have drawn exactly that one value.
    Random twin = g.ctx().rng;
    killAs(g, m, &g.player());
    if (twin.rand(16) != 0) {
        EXPECT_EQ(g.ctx().rng.next(), twin.next()) << "one rand(16) when no drop comes";
    }
}

TEST(MonsterDeath, ADropThatFindsNoPlaceIsLost) {
    FieldGame g(PL_TESSA, {
                              "####",
                              "#@.#",
                              "####",
                          });
    // Every tile that could hold an item already holds one.
    g.dropItem(100, 1, 1);
    // (1, 1) and (2, 1) are the room's only floor tiles, and the monster dies on (2, 1).
    g.dropItem(100, 2, 1);
    int before = 0;
    for (const FloorItem& f : g.ctx().items->floorItems) before += f.inUse;
    // 300 kills at one in 65 give several drops on average, and none of them may add a floor item.
    for (int i = 0; i < 300; ++i) {
        CCharaNpc& m = addMonster(g, 3, 0, 2, 1);
        killAs(g, m, &g.player());
    }
    int after = 0;
    for (const FloorItem& f : g.ctx().items->floorItems) after += f.inUse;
    EXPECT_EQ(after, before);
}

TEST(MonsterDeath, LosingABorrowedAllyEndsTheRun) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().dungeon.emplace<CDungeonItti>(g.ctx());
    g.ctx().dungeon->floorIndex = 1;
    CCharaNpc& ally = addMonster(g, 0, 170, 8, 1, true, true, 1);
    CCharaNpc& foe = addMonster(g, 3, 0, 9, 1);
    // The ally dies at the foe's hand, set up as killAs does it, inside the dungeon type emplaced
    // above.
    ally.lastAttacker = ActorRef::to(&foe);
    ally.hp = 0;
    ally.OnDeath(g.ctx(), ActorRef::to(&foe), 1);
    EXPECT_GT(g.player().homeCountdown, 0) << "the fall and the way home begin";
}
