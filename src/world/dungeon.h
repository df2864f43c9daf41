#pragma once
#include <array>
#include <cstddef>

namespace vesk {

struct GameContext;

// A room of the current floor as the map reports it (room plus its ring);
// x1 = -1 when the floor has none.
struct RoomRect {
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    bool exists() const { return x1 != -1; }
    // Strictly inside: the ring around the room does not count.
    bool holds(int x, int y) const { return exists() && x1 < x && x < x2 && y1 < y && y < y2; }
};

// A dungeon: its floors, their tile sets and the progress through them. The
// areas of the game derive from it; until they exist the game owns this base.
class CDungeon {
public:
    virtual ~CDungeon() = default;
    // Called by the player after every completed step.
    virtual void OnStep(GameContext&) {}
    // The name of the band of floors the player is on.
    virtual const char* BandName() const { return ""; }
    // Whether the stairs offer to go home from here.
    virtual bool MayReturnHome(const GameContext&) const { return false; }
    // The music of the current floor; -1 for none.
    virtual int FloorMusic() const { return -1; }

    int mapKind = 0; // of the current floor: 0 generated, 1 shuffled, 3 a fixed map
    int element = 0; // 0..4, the five phases
    int season = 0;  // 0 spring, 1 summer, 2 autumn, 3 winter
    int light = 0;   // 0 sun, 1 moon, 2 star
    RoomRect shopBox;
    RoomRect houseBox;
    int houseTheme = 0;
    int score = 0; // of the current run
    int floorIndex = 0;
    int floorNumber = 0;
};

constexpr int kFixedMapKind = 3;

// The light every rule compares with: sun while the equipment carries the
// ability that makes every floor sunlit, otherwise the floor's own.
int EffectiveLight(const GameContext& ctx);

// Room for the largest dungeon class, so the dungeon can be replaced in place.
constexpr std::size_t kDungeonStorageSize = 4096;

} // namespace vesk
