#pragma once
#include <string>

namespace vesk {

struct GameContext;
class CChara;
class CCharaPlayer;

// What the item rules share: message texts, the end of the player's action,
// and the straight flight of a bolt or a thrown item.

// printf into a string; the message log cuts what it shows at a character.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An item's display name as messages write it: a name longer than 23 bytes
// gets a line break after it.
std::string NameForMessage(const GameContext& ctx, int instance);

// Where a straight flight from the player along its facing ends: the first
// actor met, else the last tile before a wall (or the farthest tile).
struct FlightPath {
    CChara* target = nullptr;
    int endX = 0, endY = 0;
};
FlightPath FlyFromPlayer(GameContext& ctx, int range);

// Lays the item on (x, y), or else on the first tile that takes it going round
// (x, y) ring by ring: try k is k / 8 + 1 tiles away in direction k mod 8.
// Gives up after `tries` (by default enough to cover the floor): false, and
// the item is not placed.
constexpr int kCoverTheFloor = -1;
bool PlaceNear(GameContext& ctx, int item, int x, int y, int tries = kCoverTheFloor);

// The player's action is over: it counts, the sight is new and the monsters
// take their phase.
void FinishPlayerAction(GameContext& ctx);

// The hand holding the slot lets go of it.
void LetGo(CCharaPlayer& player, int slot);
// Takes the item out of the player's reach, alive: out of the inventory slot,
// or off the floor for the slot under the player.
void TakeFromReach(GameContext& ctx, int slot, int instance);
// Takes the used item out of reach and frees it.
void DestroyUsedItem(GameContext& ctx, int slot, int instance);

// The player's item hurts the actor; an actor it fells remembers the player
// as its killer, for the experience.
void HurtByPlayer(GameContext& ctx, CChara& target, int damage);

// Heals the actor by amount (the ally that heals twice over gets it twice).
void HealActor(CChara& actor, int amount);

// Whether the actor is an ally with the given skill.
bool AllyHasSkill(const CChara& actor, int skill);

} // namespace vesk
