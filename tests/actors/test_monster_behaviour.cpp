// Hostile monsters in real headless games: they wake, come for the player, go
// round what stands in the way, wander from exit to exit and strike.
#include "actors/player.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;
using namespace vesk::test;

namespace {

// The player rests for n turns, passing the phases in which the fast still move
// and letting everything play out.
void rest(FieldGame& g, int n) {
    // Each rest presses Z and X once, then runs frames until the turn count moves on and the queue
    // is empty, stopping at 600 frames so a game that stalls ends the loop.
    for (int i = 0; i < n; ++i) {
        int turn = g.ctx().turn->turnCount;
        g.frame({Z, X});
        for (int f = 0; f < 600 && (g.ctx().turn->turnCount == turn || !g.ctx().actionQueue.empty()); ++f) g.frame();
    }
}

// True only for the eight tiles around a, never for a's own tile.
bool beside(const CChara& a, const CChara& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && (a.x != b.x || a.y != b.y);
}

} // namespace

TEST(MonsterBehaviour, AMonsterInTheRoomComesAndStrikes) {
    FieldGame g(PL_TESSA, {
                              "############",
                              "#@.........#",
                              "#..........#",
                              "############",
                          });
    // Slot 3, record 0, at (8, 1) on the player's row; eight turns of rest give it time to close
    // in.
    CCharaNpc& m = addMonster(g, 3, 0, 8, 1);
    rest(g, 8);
    EXPECT_TRUE(beside(m, g.player()));
    // Any miss or landed blow counts, whichever name the player goes by.
    EXPECT_TRUE(g.logged("槌の子の攻撃は外れた。") || g.logged("槌の子はサベルに") || g.logged("槌の子はテッサに"));
}

TEST(MonsterBehaviour, ItGoesRoundAPillarInTheWay) {
    FieldGame g(PL_TESSA, {
                              "#########",
                              "#.......#",
                              "#@.#....#",
                              "#.......#",
                              "#########",
                          });
    // The pillar at (3, 2) lies straight between the monster at (6, 2) and the player at (1, 2).
    CCharaNpc& m = addMonster(g, 3, 0, 6, 2);
    // The loop stops as soon as the monster arrives, and every turn before that checks it never
    // stood on the pillar.
    for (int i = 0; i < 8 && !beside(m, g.player()); ++i) {
        rest(g, 1);
        EXPECT_FALSE(m.x == 3 && m.y == 2) << "never inside the pillar";
    }
    EXPECT_TRUE(beside(m, g.player()));
    EXPECT_NE(m.y, 2) << "it went round above or below";
}

TEST(MonsterBehaviour, ItFollowsTheCorridorRoundTheCornerToThePlayer) {
    FieldGame g(PL_TESSA,
                {
                    "##########",
                    "#@.......#",
                    "#........#",
                    "####,#####",
                    "####,#####",
                    "####,,,,,#",
                    "##########",
                },
                7);
    CCharaNpc& m = addMonster(g, 3, 0, 8, 5);
    // Facing 4 points left, as the junction test shows: from (7, 2) that facing makes the goal x
    // 6.
    m.facing = 4;
    for (int i = 0; i < 30 && !beside(m, g.player()); ++i) rest(g, 1);
    EXPECT_TRUE(beside(m, g.player()));
}

TEST(MonsterBehaviour, AtItsGoalInARoomItHeadsForAnExitNotTheOneItCameBy) {
    FieldGame g(PL_TESSA,
                {
                    "###############",
                    "#@..####,######",
                    "#...#.....#####",
                    "#...#.....,,,,#",
                    "#...#.....#####",
                    "###############",
                },
                3);
    // The room's exits are (8, 1) above and (10, 3) to the right; the player is out of sight.
    struct Case {
        // The monster's tile and facing on entry, and the exit it must choose.
        int x, y, facing;
        int goalX, goalY;
    } cases[] = {{8, 2, 2, 10, 3}, {9, 3, 4, 8, 1}};
    for (const Case& k : cases) {
        // Ten trials per case check that the choice does not change from one monster to the next.
        for (int trial = 0; trial < 10; ++trial) {
            CCharaNpc& m = addMonster(g, 3, 0, k.x, k.y);
            m.facing = k.facing; // it has just come in through the exit behind it
            m.HostileChooseGoal(g.ctx());
            EXPECT_EQ(static_cast<int>(m.goalX), k.goalX);
            EXPECT_EQ(static_cast<int>(m.goalY), k.goalY);
        }
    }
    // Then it walks there, into the corridor above.
    CCharaNpc& m = addMonster(g, 3, 0, 9, 3);
    m.facing = 4;
    rest(g, 2);
    EXPECT_EQ(static_cast<int>(m.x), 8);
    EXPECT_EQ(static_cast<int>(m.y), 1);
}

