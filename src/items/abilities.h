#pragma once
#include "data/codes.h"

#include <array>

namespace vesk {

struct GameContext;

constexpr int kAbilityCodes = 512;
using AbilityCounts = std::array<int, kAbilityCodes>;

// Copies of ability code on the equipment in hand; codes outside the table count 0.
int AbilityCount(const GameContext& ctx, int code);

// Recounts the abilities of the weapon and shield in hand, once a frame.
void RebuildAbilityCounts(GameContext& ctx);

} // namespace vesk
