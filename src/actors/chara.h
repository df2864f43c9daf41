#pragma once
#include "data/codes.h"

#include <array>
#include <cstdint>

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
    // One step in direction d: onto a free tile, never into a wall, and never
    // diagonally past a wall corner.
    virtual bool CanStep(const GameContext& ctx, int d) const;
    virtual int GetHp() const = 0;
    virtual int GetPendingHp() const = 0;
    virtual int GetMaxHp() const = 0;
    // A new condition replaces the old one; 0 cures.
    virtual void SetCondition(int code, int turns) {
        condition = code;
        conditionTurns = turns;
    }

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
    uint8_t isAlly = 0;
    std::array<uint8_t, 256> skills{}; // byte k is 1 when the actor has the SK_ code k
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

// The direction (0..7) whose 45-degree sector holds the way from the actor to (x, y).
int DirectionTo(const CChara& actor, float x, float y);

// Which of the eight directions the actor can step in; answers how many.
int OpenDirections(const CChara& actor, const GameContext& ctx, bool open[8]);

// Status conditions an actor can be in (0: none).
enum Condition : int {
    COND_NONE = 0,
    COND_POWERUP = 1,
    COND_POWERDOWN = 2,
    COND_STUN = 3,
    COND_STOP = 4,
    COND_POISON = 5,
    COND_PHANTOM = 6,
    COND_DARK = 7,
    COND_CHAOS = 8,
    COND_DORMANT = 9,
    COND_SLEEP = 10,
    COND_SEAL = 11,
    COND_SPEEDUP = 12,
    COND_SPEEDDOWN = 13,
    COND_ICE = 14,
    COND_LEAVING = 16,
    COND_DEATH_SENTENCE = 17,
    COND_PUPPET = 18,
    COND_DREAM_FIRST = 19, // foretold dreams 19 to 24
    COND_DREAM_LAST = 24,
};

} // namespace vesk