TEST(MonsterBehaviour, AtAJunctionOfTwoItTurnsButNeverBack) {
    FieldGame g(PL_TESSA, {
                              "##########",
                              "#@.######,",
                              "#..#,,,,,#",
                              "#..#,##,##",
                              "####,##,##",
                              "##########",
                          });
    // At (7, 2) facing right into the wall: open are left (back) and down.
    CCharaNpc& m = addMonster(g, 3, 0, 7, 2);
    // Facing 0 is right, into the wall at (8, 2); behind it is left and down is open, so the goal
    // is (7, 3).
    m.facing = 0;
    m.HostileChooseGoal(g.ctx());
    EXPECT_EQ(static_cast<int>(m.goalX), 7);
    EXPECT_EQ(static_cast<int>(m.goalY), 3);
    // Facing an open way it goes straight on.
    m.goalX = m.x;
    m.goalY = m.y;
    m.facing = 4;
    m.HostileChooseGoal(g.ctx());
    EXPECT_EQ(static_cast<int>(m.goalX), 6);
}

TEST(MonsterBehaviour, ARoomWithoutExitsKeepsItWhereItIs) {
    FieldGame g(PL_TESSA, {
                              "##############",
                              "#@..###......#",
                              "#...###......#",
                              "##############",
                          });
    // The room on the right has no openings, so both the goal and the position stay at x 10.
    CCharaNpc& m = addMonster(g, 3, 0, 10, 1);
    rest(g, 5);
    EXPECT_EQ(static_cast<int>(m.goalX), 10);
    EXPECT_EQ(static_cast<int>(m.x), 10);
}

TEST(MonsterBehaviour, ADormantMonsterBesideThePlayerWakesHalfTheTimeAndLosesThePhase) {
    FieldGame g(PL_TESSA, {
                              "######",
                              "#@...#",
                              "######",
                          });
    int woke = 0;
    for (int i = 0; i < 40; ++i) {
        // Each trial adds a monster beside the player at (2, 1), made dormant for 9999 turns.
        CCharaNpc& m = addMonster(g, 3, 0, 2, 1, false);
        m.SetCondition(COND_DORMANT, 9999);
        m.sawPlayer = 1; // it saw the player before: the view rule draws nothing
        // The copy makes the single draw the upkeep should make, one of 0 or 1, where 0 means it
        // wakes.
        Random twin = g.ctx().rng;
        bool wakes = twin.rand(1) == 0;
        EXPECT_FALSE(m.HostileUpkeep(g.ctx()));
        EXPECT_EQ(m.condition, wakes ? 0 : COND_DORMANT);
        // Equal next values show the upkeep drew exactly once, the waking roll.
        EXPECT_EQ(g.ctx().rng.next(), twin.next());
        woke += wakes;
    }
    // Forty fair rolls should wake it about 20 times; the bounds leave a wide margin.
    EXPECT_GT(woke, 8);
    EXPECT_LT(woke, 32);
}

TEST(MonsterBehaviour, WhomAMonsterStrikes) {
    FieldGame g(PL_TESSA, {
                              "##########",
                              "#@.......#",
                              "#........#",
                              "##########",
                          });
    // a at (6, 1) and b at (7, 1) are neighbours, both well away from the player at (1, 1).
    CCharaNpc& a = addMonster(g, 3, 0, 6, 1);
    CCharaNpc& b = addMonster(g, 4, 0, 7, 1);
    // Not beside the player and not confused: it leaves its neighbour alone.
    EXPECT_TRUE(a.HostileAttack(g.ctx()));
    a.SetCondition(COND_CHAOS, 20);
    EXPECT_FALSE(a.HostileAttack(g.ctx()));
    // Facing 0 is toward b on its right, the one it struck while confused.
    EXPECT_EQ(a.facing, 0);
    g.settle();
    // An ally is struck, unless it goes unnoticed.
    a.SetCondition(0, 0);
    // actionsDone is reset before each call so a has a phase to spend.
    a.actionsDone = 0;
    b.isAlly = 1;
    EXPECT_FALSE(a.HostileAttack(g.ctx()));
    g.settle();
    a.actionsDone = 0;
    b.skills[SK_IGNORETARGET] = 1;
    EXPECT_TRUE(a.HostileAttack(g.ctx()));
}

