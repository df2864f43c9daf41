#pragma once
#include "data/codes.h"

namespace vesk {

struct GameContext;

// Everything that stands on a floor: the player, monsters, allies and the
// people of the hub. Positions are floats holding whole tile coordinates.
class CChara {
public:
    CChara() = default;
    virtual ~CChara() = default;
    CChara(const CChara&) = delete;
    CChara& operator=(const CChara&) = delete;

    virtual void PlaceOnFloor(GameContext& ctx);
    virtual void Tick(GameContext& ctx);
    virtual void Draw(GameContext& ctx);
    virtual void UpdateSight(GameContext& ctx);
    virtual bool CanSee(int tx, int ty) const;
    virtual int GetHp() const = 0;
    virtual int GetPendingHp() const = 0;
    virtual int GetMaxHp() const = 0;

    int plCode = PL_ENEMY;
    char name[36] = {};
    float prevX = 0, prevY = 0;
    float x = 0, y = 0;
    int narrowSight = 1;
    int sightLeft = 0, sightTop = 0, sightRight = 0, sightBottom = 0;
    int facing = 0;
    int speed = 1;
    int actionsPerTurn = 1;
    int condition = 0;
    int conditionTurns = 0;
    int animCounter = 0;
    float regenCarry = 0;
    int floorTurns = 0;
    int actionsDone = 0;
    int pendingCounter = 0;
    int animKind = 0;
};

// False when another actor that still has pending hit points stands on (x, y),
// or the player does (unless self is the player).
bool IsCellFree(const GameContext& ctx, const CChara* self, int x, int y);

} // namespace vesk

namespace vesk {

// While an actor walks, what it stands on slides under it: the offset in
// pixels, 4 per frame left of the step, toward its facing.
struct ScreenShift {
    float x = 0, y = 0;
};
ScreenShift WalkScroll(const CChara& actor);

// The player if it stands on (x, y), else the actor in the lowest npc slot there, else null.
CChara* ActorAt(GameContext& ctx, int x, int y);

} // namespace vesk
