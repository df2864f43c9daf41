#pragma once
#include "world/dungeon.h"

namespace vesk {

// The areas of the game: six dungeons proper, three dungeons of drawn floors,
// and the three hubs (house, village, storage room).

class CDungeonHajimari : public CDungeon {
public:
    explicit CDungeonHajimari(GameContext& ctx);
    void OnStep(GameContext& ctx) override;
    void OnLastFloor(GameContext& ctx) override;
    int DungeonId() const override { return 0; }

protected:
    void ExtraFloorItems(GameContext& ctx) override;
};

// A dungeon whose last floor is cleared once for its story flag.
class CDungeonProper : public CDungeon {
public:
    CDungeonProper(GameContext& ctx, int id, int clearFlag) : CDungeon(ctx), id_(id), clearFlag_(clearFlag) {}
    void OnLastFloor(GameContext& ctx) override;
    int DungeonId() const override { return id_; }

private:
    int id_;
    int clearFlag_;
};

class CDungeonEast : public CDungeonProper {
public:
    explicit CDungeonEast(GameContext& ctx);
};
class CDungeonSouth : public CDungeonProper {
public:
    explicit CDungeonSouth(GameContext& ctx);

protected:
    const char* Backdrop() const override { return "vesk\\space.tga"; }
};
class CDungeonSouthWest : public CDungeonProper {
public:
    explicit CDungeonSouthWest(GameContext& ctx);
};
class CDungeonWest : public CDungeonProper {
public:
    explicit CDungeonWest(GameContext& ctx);

protected:
    void FloorWeather(GameContext& ctx) override;
};
class CDungeonNorth : public CDungeon {
public:
    explicit CDungeonNorth(GameContext& ctx);
    void OnLastFloor(GameContext& ctx) override;
    int DungeonId() const override { return 5; }

protected:
    const char* Backdrop() const override { return "vesk\\sky2.tga"; }
    void PlaceResidents(GameContext& ctx) override;
    void FloorWeather(GameContext& ctx) override;
};
class CDungeonItti : public CDungeonProper {
public:
    explicit CDungeonItti(GameContext& ctx);

protected:
    void PlaceFirstFloorAllies(GameContext& ctx) override;
};
class CDungeonSiren : public CDungeonProper {
public:
    explicit CDungeonSiren(GameContext& ctx);
};
class CDungeonMotto : public CDungeonProper {
public:
    explicit CDungeonMotto(GameContext& ctx);
    bool MayReturnHome(const GameContext&) const override { return floorIndex >= 99; }
};

// A hub: floor 0 is passed through, floor 1 is the fixed map.
class CDungeonHub : public CDungeon {
public:
    CDungeonHub(GameContext& ctx, const char* name, const char* mapFile, int startX, int startY);
};
class CDungeonSabel : public CDungeonHub {
public:
    explicit CDungeonSabel(GameContext& ctx);
    void OnStep(GameContext& ctx) override;

protected:
    void PlaceResidents(GameContext& ctx) override;
};
class CDungeonTsuga : public CDungeonHub {
public:
    explicit CDungeonTsuga(GameContext& ctx);
    void OnStep(GameContext& ctx) override;

protected:
    void PlaceResidents(GameContext& ctx) override;
};
class CDungeonStrage : public CDungeonHub {
public:
    explicit CDungeonStrage(GameContext& ctx);
    void OnStep(GameContext& ctx) override;
};

// Enters an area: the old dungeon goes, the new one begins its run, sets up
// floor 0 and advances to floor 1. The way home after a defeat begins no run.
template <class Area> void EnterArea(GameContext& ctx, bool beginRun = true);

} // namespace vesk

#include "shell/game_context.h"

namespace vesk {

template <class Area> void EnterArea(GameContext& ctx, bool beginRun) {
    ctx.dungeon.emplace<Area>(ctx);
    ++ctx.worldGeneration;
    if (beginRun) ctx.dungeon->BeginRun(ctx);
    ctx.dungeon->SetUpFloor(ctx);
    ctx.dungeon->AdvanceFloor(ctx);
}

} // namespace vesk
