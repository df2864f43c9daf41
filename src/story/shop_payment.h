#pragma once

namespace vesk {

struct GameContext;

// Pays for everything the player owes the shop, when the purse holds enough.
void PayTheShop(GameContext& ctx);
// Half the price of every item lying in the room round (x, y) that the shop does not own
// (money and film aside); when buy is set the shop takes them as its stock.
long long ShopOffer(GameContext& ctx, int x, int y, bool buy);
// Sells the shop the items the player has put down in it, for half their price.
void SellToTheShop(GameContext& ctx);

} // namespace vesk
