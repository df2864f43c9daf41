#pragma once

namespace vesk {

struct GameContext;

// Uses the carried item in the slot: eating, reading, drinking, equipping.
// mainHand picks the weapon hand for a weapon. The use passes the turn.
void UseItem(GameContext& ctx, int slot, bool mainHand);

} // namespace vesk
