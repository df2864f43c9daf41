#include "actors/chara.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "world/map.h"

#include <algorithm>

namespace vesk {

namespace {

// The view is 10 x 10 tiles with one more drawn on each side, and a second on
// the right and at the foot: while the view scrolls up or left by up to a
// tile, that row and column come into sight.
constexpr int kViewTiles = 10;
constexpr int kHalf = kTileSize / 2;

bool isFloor(int kind) { return kind == TILE_ROOM || kind == TILE_CORRIDOR || kind == TILE_STAIRS; }
bool isRoomFloor(int kind) { return kind == TILE_ROOM || kind == TILE_STAIRS; }

// The cell whose same quarter a wall-top quarter copies: both sides open,
// only the first, only the second, only the diagonal, nothing.
int quarterCell(bool first, bool second, bool diagonal, int onlyFirst, int onlySecond) {
    if (first && second) return 3;
    if (first) return onlyFirst;
    if (second) return onlySecond;
    return diagonal ? 5 : 10;
}

// Every tile the player sees now stays explored. The player sees its room's
// box or, with narrow sight, at most three tiles around: only those tiles are
// asked, not the whole floor, every frame.
void markExplored(uint8_t (&explored)[kMapWidth][kMapHeight], const CChara& player) {
    constexpr int kNarrowReach = 3;
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    int left = std::max(0, std::min(px - kNarrowReach, player.sightLeft));
    int right = std::min(kMapWidth - 1, std::max(px + kNarrowReach, player.sightRight));
    int top = std::max(0, std::min(py - kNarrowReach, player.sightTop));
    int bottom = std::min(kMapHeight - 1, std::max(py + kNarrowReach, player.sightBottom));
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (player.CanSee(x, y)) explored[x][y] = 1;
}

} // namespace

void CMap::DrawWallTop(float cx, float cy, const bool n[8]) {
    Graphics& gfx = *ctx_.gfx;
    struct Quarter {
        int cell, sx, sy;
    };
    const Quarter quarters[4] = {
        {quarterCell(n[0], n[2], n[1], 11, 13), kHalf, kHalf}, // bottom-right
        {quarterCell(n[2], n[4], n[3], 13, 9), 0, kHalf},      // bottom-left
        {quarterCell(n[4], n[6], n[5], 9, 7), 0, 0},           // top-left
        {quarterCell(n[6], n[0], n[7], 7, 11), kHalf, 0},      // top-right
    };
    int left = static_cast<int>(cx) - kHalf, top = static_cast<int>(cy) - kHalf;
    for (const Quarter& q : quarters)
        gfx.drawPart(cells[q.cell], left + q.sx, top + q.sy, q.sx, q.sy, kHalf, kHalf, true);
}

void CMap::DrawTiles(GameContext& ctx, bool twoHighWalls) {
    Graphics& gfx = *ctx.gfx;
    const CChara& player = *ctx.player;
    if (!gfx.paints()) {
        markExplored(explored, player);
        return;
    }
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    const ScreenShift shift = WalkScroll(player);
    bool roomShadow = player.condition != 7 && isRoomFloor(TileAt(px, py));

    for (int i = -1; i <= kViewTiles + 1; ++i) {
        for (int j = -1; j <= kViewTiles + 1; ++j) {
            int tx = px + i - 5, ty = py + j - 5;
            float cx = static_cast<float>(kTileSize * i) + shift.x;
            float cy = static_cast<float>(kTileSize * j) + shift.y;
            int kind = TileAt(tx, ty);
            if (isFloor(kind)) {
                gfx.drawRotated(cells[2], cx, cy, 1.0, 0.0, true);
                if (kind == TILE_STAIRS) gfx.drawRotated(stairsPicture, cx, cy, 1.0, 0.0, true);
            } else if (twoHighWalls && isFloor(TileAt(tx, ty + 1))) {
                gfx.drawRotated(cells[1], cx, cy, 1.0, 0.0, true);
                int above = TileAt(tx, ty - 1);
                if (above == TILE_ROOM || above == TILE_CORRIDOR) gfx.drawRotated(cells[0], cx, cy, 1.0, 0.0, true);
            } else if (kind == TILE_WALL || kind == TILE_OUTSIDE) {
                bool open[8];
                for (int d = 0; d < 8; ++d) open[d] = isFloor(TileAt(tx + kDirX[d], ty + kDirY[d]));
                if (twoHighWalls) {
                    // The wall is two tiles high: its lower half looks one row further down.
                    open[0] = open[0] || isFloor(TileAt(tx + 1, ty + 1));
                    open[1] = open[1] || isFloor(TileAt(tx + 1, ty + 2));
                    open[2] = open[2] || isFloor(TileAt(tx, ty + 2));
                    open[3] = open[3] || isFloor(TileAt(tx - 1, ty + 2));
                    open[4] = open[4] || isFloor(TileAt(tx - 1, ty + 1));
                }
                DrawWallTop(cx, cy, open);
            }
            if (roomShadow && !player.CanSee(tx, ty)) gfx.drawRotated(shadow, cx, cy, 1.0, 0.0, true);
        }
    }

    if (!isRoomFloor(TileAt(px, py)) || player.condition == 7) {
        gfx.draw(player.plCode == PL_SABEL ? visionWide : vision, 0, 0, true);
        // The picture's corner holds the half-dark cell the room shade is cut from; out
        // here that corner lies deep in the dark.
        gfx.box(0, 0, kTileSize, kTileSize, rgb(0, 0, 0), true);
    }
    markExplored(explored, player);
}

void CMap::Draw(GameContext& ctx) { DrawTiles(ctx, true); }

void CMapShuffle::Draw(GameContext& ctx) {
    ctx.gfx->draw(sky, 0, 0, false);
    DrawTiles(ctx, false);
}

} // namespace vesk
