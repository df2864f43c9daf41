/*
 * Builds and queries the floor's tile grid. Generate either makes one big room or partitions the
 * grid by recursive Split and places a room in each area. It joins areas through the links
 * recorded at each cut plus random extra ones, carves each link as corridors, paints rooms over
 * them and adds stairs, drawing from ctx.rng in that order. Off-grid reads give TILE_OUTSIDE and
 * off-grid writes are dropped, so neighbour checks may look past edges.
 */
#include "world/map.h"

#include "actors/chara.h"
#include "items/abilities.h"
#include "shell/game_context.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

// An area is cut while it is wider or taller than this, into parts of at least kMinCut.
constexpr int kMaxUncut = 18;
constexpr int kMinCut = 9;

bool isRoomFloor(int kind) { return kind == TILE_ROOM || kind == TILE_STAIRS; }

} // namespace

CMap::CMap(GameContext& ctx, int tileSet) : ctx_(ctx), tileSet_(tileSet) {
    Graphics& gfx = *ctx.gfx;
    Image sheet = gfx.load("vesk\\_map.tga");
    // Seven sets of 3 x 5 cells side by side in each band of 240 pixels.
    int setX = (tileSet % 7) * 144, setY = (tileSet / 7) * 240;
    // Cells sit on a 48-pixel pitch, three per row: for tileSet 9 the set starts at (288, 240) and
    // cell 4 is cut from (336, 288).
    for (int k = 0; k < kTileSetCells; ++k)
        cells[k] = sheet.part(setX + 48 * (k % 3), setY + 48 * (k / 3), kTileSize, kTileSize);
    sky = gfx.load("vesk\\sky.tga");
    vision = gfx.load("vesk\\vision.tga");
    visionWide = gfx.load("vesk\\vision_sabel.tga");
    shadow = vision.part(0, 0, kTileSize, kTileSize);
    stairsPicture = gfx.load("vesk\\stairs.tga");
    // Called from the constructor, this runs CMap::Generate even when building a CMapShuffle,
    // because a virtual call during construction does not reach the derived class.
    Generate();
}

void CMap::Generate() {
    for (auto& column : tiles) std::fill(std::begin(column), std::end(column), TILE_WALL);
    std::memset(explored, 0, sizeof explored);
    areas.clear();
    rooms.clear();
    links.clear();
    Random& rng = ctx_.rng;

    // The big-room draw is taken even when the equipment forces a big room.
    bool bigRoom = rng.rand(32) == 0;
    if (AbilityCount(ctx_, DA_BIGROOM) > 0) bigRoom = true;
    if (bigRoom) {
        areas.push_back(MapArea{0, 0, 0, 0, kMapWidth, kMapHeight, 0});
        rooms.push_back(MapRoom{2, 2, 49, 37});
    } else {
        areas.push_back(MapArea{0, 0, 0, 0, kMapWidth, kMapHeight, -1});
        Split(0);

        for (MapArea& a : areas) {
            // The room keeps two tiles from the area's left and top edges and, with rand(n) at
            // most n, ends by x2 - 2 and y2 - 2; e.g. in an area 0..18 wide with w 10, rx is 2
            // plus rand(4), so the right edge rx + 10 is at most 16.
            int w = 5 + rng.rand(a.x2 - a.x1 - 9);
            int h = 5 + rng.rand(a.y2 - a.y1 - 9);
            int rx = a.x1 + 2 + rng.rand(a.x2 - a.x1 - w - 4);
            int ry = a.y1 + 2 + rng.rand(a.y2 - a.y1 - h - 4);
            a.room = static_cast<int>(rooms.size());
            rooms.push_back(MapRoom{rx, ry, rx + w, ry + h});
        }

        // Extra links: every cell on a boundary between two areas offers one
        // chance in 65 of another corridor between them.
        int owner[kMapWidth][kMapHeight];
        // owner maps each cell to its area so cells on either side of a boundary can be compared;
        // it is filled only on this branch, where the split areas cover the whole grid.
        for (int i = 0; i < static_cast<int>(areas.size()); ++i)
            for (int x = areas[i].x1; x < areas[i].x2; ++x)
                for (int y = areas[i].y1; y < areas[i].y2; ++y) owner[x][y] = i;
        for (int x = 0; x <= kMapWidth - 3; ++x) {
            for (int y = 0; y <= kMapHeight - 3; ++y) {
                if (owner[x][y] != owner[x][y + 1] && rng.rand(64) == 0)
                    links.push_back(MapLink{0, owner[x][y], owner[x][y + 1]});
                if (owner[x][y] != owner[x + 1][y] && rng.rand(64) == 0)
                    links.push_back(MapLink{1, owner[x][y], owner[x + 1][y]});
            }
        }
    }

    for (const MapLink& link : links) {
        const MapArea& a = areas[link.a];
        const MapArea& b = areas[link.b];
        const MapRoom& ra = rooms[a.room];
        const MapRoom& rb = rooms[b.room];
        // Kind 1 runs down the boundary column a.x2, which equals b.x1, between rows ya and yb,
        // then joins each room's near side to that column along its own row.
        if (link.kind == 1) {
            int ya = ra.y1 + 1 + rng.rand(ra.y2 - ra.y1 - 1);
            int yb = rb.y1 + 1 + rng.rand(rb.y2 - rb.y1 - 1);
            // A corridor beside another one is dropped.
            if (TileAt(a.x2, ya - 1) == TILE_CORRIDOR || TileAt(a.x2, ya + 1) == TILE_CORRIDOR ||
                TileAt(b.x1, yb - 1) == TILE_CORRIDOR || TileAt(b.x1, yb + 1) == TILE_CORRIDOR)
                continue;
            Carve(b.x1, a.x2, ya, yb);
            Carve(a.x2, ra.x2, ya, ya);
            Carve(b.x1, rb.x1, yb, yb);
        } else {
            int xa = ra.x1 + 1 + rng.rand(ra.x2 - ra.x1 - 1);
            int xb = rb.x1 + 1 + rng.rand(rb.x2 - rb.x1 - 1);
            if (TileAt(xa - 1, a.y2) == TILE_CORRIDOR || TileAt(xa + 1, a.y2) == TILE_CORRIDOR ||
                TileAt(xb - 1, b.y1) == TILE_CORRIDOR || TileAt(xb + 1, b.y1) == TILE_CORRIDOR)
                continue;
            Carve(xb, xa, a.y2, b.y1);
            Carve(xa, xa, ra.y2, a.y2);
            Carve(xb, xb, rb.y1, b.y1);
        }
    }

    // Rooms are painted after the corridors so corridor ends on a room's edge turn back into room
    // floor; RoomExits then finds corridors only outside the room.
    for (const MapRoom& r : rooms)
        for (int x = r.x1; x <= r.x2; ++x)
            for (int y = r.y1; y <= r.y2; ++y) SetTile(x, y, TILE_ROOM);

    PlaceStairs();
    if (AbilityCount(ctx_, DA_PLUSSTAIR) > 0) PlaceStairs();
}

