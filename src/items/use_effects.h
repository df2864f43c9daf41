#pragma once
#include <string>

namespace vesk {

struct GameContext;
class CChara;

// The effect of one item row on use. Each answers the effect message, whose
// first line is the use line; empty when the effect writes nothing.

struct UseOutcome {
    std::string message;
    int endEffect = 0; // what the queued action does when it has played (2: back up a floor)
};

UseOutcome FoodEffect(GameContext& ctx, int def, const std::string& useLine);
UseOutcome HerbEffect(GameContext& ctx, int def, const std::string& useLine);
UseOutcome GrimoireEffect(GameContext& ctx, int def, const std::string& useLine);
// A rod's effect on the bolt's target (none: the bolt only flies); thrown rods
// act on what they hit the same way.
UseOutcome RodEffect(GameContext& ctx, int def, const std::string& useLine, CChara* target);

// Moves the actor to a random room tile nobody stands on; false when none came up.
bool WarpActor(GameContext& ctx, CChara& actor);

// The target of a bolt from the player: an ally that sends bolts back turns it on the player.
CChara* BoltTarget(GameContext& ctx);

} // namespace vesk
