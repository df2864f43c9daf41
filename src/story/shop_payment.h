#pragma once

namespace vesk {

struct GameContext;

// Pays for everything the player owes the shop, when the purse holds enough.
void PayTheShop(GameContext& ctx);
// Sells the shop the items the player has put down in it, for half their price.
void SellToTheShop(GameContext& ctx);

} // namespace vesk