void CMap::Split(int area) {
    Random& rng = ctx_.rng;
    for (;;) {
        {
            MapArea& a = areas[area];
            // Splitting stops once the area is at most kMaxUncut columns wide; rows are cut first,
            // then columns.
            if (a.y2 - a.y1 <= kMaxUncut) a.doneY = 1;
            if (a.x2 - a.x1 <= kMaxUncut) a.doneX = 1;
            if (a.doneX) return;
        }
        // Only indices are held across push_back, which may reallocate areas; a and b are taken
        // after it and not used after the recursive Split.
        int other = static_cast<int>(areas.size());
        areas.push_back(MapArea{0, 0, areas[area].x1, areas[area].y1, areas[area].x2, areas[area].y2, -1});
        MapArea& a = areas[area];
        MapArea& b = areas[other];
        if (!a.doneY) {
            // In an area 40 rows tall at y1 0, the cut is 9 plus rand(21), so the upper part keeps
            // at least kMinCut rows.
            int cut = a.y1 + kMinCut + rng.rand(a.y2 - a.y1 - 2 * kMinCut - 1);
            a.y2 = cut;
            b.y1 = cut;
            a.doneY = 1;
            links.push_back(MapLink{0, area, other});
        } else {
            int cut = a.x1 + kMinCut + rng.rand(a.x2 - a.x1 - 2 * kMinCut - 1);
            a.x2 = cut;
            b.x1 = cut;
            a.doneX = 1;
            links.push_back(MapLink{1, area, other});
        }
        Split(area);
        area = other;
    }
}

void CMap::Carve(int x1, int x2, int y1, int y2) {
    // An L joining (x1, y2) and (x2, y1); every caller passes a straight line.
    bool cornerAtX2Y2 = (x2 <= x1 && y1 < y2) || (x2 > x1 && y1 > y2);
    int rowY = cornerAtX2Y2 ? y2 : y1;
    int columnX = cornerAtX2Y2 ? x2 : x1;
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) SetTile(x, rowY, TILE_CORRIDOR);
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) SetTile(columnX, y, TILE_CORRIDOR);
}

