#pragma once
#include <vector>

namespace vesk {

struct GameContext;

// A developer's way into the middle of a dungeon: a suspended run is made in
// memory (the character of PL_ code `character`, or the game's starting one
// when it is -1, raised to `level`, in the dungeon the continue file numbers
// `dungeon`, on floor `floor`, carrying besides its own an item of each row of
// `carry` while there is room) and resumed as the title resumes one, so its
// record plays back like any resumed run. False when the run could not be
// resumed or a row names no item.
bool ResumeAt(GameContext& ctx, int dungeon, int floor, int level, int character, const std::vector<int>& carry);

} // namespace vesk

namespace vesk {

// Puts an item of each row of `carry` into the player's free slots while there
// is room, as if brought from the village; false when a row names no item.
bool CarryItems(GameContext& ctx, const std::vector<int>& carry);

} // namespace vesk
