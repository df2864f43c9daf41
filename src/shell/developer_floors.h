#pragma once

namespace vesk {

struct GameContext;

constexpr int kTileSets = 27;

// Developer keys for looking at the tile sets: a new floor in the same tile
// set, or in the next one, in place of the current one. Each set is drawn the
// way the dungeons draw it (with wall faces, or over the sky).
void makeDeveloperFloor(GameContext& ctx, int tileSet);
bool tileSetHasWallFaces(int tileSet);

} // namespace vesk
