#pragma once

namespace vesk {

struct GameContext;
class CChara;

// The turn engine: who acts in which phase of a turn, and the playback of
// the actions they queue. For now it keeps the turn and phase counters that
// the actors' rules read; the playback comes with the engine itself.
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

} // namespace vesk
