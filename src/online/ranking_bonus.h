#pragma once

namespace vesk {

struct GameContext;

// The score a run gets for coming home safe: the ordinary bonus, or the
// ranking dungeon's own in its place (the time score asks the ranking host).
void AddReturnHomeBonus(GameContext& ctx);
// What a fall still adds to the run's score, by the dungeon.
void AddFallScore(GameContext& ctx);
// What a revival takes off the run's score.
int RevivalCost(const GameContext& ctx);
// The time score from the run's starting time B and the time T it came home,
// both the ranking host's seconds; never below 0.
int TimeScore(long long startTime, long long homeTime);

} // namespace vesk