TEST(MonsterBehaviour, TheFloorsAttributesStrengthenAndHealIt) {
    FieldGame g(PL_TESSA, {
                              "############",
                              "#@.........#",
                              "############",
                          });
    CCharaNpc& m = addMonster(g, 3, 2, 9, 1); // 大野槌: earth, summer
    const MonsterRecord& rec = g.ctx().monsters.record(2);
    CDungeon& d = *g.ctx().dungeon;
    // Matching both the element and the season makes attack 1.2 times the base, shrinks the gap to
    // 100 in defence by 1.2 and heals up to maxHp / 20, at most 3; a defenceBase of 40 would
    // become 100 - 60 / 1.2 = 50.
    d.element = m.element;
    d.season = m.season;
    m.hp = 10;
    m.HostileUpkeep(g.ctx());
    EXPECT_EQ(m.attack, static_cast<int>(rec.attackBase * 1.2));
    EXPECT_EQ(m.defence, static_cast<int>(100 - (100 - rec.defenceBase) / 1.2));
    EXPECT_EQ(m.hp, static_cast<int>(10 + std::min(m.maxHp / 20.0, 3.0)));
    // The values stay after the floor changes, until the record is applied again.
    d.element = (m.element + 1) % 5;
    m.HostileUpkeep(g.ctx());
    EXPECT_EQ(m.attack, static_cast<int>(rec.attackBase * 1.2));

    // The shopkeeper keeps its own waking rules but draws on the floor's attributes like any monster.
    CCharaNpc& keeper = addMonster(g, 31, 108, 5, 1);
    d.element = keeper.element;
    // The expected attack comes from record 111's base.
    keeper.HostileUpkeep(g.ctx());
    EXPECT_EQ(keeper.attack, static_cast<int>(g.ctx().monsters.record(111).attackBase * 1.2));
}

TEST(MonsterBehaviour, SpeedDecidesHowManyStepsATurnTakes) {
    const std::vector<std::string> corridor = {
        "##################################",
        "#@###############################",
        "#,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,#",
        "##################################",
    };
    // Steps taken in the given turns of rest: speed 0 takes 2 in 4, 1 takes 4 in 4, 2 takes 8 in
    // 4, and 3 takes 6 in 2.
    struct Case {
        int speed;
        int turns;
        int steps;
    } cases[] = {{0, 4, 2}, {1, 4, 4}, {2, 4, 8}, {3, 2, 6}};
    for (const Case& k : cases) {
        FieldGame g(PL_TESSA, corridor);
        // At (30, 2) facing left along the corridor, so steps are counted as 30 minus x.
        CCharaNpc& m = addMonster(g, 3, 0, 30, 2);
        m.speed = k.speed;
        m.facing = 4;
        rest(g, k.turns);
        EXPECT_EQ(30 - static_cast<int>(m.x), k.steps) << "speed " << k.speed;
    }
    // Speeding up doubles, slowing down halves.
    FieldGame g(PL_TESSA, corridor);
    CCharaNpc& m = addMonster(g, 3, 0, 30, 2);
    m.facing = 4;
    m.SetCondition(COND_SPEEDUP, 10);
    rest(g, 2);
    // Four steps in two turns.
    EXPECT_EQ(static_cast<int>(m.x), 26);
}

TEST(MonsterBehaviour, TwoMonstersStepInTheSameFrames) {
    FieldGame g(PL_TESSA, {
                              "##############",
                              "#@...........#",
                              "#............#",
                              "##############",
                          });
    // Two monsters in the same column, on the two rows of the room.
    CCharaNpc& a = addMonster(g, 3, 0, 10, 1);
    CCharaNpc& b = addMonster(g, 4, 0, 10, 2);
    // One press and one more frame: by then both must be playing a step and both stand at x 9.
    g.frame({Z, X});
    g.frame();
    EXPECT_EQ(a.animKind, 1);
    EXPECT_EQ(b.animKind, 1) << "both steps play at once";
    EXPECT_EQ(a.x, 9);
    EXPECT_EQ(b.x, 9);
}
