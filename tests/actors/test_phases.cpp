/*
 * Checks DoneForPhase against a table of speed, condition, turn number, phase and actions already
 * taken, reusing one player actor for every row. Each row rewrites every field the function reads,
 * with actionsPerTurn fixed at 1, so no row depends on the row before it.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "support/context.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

using namespace vesk;

// Which phases of which turns an actor acts in, by speed and condition.
TEST(Phases, SpeedDecidesThePhases) {
    test::BareContext c;
    // DoneForPhase reads turnCount and phase from the context's turn, so the bare context needs
    // one.
    c->turn = std::make_unique<CTurn>();
    CCharaPlayerSabel a;
    struct Case {
        int speed, condition, turn, phase, actionsDone;
        bool done;
    } cases[] = {
        {1, COND_NONE, 0, 1, 0, false},    {1, COND_NONE, 0, 2, 0, true},     {2, COND_NONE, 3, 2, 0, false},
        {2, COND_NONE, 3, 3, 0, true},     {1, COND_SPEEDUP, 0, 2, 0, false}, {3, COND_SPEEDDOWN, 0, 2, 0, true},
        {0, COND_NONE, 0, 1, 0, false},    {0, COND_NONE, 1, 1, 0, true},     {0, COND_NONE, 2, 2, 0, true},
        {0, COND_SPEEDUP, 2, 1, 0, false},                                // 0 doubled is still 0
        {0, COND_SPEEDUP, 3, 1, 0, true},  {3, COND_NONE, 0, 1, 1, true}, // the turn's action is used
    };
    // On a failure, the message names the row by its inputs.
    for (const Case& k : cases) {
        a.speed = k.speed;
        a.condition = k.condition;
        a.actionsDone = k.actionsDone;
        a.actionsPerTurn = 1;
        c->turn->turnCount = k.turn;
        c->turn->phase = k.phase;
        EXPECT_EQ(DoneForPhase(a, *c), k.done)
            << "speed " << k.speed << " condition " << k.condition << " turn " << k.turn << " phase " << k.phase;
    }
}
