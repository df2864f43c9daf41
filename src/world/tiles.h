#pragma once

namespace vesk {

constexpr int kMapWidth = 52;
constexpr int kMapHeight = 40;
constexpr int kTileSize = 48;

constexpr int TILE_OUTSIDE = 0;
constexpr int TILE_WALL = 1;
constexpr int TILE_ROOM = 2;
constexpr int TILE_CORRIDOR = 3;
constexpr int TILE_STAIRS = 4;

// Steps of the eight directions, clockwise from +x.
constexpr int kDirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDirY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

} // namespace vesk
