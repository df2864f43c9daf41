#pragma once
#include <string>

namespace vesk {

struct GameContext;
class CChara;

// The melee strike of any actor: the directions it reaches, whom it hits,
// and the lunge queued for playback with the gathered hits. secondary is the
// extra strike of the two-weapon character. True only when the player bumped
// into an ally and its menu opened instead (no turn is spent).
bool MeleeAttack(CChara& attacker, GameContext& ctx, bool secondary);

// The log lines of a blow that missed and of one that landed.
std::string missMessage(const CChara& attacker);
std::string hitMessage(const CChara& attacker, const CChara& target, int damage);

} // namespace vesk
