#pragma once
#include "platform/graphics.h"
#include "world/tiles.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

struct GameContext;
class CChara;

// One rectangle of the generator's partition: x1 <= x < x2, y1 <= y < y2.
struct MapArea {
    uint8_t doneY = 0; // no further split across rows
    uint8_t doneX = 0; // no further split across columns
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int room = -1; // index into rooms
};

// A room's floor covers x1..x2, y1..y2 inclusive.
struct MapRoom {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Two areas to join by a corridor: kind 0, a above b; kind 1, a left of b.
struct MapLink {
    int kind = 0;
    int a = 0, b = 0; // indices into areas
};

struct TileBox {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const TileBox&) const = default;
};

// The floor: 52 x 40 tiles of rooms, corridors and stairs, the generator that
// makes it, the queries every actor asks, and the view around the player.
class CMap {
public:
    static constexpr int kCells = 256;
    static constexpr int kTileSetCells = 15;

    CMap(GameContext& ctx, int tileSet);
    virtual ~CMap() = default;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    virtual void Generate();
    virtual void Draw(GameContext& ctx);
    virtual int TileAt(int x, int y) const;
    virtual TileBox RoomBoxAt(int x, int y) const;
    virtual void SetTiles(const uint8_t* tiles);
    virtual void SetTileAttributes(const uint8_t* attributes);

    bool CanStepFrom(int d, int x, int y) const;
    std::pair<int, int> FindStairs() const;
    bool SameRoom(const CChara& a, const CChara& b) const;
    // Appends the corridor tiles around the room holding (x, y) and returns
    // how many; -1 off room floor or when the walk round the room goes astray.
    int RoomExits(int x, int y, std::vector<std::pair<float, float>>& out) const;
    void ReplaceSky(std::string_view file);

    int tileSet() const { return tileSet_; }
    const std::vector<MapArea>& Areas() const { return areas; }
    const std::vector<MapRoom>& Rooms() const { return rooms; }
    const std::vector<MapLink>& Links() const { return links; }
    bool Explored(int x, int y) const;
    // The whole floor becomes known on the map, or forgotten.
    void SetAllExplored(bool seen);
    void SetTile(int x, int y, int kind);

protected:
    // Draws every tile of the view. Wall tops look one row further down when
    // walls are two tiles high; otherwise every wall is drawn as a top.
    void DrawTiles(GameContext& ctx, bool twoHighWalls);
    void DrawWallTop(float cx, float cy, const bool open[8]);

    GameContext& ctx_;
    std::vector<MapArea> areas;
    std::vector<MapRoom> rooms;
    std::vector<MapLink> links;
    std::array<Image, kCells> cells;
    Image sky, vision, visionWide, shadow, stairsPicture;
    int tiles[kMapWidth][kMapHeight];
    uint8_t explored[kMapWidth][kMapHeight];

private:
    void Split(int area);
    void Carve(int x1, int x2, int y1, int y2);
    void PlaceStairs();
    int tileSet_;
};

// A generated floor drawn over a full-screen sky, with no wall faces.
class CMapShuffle : public CMap {
public:
    CMapShuffle(GameContext& ctx, int tileSet) : CMap(ctx, tileSet) {}
    void Draw(GameContext& ctx) override;
    void SetTiles(const uint8_t* tiles) override;
};

} // namespace vesk
