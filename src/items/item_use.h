#pragma once

namespace vesk {

struct GameContext;

// What the player does with a carried item (slot 0..19) or with the item
// under it (slot 20). Each spends the player's action unless it is refused.

// Uses the item: eats, waves, reads or drinks it, or equips it (mainHand picks
// the weapon hand; without it any item goes into the shield hand).
void UseItem(GameContext& ctx, int slot, bool mainHand);
// Throws the item along the player's facing.
void ThrowItem(GameContext& ctx, int slot);
// Puts the item down on the player's tile or the nearest one that takes it.
void PutDownItem(GameContext& ctx, int slot);
// Picks the item underfoot up into the slot and lays the slot's item down.
void ExchangeItem(GameContext& ctx, int slot);
// The effect of a food, rod, grimoire or herb, with its messages and action.
void UseEffect(GameContext& ctx, int instance);

} // namespace vesk
