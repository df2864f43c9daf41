#pragma once

namespace vesk {

struct GameContext;
class CChara;

// The turn engine: who acts in which phase of a turn, the playback of the
// actions they queue, and the end of each turn.
class CTurn {
public:
    virtual ~CTurn() = default;

    int turnCount = 0; // turns completed on the current floor
    int phase = 1;     // 1, 2, 3, ... within the current turn
    unsigned char stopAfterAction = 0;
};

// Whether the actor may not act again in the current phase: it has used its
// actions for the turn, or its speed gives it no more phases (speed 0 acts
// in phase 1 of every second turn only).
bool DoneForPhase(const CChara& actor, const GameContext& ctx);

// After every action or pass of the player: the monsters act in this phase,
// and when nobody may act again the turn ends with everyone's upkeep.
void AdvancePhase(GameContext& ctx, CTurn& turn);

// Plays the queued actions, once a frame while the queue is not empty.
void PlayQueue(CTurn& turn, GameContext& ctx);

// Runs the numbered effect of an action's start or end; false when the actor
// was removed or the floor changed.
bool RunEffect(CTurn& turn, CChara* actor, GameContext& ctx, int code, CChara* target);

} // namespace vesk
