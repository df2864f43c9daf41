#pragma once

namespace vesk {

struct GameContext;

// The player left the shop without paying: the shopkeeper turns on the player,
// guards appear out of sight and the judge waits on the stairs. Each takes a
// free npc slot; when none is left, the rest stay away.
void CallShopGuards(GameContext& ctx);

} // namespace vesk
