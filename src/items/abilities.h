#pragma once
#include "data/codes.h"

#include <array>

namespace vesk {

struct GameContext;
class CChara;
class CCharaPlayer;

constexpr int kAbilityCodes = 512;
using AbilityCounts = std::array<int, kAbilityCodes>;

// Copies of ability code on the equipment in hand; codes outside the table count 0.
int AbilityCount(const GameContext& ctx, int code);

// Recounts the abilities of the weapon and shield in hand: once a frame, and
// again after an item is used so that a change of equipment acts at once.
void RebuildAbilityCounts(GameContext& ctx);

// The item instance in one of the player's hand places: an inventory slot, or
// CCharaPlayer::kUnderfoot for the item lying under the player. -1 for none.
int ItemInHand(const GameContext& ctx, const CCharaPlayer& player, int slot);

// Factor of the player's damage against the struck monster: race, seasons,
// sunlight, chance, facing and missing health. Draws rand(7) on every call
// (unless a winter monster is shrugged off first), and once more with AA_255.
float AttackMultiplier(const CChara& target, GameContext& ctx);

// Factor of a monster's damage against the player, never below 0. Draws
// rand(7) on every call.
float DefenceMultiplier(const CChara& attacker, GameContext& ctx);

// Adjusts attack and defence once they hold the strengths of the hand items.
void ApplyEquipmentBonuses(CCharaPlayer& player, GameContext& ctx);

} // namespace vesk
