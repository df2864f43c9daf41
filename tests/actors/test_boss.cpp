// The guardian of the north's summit: spells timed by the turn, a fifth of
// every condition, and none at all while it is held.
#include "actors/monsters/orla.h"
#include "actors/player.h"
#include "story/animation.h"
#include "support/field_game.h"
#include "turn/action_queue.h"
#include "turn/turn.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Walls enclose open tiles from x 1 to 8 and y 1 to 4, so the guardian at (4, 2) can have the
// player in line, on a diagonal, beside it or off every line.
const std::vector<std::string> kHall = {
    "##########", //
    "#........#", //
    "#........#", //
    "#........#", //
    "#........#", //
    "##########",
};

// Describes one row of the table. When acts is false, HostileAttack must queue nothing and return
// true. A damage of -1 leaves the hit's damage unchecked.
struct Cast {
    const char* what;
    int turn, phase;
    int px, py;        // the player's tile; the guardian stands on (4, 2)
    bool sameLight;    // the guardian's light is the floor's
    const char* spell; // the line's beginning; null: a plain strike or nothing
    bool bolt;         // an effect animation flies to the player
    bool acts;         // anything is queued at all
    int damage = -1;   // when the spell's damage is fixed
};

} // namespace

TEST(Boss, ItsSpellsFollowTheTurn) {
    // The guardian is at (4, 2). (7, 2) shares its row, (6, 4) is two steps along a diagonal, (6,
    // 3) is on no line and (5, 3) touches it. The brush rows use turns 5 and 11, six apart.
    const Cast casts[] = {
        {"fan when in line and seen", 0, 1, 7, 2, false, "旋術「白羽の舞」", true, true},
        {"fan on the diagonal too", 4, 1, 6, 4, false, "旋術「白羽の舞」", true, true},
        {"brush off the line on the sixth turn", 5, 1, 6, 3, true, "記術「押し問答の筆」", true, true, 60},
        {"brush weaker in another light", 11, 1, 6, 3, false, "記術「押し問答の筆」", true, true, 40},
        {"off the line otherwise it waits", 3, 1, 6, 3, false, nullptr, false, false},
        {"gale only from beside", 1, 1, 5, 3, false, "迅術「緑嵐の娘」", false, true},
        {"no gale from afar", 7, 1, 7, 2, false, nullptr, false, false},
        {"a later phase only strikes", 0, 2, 5, 2, false, nullptr, false, true},
        {"a later phase from afar does nothing", 0, 2, 7, 2, false, nullptr, false, false},
    };
    for (const Cast& c : casts) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh game, so the queue, the turn counters and actionsDone cannot leak
        // from one row into the next.
        FieldGame g(PL_TESSA, kHall, 3, FieldGame::Pixels::Skipped);
        GameContext& ctx = g.ctx();
        auto made = std::make_unique<CCharaNpcOrla>(ctx);
        CCharaNpcOrla& boss = *made;
        // The context owns the guardian after the move. The reference stays valid because moving a
        // unique_ptr hands over the pointer and leaves the object where it is.
        ctx.npcs[8] = std::move(made);
        g.put(boss, 4, 2);
        g.put(g.player(), c.px, c.py);
        // (light + 1) % 3 always differs from a light in 0 to 2. For example, 2 becomes 0, so that
        // row is guaranteed another light.
        boss.light = c.sameLight ? EffectiveLight(ctx) : (EffectiveLight(ctx) + 1) % 3;
        ctx.turn->turnCount = c.turn;
        ctx.turn->phase = c.phase;
        // Clearing the queue makes the size check below count only what this one call queued.
        ctx.actionQueue.clear();

        // The return value is the opposite of acting: true when the turn passes with nothing
        // queued.
        bool goesOn = boss.HostileAttack(ctx);
        EXPECT_EQ(goesOn, !c.acts);
        ASSERT_EQ(ctx.actionQueue.size(), c.acts ? 1u : 0u);
        if (!c.acts) continue;
        EXPECT_EQ(boss.actionsDone, 1);
        const QueuedAction& a = ctx.actionQueue.back();
        ASSERT_EQ(a.hits.size(), 1u);
        std::string line = a.hits[0].message;
        if (c.spell) {
            // rfind with position 0 only matches at the start, so this is a prefix test. The line
            // must begin with the name, the particle, the spell and the fixed ending.
            EXPECT_EQ(line.rfind(std::string(boss.name) + "は" + c.spell + "を使った！\n", 0), 0u) << line;
            EXPECT_EQ(a.startSound, 6);
            EXPECT_EQ(a.counter, kSpellFrames);
        } else {
            EXPECT_EQ(a.counter, kMeleeFrames) << "a plain strike";
        }
        // Only the fan and the brush fly an effect of kind 11. The gale and a plain strike carry
        // no animation.
        EXPECT_EQ(a.animation != nullptr, c.bolt);
        if (c.bolt) {
            EXPECT_EQ(a.animation->kind, 11);
        }
        // The brush does a fixed 60 in the floor's own light and 40 in any other light, whatever
        // the player's defence.
        if (c.damage >= 0) {
            EXPECT_EQ(a.hits[0].damage, c.damage);
        }
    }
}

TEST(Boss, ConditionsLastAFifthAndNoneLandsWhileItIsHeld) {
    FieldGame g(PL_TESSA, kHall, 3, FieldGame::Pixels::Skipped);
    CCharaNpcOrla boss(g.ctx());
    // A sleep of 10 turns becomes 10 / 5 = 2 turns on the guardian.
    boss.SetCondition(COND_SLEEP, 10);
    EXPECT_EQ(boss.condition, COND_SLEEP);
    EXPECT_EQ(boss.conditionTurns, 2);
    for (int held : {COND_STOP, COND_SEAL, COND_SPEEDUP, COND_SPEEDDOWN, COND_ICE}) {
        boss.condition = held;
        boss.conditionTurns = 7;
        // While the guardian holds one of these five conditions, even COND_NONE with 0 turns
        // leaves both the condition and its 7 turns untouched.
        boss.SetCondition(COND_NONE, 0); // not even a cure
        EXPECT_EQ(boss.condition, held);
        EXPECT_EQ(boss.conditionTurns, 7);
    }
}
