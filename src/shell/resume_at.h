#pragma once

namespace vesk {

struct GameContext;

// A developer's way into the middle of a dungeon: a suspended run is made in
// memory (the starting character raised to `level`, in the dungeon the
// continue file numbers `dungeon`, on floor `floor`) and resumed as the title
// resumes one, so its record plays back like any resumed run. False when the
// run could not be resumed.
bool ResumeAt(GameContext& ctx, int dungeon, int floor, int level);

} // namespace vesk
