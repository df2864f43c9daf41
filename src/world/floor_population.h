#pragma once

namespace vesk {

struct GameContext;
class CDungeon;
struct FloorDef;

// The steps that fill a fresh floor, in the order the set-up takes them; each
// draws from the game's generator in a fixed order, so a floor is its seed.

// The allies that followed the player, beside it (on the first floor: those carried in).
void PlaceCompanions(GameContext& ctx, CDungeon& dungeon);
// Three named characters lent as level-1 allies.
void PlaceBorrowedAllies(GameContext& ctx, CDungeon& dungeon);
// A room of sleeping monsters and scattered items, by chance and the equipment's abilities.
void PlaceMonsterHouse(GameContext& ctx, CDungeon& dungeon, const FloorDef& d);
void LayTraps(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d);
// A shop in a room with one way in and no stairs, its keeper in the doorway.
void OpenShop(GameContext& ctx, CDungeon& dungeon, const FloorDef& d);
// The floor's monsters, and its boss last.
void PlaceMonsters(GameContext& ctx, CDungeon& dungeon, const FloorDef& d);
// Items on room floor outside the shop.
void LayFloorItems(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d);

} // namespace vesk
