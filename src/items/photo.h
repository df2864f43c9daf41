#pragma once

namespace vesk {

struct GameContext;

// The film: a blank one photographs the monster in front of the player and
// takes it off the floor as a photo; a photo releases that monster as an ally.

// Photographs the monster in front. The film is used up whatever comes of it.
bool TakePhoto(GameContext& ctx);
// A new photo of the species at this level (at most 127), with the monster's
// experience, held item and making counter; -1 when no instance is free.
int MakePhoto(GameContext& ctx, int level, int species, int allyExp, int heldItem, int makeCounter);
// Releases the photo's monster beside the player; false (the photo kept) when
// no ally place or no free tile is left, or the photo names no species.
bool ReleasePhoto(GameContext& ctx, int photo);

} // namespace vesk
