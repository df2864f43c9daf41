#pragma once

namespace vesk {

struct GameContext;
class CCharaNpc;

// The goal of a monster that is not after anyone: unset, its own tile; reached,
// a random exit of its room (not the one it came in by) or the way on along its
// corridor. A goal not yet reached stays. Exits are taken from the stairs tile
// too unless `fromStairs` is false.
void WanderGoal(CCharaNpc& monster, GameContext& ctx, bool fromStairs = true);

} // namespace vesk
