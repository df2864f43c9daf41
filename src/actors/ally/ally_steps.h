#pragma once
#include "turn/action_queue.h"

#include <string>
#include <vector>

namespace vesk {

struct GameContext;
class CChara;
class CCharaNpc;

// The parts of an ally's action, each tried in turn: false when the ally acted.

// Shots and spells at hostile monsters, from a room and with a clear head.
bool AllyRangedSkills(GameContext& ctx, CCharaNpc& ally);
// Blessings for the player beside it, and traps beside it broken.
bool AllySupportSkills(GameContext& ctx, CCharaNpc& ally);
// The floor's attributes changed, or a rest taken when worn down.
bool AllyFloorSkills(GameContext& ctx, CCharaNpc& ally);

// Queues an action of the ally: its length, the body's animation, the effect
// animation of this kind from the ally toward `toward` (none when 0), the
// sound, the start effect and the blows.
void QueueAllyAction(GameContext& ctx, CCharaNpc& ally, int duration, int animKind, int animation, CChara* toward,
                     int startSound, int startEffect, std::vector<HitRecord> hits);

// A hostile monster as allies see it: in an npc slot, not an ally, and not one
// of the people who are talked to.
bool IsHostileMonster(const CChara& actor);

} // namespace vesk
