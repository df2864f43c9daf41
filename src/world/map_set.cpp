#include "world/map_set.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "platform/files.h"
#include "shell/game_context.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vesk {

namespace {
constexpr int kSheetNameAt = 16, kPassabilityAt = 32, kPicturesAt = 288;
constexpr int kCellSize = 48, kSheetAcross = 16;
constexpr int kGateCells = 12, kGateAcross = 4;
// Six tiles left of and above the player, six right and below: the last row
// and column come into sight while the view scrolls up or left.
constexpr int kViewTiles = 13, kViewHalf = 6;
constexpr float kViewCentre = 240;
} // namespace

CMapSet::CMapSet(GameContext& ctx) : CMap(ctx, 0) {
    // The whole grid is one room in the player's sight: all of it is known, so
    // what lies on it shows, on the floor and on the map.
    SetAllExplored(true);
    if (!ctx.gfx) return;
    std::vector<Image> gate = ctx.gfx->loadSheet("vesk\\map_gate.tga", kGateCells, kGateAcross, kCellSize, kCellSize);
    std::copy(gate.begin(), gate.end(), cells.begin());
}

void CMapSet::LoadFixedMap(std::string_view file) {
    // Longer files are cut, shorter ones padded with zeros.
    std::array<uint8_t, kFileLimit> bytes{};
    if (auto data = files::readAll(file, bytes.size()))
        std::copy_n(data->begin(), std::min<std::size_t>(data->size(), bytes.size()), bytes.begin());

    char name[kSheetNameBytes + 1] = {};
    std::memcpy(name, bytes.data() + kSheetNameAt, kSheetNameBytes);
    for (Image& cell : cells) cell.reset();
    if (ctx_.gfx && name[0]) {
        std::vector<Image> sheet =
            ctx_.gfx->loadSheet(std::string("vesk\\") + name, kCells, kSheetAcross, kCellSize, kCellSize);
        std::copy_n(sheet.begin(), std::min<std::size_t>(sheet.size(), cells.size()), cells.begin());
    }

    std::array<uint8_t, kMapWidth * kMapHeight> columns{};
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x) columns[x * kMapHeight + y] = bytes[kPicturesAt + kMapWidth * y + x];
    SetTiles(columns.data());

    std::array<uint8_t, kCells> walls{};
    for (int k = 0; k < kCells; ++k) walls[k] = bytes[kPassabilityAt + k] != 0;
    SetTileAttributes(walls.data());
}

int CMapSet::PictureAt(int x, int y) const {
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return 0;
    return tileBytes[x * kMapHeight + y];
}

int CMapSet::TileAt(int x, int y) const {
    if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return TILE_WALL;
    return passability[PictureAt(x, y)] != 0 ? TILE_WALL : TILE_ROOM;
}

TileBox CMapSet::RoomBoxAt(int, int) const { return {0, 0, kMapWidth, kMapHeight}; }

void CMapSet::SetTiles(const uint8_t* bytes) { std::copy_n(bytes, tileBytes.size(), tileBytes.begin()); }

void CMapSet::SetTileAttributes(const uint8_t* bytes) { std::copy_n(bytes, passability.size(), passability.begin()); }

void CMapSet::Draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.draw(sky, 0, 0, false);
    const CChara& player = *ctx.player;
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    ScreenShift shift = WalkScroll(player);
    for (int tx = px - kViewHalf; tx < px - kViewHalf + kViewTiles; ++tx)
        for (int ty = py - kViewHalf; ty < py - kViewHalf + kViewTiles; ++ty) {
            const Image& picture = cells[PictureAt(tx, ty)];
            float cx = kViewCentre + kCellSize * (tx - px) + shift.x;
            float cy = kViewCentre + kCellSize * (ty - py) + shift.y;
            gfx.drawRotated(picture, cx, cy, 1.0, 0.0, false);
        }
}

} // namespace vesk
