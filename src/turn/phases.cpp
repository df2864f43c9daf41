/*
 * Decides whether an actor has finished acting in the current phase of the turn.
 */
#include "actors/chara.h"
#include "shell/game_context.h"
#include "turn/turn.h"

namespace vesk {

bool DoneForPhase(const CChara& actor, const GameContext& ctx) {
    int s = actor.speed;
    if (actor.condition == COND_SPEEDUP) s *= 2;
    if (actor.condition == COND_SPEEDDOWN) s /= 2;
    if (actor.actionsDone >= actor.actionsPerTurn) return true;
    int p = ctx.turn ? ctx.turn->phase : 1;
    int turn = ctx.turn ? ctx.turn->turnCount : 0;
    // Speed 0 acts only in phase 1 of even turns; speed 2 acts in phases 1 and 2.
    if (s == 0) return turn % 2 != 0 || p > 1;
    return s < p;
}

} // namespace vesk
