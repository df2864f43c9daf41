#pragma once
#include "actors/companion_record.h"
#include "platform/graphics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

struct GameContext;
class CChara;

// A room of the current floor as the map reports it (room plus its ring);
// x1 = -1 when the floor has none.
struct RoomRect {
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    bool exists() const { return x1 != -1; }
    // Strictly inside: the ring around the room does not count.
    bool holds(int x, int y) const { return exists() && x1 < x && x < x2 && y1 < y && y < y2; }
};

constexpr int kMapKindGenerated = 0, kMapKindShuffled = 1, kFixedMapKind = 3;

// One floor of an area: its map, music, what lives and lies on it.
struct FloorDef {
    char bandName[36] = {};
    int mapKind = kMapKindGenerated;
    int8_t tileSet = 0;
    int music = -1;
    char mapFile[36] = {};
    uint8_t shopTries = 0;
    uint8_t houseChance = 0;
    uint8_t themeChance = 0;
    float startX = 0, startY = 0;
    uint8_t monsterMax = 0, monsterMin = 0;
    uint8_t itemMax = 0, itemMin = 0;
    uint8_t trapMax = 0, trapMin = 0;
    std::vector<int> spawnList; // an id listed twice comes twice as often
    int boss = -1;
    std::vector<int> itemList; // entries weight the draw; -1 places nothing
};

// An area: its floors and the progress of the current run through them. The
// dungeons proper, the endless dungeon and the hubs derive from it.
class CDungeon {
public:
    static constexpr int kFloors = 100;
    static constexpr int kEndless = 100;
    static constexpr int kFloorChangeFrames = 128;
    static constexpr int kSetUpAt = 96;
    static constexpr int kBossBannerFrames = 192;

    // Loads the banner pictures (with graphics) and starts every floor empty.
    explicit CDungeon(GameContext& ctx);
    virtual ~CDungeon() = default;
    CDungeon(const CDungeon&) = delete;
    CDungeon& operator=(const CDungeon&) = delete;

    // Called by the player after every completed step: hub exits and tutorial scripts.
    virtual void OnStep(GameContext&) {}
    // Called when the floor index reaches the floor count.
    virtual void OnLastFloor(GameContext&) {}
    // The ranking table and replay header of the nine ranked dungeons; -1 for the rest.
    virtual int DungeonId() const { return -1; }
    // Whether the stairs offer to go home from here.
    virtual bool MayReturnHome(const GameContext&) const { return false; }
    // The internet ranking's dungeons score a run their own way.
    enum class RankingClass { Ordinary, Ir1, Ir2, Ir3, IrFinal };
    virtual RankingClass Ranking() const { return RankingClass::Ordinary; }

    void BeginRun(GameContext& ctx);
    void SetUpFloor(GameContext& ctx);
    void AdvanceFloor(GameContext& ctx);
    void FloorChangeStep(GameContext& ctx);
    void DrawOverlay(GameContext& ctx);
    void ClearFloor(GameContext& ctx);
    void ReturnHome(GameContext& ctx);
    bool InShop(int x, int y) const { return shopBox.holds(x, y); }

    // Monsters and items for the current floor.
    // The monster of a spawn id, or null; an ally is the same species and variant on the player's side.
    virtual std::unique_ptr<CChara> CreateMonster(GameContext& ctx, int id);
    std::unique_ptr<CChara> CreateAlly(GameContext& ctx, int id, int level, int allyExp);
    std::unique_ptr<CChara> RandomFloorMonster(GameContext& ctx);
    int RandomItemOfKind(GameContext& ctx, int kind);

    const FloorDef& CurrentFloor() const { return floors[static_cast<std::size_t>(floorIndex)]; }
    const char* BandName() const { return CurrentFloor().bandName; }
    int FloorMusic() const { return CurrentFloor().music; }
    int MapKind() const { return CurrentFloor().mapKind; }
    // Whether the game logic waits for a change of floor or a banner.
    bool Changing() const { return floorChangeCountdown > 0 || bannerCountdown > 0; }

    int floorChangeCountdown = 0;
    int element = 0; // 0..4, the five phases
    int season = 0;  // 0 spring, 1 summer, 2 autumn, 3 winter
    int light = 0;   // 0 sun, 1 moon, 2 star
    RoomRect shopBox;
    RoomRect houseBox;
    int houseTheme = 0;
    int score = 0; // of the current run
    std::array<CompanionRecord, 3> companions{};
    Image barPicture, foundPicture, verbPicture;
    std::vector<Image> namePictures;
    int bannerCountdown = 0;
    int floorIndex = 0;
    int floorNumber = 0;
    std::array<FloorDef, kFloors> floors{};
    uint8_t herbsKnown = 0, scrollsKnown = 0, rodsKnown = 0;
    int8_t floorCount = 1;
    char dungeonName[36] = {};

    // Where and how the player arrives on the fixed map when an exit asks for
    // more than the map's start tile; used by the next set-up of a fixed map.
    struct Arrival {
        int x = -1, y = -1; // -1: the start tile
        int facing = -1;    // -1: the area's own
    } arrival;

protected:
    // The area-specific parts of a floor's set-up: who lives on a fixed map,
    // the backdrop of a generated one (null: the map's own), items laid besides the usual.
    virtual void PlaceResidents(GameContext&) {}
    virtual const char* Backdrop() const { return nullptr; }
    virtual void ExtraFloorItems(GameContext&) {}
    // Allies lent on the first floor of the dungeon that starts without any.
    virtual void PlaceFirstFloorAllies(GameContext&) {}
    // The weather over the current floor, after it has been cleared.
    virtual void FloorWeather(GameContext&) {}
    // Fills the three companion records from the allies standing on the floor.
    void RecordCompanions(GameContext& ctx, std::array<CompanionRecord, 3>& records);
};

// The light every rule compares with: sun while the equipment carries the
// ability that makes every floor sunlit, otherwise the floor's own.
int EffectiveLight(const GameContext& ctx);
// How many of the actor's element, season and light equal the floor's (the light as above).
int AttributesMatching(const GameContext& ctx, const CChara& actor);

} // namespace vesk
