#pragma once
#include "actors/actor_ref.h"
#include "actors/companion_record.h"
#include "actors/conditions.h"
#include "data/codes.h"
#include "platform/graphics.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vesk {

struct GameContext;

// The four attributes a monster carries; -1 where an actor has none.
struct ActorAttributes {
    int element = -1, season = -1, light = -1, race = -1;
};

// Everything that stands on a floor: the player, monsters, allies and the
// people of the hub. Positions are floats holding whole tile coordinates.
class CChara {
public:
    // With graphics, loads the condition marks and the spell and state cells.
    explicit CChara(Graphics* gfx = nullptr);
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
    // Every actor keeps its hit points within its maximum.
    virtual void SetHp(int v) = 0;
    virtual void SetMaxHp(int v) = 0;
    virtual void AddExperience(int) {}
    // 100 marks a hub character and 200 the shopkeeper: they are talked to, not struck.
    virtual int GetLevel() const = 0;
    virtual void LevelUp() {}
    virtual void LevelDown() {}
    // A new condition replaces the old one; 0 cures.
    virtual void SetCondition(int code, int turns) {
        condition = code;
        conditionTurns = turns;
    }
    // Whether this actor's attack on target misses; shared by every actor.
    virtual bool RollMiss(GameContext& ctx, const CChara& target, bool ranged);
    virtual int ComputeDamage(GameContext& ctx, const CChara& target, bool primary) = 0;
    virtual void ReserveDamage(int v) = 0;
    virtual void TakeDamage(int v) = 0;
    // Hit points fell below 1; killer is the attacker or a cause code.
    virtual void OnDeath(GameContext& ctx, ActorRef killer, int flag) = 0;
    virtual int GetHeldItem(int i) const = 0;
    virtual ActorAttributes Attributes() const { return {}; }
    // A monster's or ally's action in the current phase of the turn; the
    // player acts through its own step instead.
    virtual void PhaseAction(GameContext&) {}
    // A hub character or the shopkeeper struck head-on talks instead.
    virtual void Talk(GameContext&) {}
    // An ally bumped into by the player offers its menu.
    virtual void OpenAllyMenu(GameContext&) {}
    // A species that strikes back from the shadows answers the divisor of its
    // counter (the damage it returns is the blow divided by it); 0 for none.
    virtual int ShadowCounterDivisor(const GameContext&) const { return 0; }
    // Two quick species are missed twice as often.
    virtual bool Evasive() const { return false; }
    // The defence value (a percentage) the player's blows are measured against.
    virtual int DefenceValue() const { return 0; }
    // What the dungeon records of an ally that follows the player to the next floor.
    virtual CompanionRecord CompanionOf() const {
        CompanionRecord r;
        r.present = 1;
        r.level = GetLevel();
        r.heldItem = GetHeldItem(0);
        return r;
    }
    // Whether hit points come back by themselves each turn (stone-like species do not).
    virtual bool Regenerates() const { return true; }

    // Clears the counters a floor keeps and stands on a random free room tile (near the stairs
    // with the ability that asks for it, when the rule applies).
    void standOnRandomRoomTile(GameContext& ctx, bool nearStairsRule);

    // Never reused: references find the actor by it, or learn that it is gone.
    const uint32_t serial;
    Image iconIce, iconSleep, iconChaos, iconSeal, iconPhantom, iconUp, iconDown;
    // The ice, sleep and condition marks of an actor whose body is centred at (sx, sy).
    void drawConditionMarks(GameContext& ctx, float sx, float sy, float sleepDrop = 0) const;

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
    std::vector<Image> frames;      // body cells; the subclass lays them out
    std::vector<Image> magicFrames; // the spell aura, 15 cells of 96 x 96
    std::vector<Image> stateFrames; // 16 condition icons of 16 x 16
    int animCounter = 0;
    float regenCarry = 0;
    int floorTurns = 0;
    int actionsDone = 0;
    int pendingCounter = 0;
    uint8_t burning = 0;
    int pendingSound = 0; // sound effect to play once the action has played out
    uint8_t isAlly = 0;
    ActorRef lastAttacker;             // whose hit took this actor below 1 HP, or a cause code
    std::array<uint8_t, 256> skills{}; // byte k is 1 when the actor has the SK_ code k
    int animKind = 0;
};

// False when another actor that still has pending hit points stands on (x, y),
// or the player does (unless self is the player).
bool IsCellFree(const GameContext& ctx, const CChara* self, int x, int y);

// Places the actor on the floor again and again until it stands outside the
// 11 x 11 tiles around the player, so that it arrives unseen. A floor with no
// such place gives up after a bounded number of tries: false, and the actor
// stands where the last try put it.
bool PlaceOutOfSight(GameContext& ctx, CChara& actor);

} // namespace vesk

namespace vesk {

// The once-per-turn upkeep: poison, regeneration, the player's wall damage and
// equipment effects, and the countdown of the condition with its expiry.
void TurnUpkeep(GameContext& ctx, CChara& actor);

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

} // namespace vesk
