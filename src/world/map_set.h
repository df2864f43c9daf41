#pragma once
#include "world/map.h"

#include <array>
#include <string_view>

namespace vesk {

// A floor drawn by hand: the hub areas and the last floor of the north.
// Every tile is passable floor or wall by its picture, and the whole grid is
// one room. The tiles come from a fixed map file.
class CMapSet : public CMap {
public:
    static constexpr int kFileBytes = 2368;
    static constexpr int kFileLimit = 4096; // bytes of a file that are read
    static constexpr int kSheetNameBytes = 16;

    explicit CMapSet(GameContext& ctx);

    void Generate() override {}
    void Draw(GameContext& ctx) override;
    int TileAt(int x, int y) const override;
    TileBox RoomBoxAt(int x, int y) const override;
    void SetTiles(const uint8_t* bytes) override;
    void SetTileAttributes(const uint8_t* bytes) override;

    // Reads the map file (a game path): its tile sheet, its pictures and their
    // passability. A missing or short file reads as zeros: picture 0 on every
    // tile, all of it floor.
    void LoadFixedMap(std::string_view file);

    int PictureAt(int x, int y) const;

private:
    std::array<uint8_t, kMapWidth * kMapHeight> tileBytes{}; // column by column: x * 40 + y
    std::array<uint8_t, kCells> passability{};
};

} // namespace vesk