void CMap::PlaceStairs() {
    // A draw of 52 or 40 lands off the grid and is simply drawn again.
    for (;;) {
        int x = ctx_.rng.rand(kMapWidth);
        int y = ctx_.rng.rand(kMapHeight);
        if (TileAt(x, y) == TILE_ROOM) {
            SetTile(x, y, TILE_STAIRS);
            return;
        }
    }
}

void CMap::SetTile(int x, int y, int kind) {
    if (x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight) tiles[x][y] = kind;
}

int CMap::TileAt(int x, int y) const {
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return TILE_OUTSIDE;
    return tiles[x][y];
}

void CMap::SetAllExplored(bool seen) {
    for (auto& column : explored)
        for (auto& tile : column) tile = seen ? 1 : 0;
}

bool CMap::Explored(int x, int y) const {
    return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight && explored[x][y] != 0;
}

TileBox CMap::RoomBoxAt(int x, int y) const {
    for (const MapRoom& r : rooms)
        if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return TileBox{r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1};
    return TileBox{};
}

void CMap::SetTiles(const uint8_t*) {}

void CMap::SetTileAttributes(const uint8_t*) {}

bool CMap::CanStepFrom(int d, int x, int y) const {
    // Directions wrap modulo 8; a diagonal step also needs both orthogonal neighbours free of
    // wall, so corners cannot be cut.
    d &= 7;
    int dx = kDirX[d], dy = kDirY[d];
    if (TileAt(x + dx, y + dy) == TILE_WALL) return false;
    if (dx != 0 && dy != 0) return TileAt(x + dx, y) != TILE_WALL && TileAt(x, y + dy) != TILE_WALL;
    return true;
}

std::pair<int, int> CMap::FindStairs() const {
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y)
            if (tiles[x][y] == TILE_STAIRS) return {x, y};
    return {-1, -1};
}

bool CMap::SameRoom(const CChara& a, const CChara& b) const {
    return RoomBoxAt(static_cast<int>(a.x), static_cast<int>(a.y)) ==
           RoomBoxAt(static_cast<int>(b.x), static_cast<int>(b.y));
}

int CMap::RoomExits(int x, int y, std::vector<std::pair<float, float>>& out) const {
    if (!isRoomFloor(TileAt(x, y))) return -1;
    enum Walk { Up, Right, Down, Left };
    // Neighbours tested for each entered tile, by the way it was entered.
    static constexpr int kLooks[4][3][2] = {
        {{1, 0}, {-1, 0}, {0, -1}}, // up: right, left, above
        {{1, 0}, {0, 1}, {0, -1}},  // right: right, below, above
        {{1, 0}, {0, 1}, {-1, 0}},  // down: right, below, left
        {{0, 1}, {-1, 0}, {0, -1}}, // left: below, left, above
    };
    static constexpr int kStep[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int count = 0;
    int cx = x, cy = y;
    // Each entered tile looks at three neighbours chosen by the direction of travel, and each
    // corridor found there is appended and counted.
    auto enter = [&](Walk walk) {
        cx += kStep[walk][0];
        cy += kStep[walk][1];
        for (const auto& look : kLooks[walk]) {
            int nx = cx + look[0], ny = cy + look[1];
            if (TileAt(nx, ny) == TILE_CORRIDOR) {
                out.emplace_back(static_cast<float>(nx), static_cast<float>(ny));
                ++count;
            }
        }
    };
    auto walkWhileRoom = [&](Walk walk) {
        while (isRoomFloor(TileAt(cx + kStep[walk][0], cy + kStep[walk][1]))) enter(walk);
    };
    // The walk climbs to the top row, follows the edge clockwise round the rectangle back to the
    // top-left corner, then steps right to the start's column.
    walkWhileRoom(Up);
    walkWhileRoom(Right);
    walkWhileRoom(Down);
    walkWhileRoom(Left);
    walkWhileRoom(Up);
    while (cx != x) {
        // If the room is not a rectangle the walk can end right of x; stepping right then reaches
        // the map's edge and -1 is returned instead of looping on.
        if (cx + 1 > kMapWidth - 2) return -1;
        enter(Right);
    }
    return count;
}

void CMap::ReplaceSky(std::string_view file) { sky = ctx_.gfx->load(file); }

void CMapShuffle::SetTiles(const uint8_t* source) {
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y) tiles[x][y] = source[x * kMapHeight + y];
    // The generated rooms are replaced by one room spanning 1..20 both ways, so RoomBoxAt gives
    // every tile inside it the same box.
    rooms.assign(1, MapRoom{1, 1, 20, 20});
}

} // namespace vesk
