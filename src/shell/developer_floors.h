#pragma once

namespace vesk {

struct GameContext;

constexpr int kTileSets = 27;

// Developer keys while the game has no dungeons of its own yet: a new floor
// in the same tile set, or in the next one. Each set is drawn the way the
// dungeons draw it (with wall faces, or over the sky).
void makeDeveloperFloor(GameContext& ctx, int tileSet);
bool tileSetHasWallFaces(int tileSet);
// The way down: a fresh floor of the same tile set, one deeper.
void AdvanceToNextFloor(GameContext& ctx);

} // namespace vesk
