#pragma once

#include <string>

namespace vesk {

struct GameContext;
class CChara;
class CCharaPlayer;

// What follows a blow that landed, decided when the blow is: counters, the
// attacker's condition skills, the equipment's drains, recoil and wear.

// The blow of a monster or ally on any target. message holds the hit line and
// gets the counter lines; answers the damage the hit record carries.
int AfterMonsterBlow(GameContext& ctx, CChara& attacker, CChara& target, int damage, std::string& message);

// The blow of the player on a monster.
void AfterPlayerBlow(GameContext& ctx, CCharaPlayer& player, CChara& target, int damage);

// A blow's shadow counter: the target strikes back at once (shadow species).
void ShadowCounter(GameContext& ctx, CChara& attacker, CChara& target, int damage, std::string& message);

// A condition of the random table (13 kinds, one draw).
void GiveRandomCondition(GameContext& ctx, CChara& target);

} // namespace vesk
