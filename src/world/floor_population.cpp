/*
 * Fills a floor that has just been set up with allies, a monster house, traps, a shop and items.
 * Each kind of actor goes into its own range of ctx.npcs. Slots 0..2 hold companions or borrowed
 * allies, and monsters and the boss start at slot 3. Slots 16..30 hold a house and slot 31 the
 * shopkeeper. Each count starts from the FloorDef's min and max and is scaled by ability counts.
 * Every random choice goes through ctx.rng, so the order of calls fixes a replay. Items go through
 * layItem, and the tile searches keep drawing until a tile fits.
 */
#include "world/floor_population.h"

#include "actors/chara.h"
#include "actors/npc.h"
#include "actors/npc_marlow.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

#include <algorithm>
#include <vector>

namespace vesk {

namespace {

constexpr int kFirstMonsterSlot = 3, kHouseFirstSlot = 16, kHouseLastSlot = 30, kShopkeeperSlot = 31;
constexpr int kHouseItems = 10;
constexpr int kShopGoods = 9;

// Spawn ids of the themed monster houses; theme 0 uses the floor's own list.
constexpr int kHouseThemes[9][12] = {
    {},
    {126, 129, 121, 121, 127, 122, 130, 123, 128, 124, 131, 125},
    {6, 51, 96, 147, 7, 52, 148, 97, 8, 53, 98, 149},
    {61, 123, 78, 78, 103, 79, 114, 124, 62, 104, 125, 80},
    {42, 153, 39, 102, 40, 154, 43, 103, 41, 44, 104, 155},
    {150, 99, 105, 151, 100, 106, 152, 165, 107, 101, 166, 167},
    {15, 30, 16, 24, 25, 31, 8, 8, 32, 26, 32, 26},
    {150, 150, 66, 151, 151, 67, 105, 152, 106, 152, 107, 68},
    {118, 144, 156, 119, 72, 157, 145, 120, 73, 158, 74, 146},
};

int count(const GameContext& ctx, int code) { return AbilityCount(ctx, code); }

std::unique_ptr<CChara>& slotAt(GameContext& ctx, int s) { return ctx.npcs[static_cast<std::size_t>(s)]; }

// A random room tile the test accepts; drawn again until one does.
template <class Accept> std::pair<int, int> roomTile(GameContext& ctx, Accept accept) {
    for (;;) {
        int x = ctx.rng.rand(kMapWidth), y = ctx.rng.rand(kMapHeight);
        if (ctx.map->TileAt(x, y) == TILE_ROOM && accept(x, y)) return {x, y};
    }
}

// An entry of the floor's item list; -1 when the list is empty or the entry (any negative one) places nothing.
int drawFromItemList(GameContext& ctx, const FloorDef& d) {
    if (d.itemList.empty()) return -1;
    // The index comes from rand(size - 1) over size entries. Duplicate entries raise their weight.
    int def = d.itemList[static_cast<std::size_t>(ctx.rng.rand(static_cast<int>(d.itemList.size()) - 1))];
    return def < 0 ? -1 : def;
}

// A store with no free instance skips the item; the draws already made stand.
void layItem(GameContext& ctx, int def, int x, int y, bool shopStock = false) {
    // A negative result means the store gave no instance, and the item is dropped without placing
    // anything.
    int item = ctx.items->createItem(def, CItem::kRandomBonus, shopStock, false);
    if (item >= 0) ctx.items->placeOnFloor(item, x, y);
}

void standOn(CChara& actor, GameContext& ctx, int x, int y) {
    actor.x = static_cast<float>(x);
    actor.y = static_cast<float>(y);
    actor.UpdateSight(ctx);
}

// Puts a newly made ally beside the player: the first neighbour that is free (and not a wall, when asked).
void besidePlayer(GameContext& ctx, CChara& ally, bool avoidWalls) {
    const CChara& p = *ctx.player;
    // The eight neighbours are tried in direction order. If none fits, the ally keeps the place
    // that PlaceOnFloor gave it.
    for (int d = 0; d < 8; ++d) {
        int x = static_cast<int>(p.x) + kDirX[d], y = static_cast<int>(p.y) + kDirY[d];
        if (!IsCellFree(ctx, &ally, x, y)) continue;
        if (avoidWalls && ctx.map->TileAt(x, y) == TILE_WALL) continue;
        ally.x = static_cast<float>(x);
        ally.y = static_cast<float>(y);
        return;
    }
}

} // namespace

void PlaceCompanions(GameContext& ctx, CDungeon& dungeon) {
    // On floor 1 the companions carried from outside move into the dungeon and are marked absent
    // at home, so they arrive only once.
    if (dungeon.floorIndex == 1) {
        dungeon.companions = ctx.carriedCompanions;
        for (CompanionRecord& r : ctx.carriedCompanions) r.present = 0;
    }
    for (int k = 0; k < 3; ++k) {
        const CompanionRecord& r = dungeon.companions[static_cast<std::size_t>(k)];
        // Records outside 0..223 are skipped, as are absent ones.
        if (!r.present || r.monsterRecord < 0 || r.monsterRecord > 223) continue;
        std::unique_ptr<CChara> made = dungeon.CreateAlly(ctx, r.monsterRecord, r.level, r.allyExp);
        // The slot is overwritten even when CreateAlly returns null, which empties that slot.
        slotAt(ctx, k) = std::move(made);
        CChara* ally = slotAt(ctx, k).get();
        if (!ally) continue;
        ally->PlaceOnFloor(ctx);
        ally->SetCondition(COND_NONE, 0);
        // Only an NPC keeps a held item and make counter, so other actors lose them.
        if (auto* npc = dynamic_cast<CCharaNpc*>(ally)) {
            npc->heldItem = r.heldItem;
            npc->makeCounter = r.makeCounter;
        }
        besidePlayer(ctx, *ally, true);
    }
}

void PlaceBorrowedAllies(GameContext& ctx, CDungeon& dungeon) {
    constexpr int kFirstNamed = 168, kNamedCount = 55;
    for (int k = 0; k < 3; ++k) {
        slotAt(ctx, k).reset();
        // The ally id is kFirstNamed plus a draw of rand(kNamedCount), at level 1 with no
        // experience.
        slotAt(ctx, k) = dungeon.CreateAlly(ctx, kFirstNamed + ctx.rng.rand(kNamedCount), 1, 0);
        auto* ally = dynamic_cast<CCharaNpc*>(slotAt(ctx, k).get());
        if (!ally) continue;
        ally->PlaceOnFloor(ctx);
        ally->SetCondition(COND_NONE, 0);
        besidePlayer(ctx, *ally, false);
        ally->UpdateSight(ctx);
        ally->AllyChooseGoal(ctx);
    }
}

void PlaceMonsterHouse(GameContext& ctx, CDungeon& dungeon, const FloorDef& d) {
    // A houseChance of 0, or any count of DA_MH100, rules out a house before any random number is
    // drawn.
    if (d.houseChance == 0 || count(ctx, DA_MH100) > 0) return;
    int r = ctx.rng.rand(99);
    // For example, houseChance 10 with one AA_MH20 and no DA_MH20 gives a house when r is below
    // 30. Any AA_MH forces the house.
    bool house = r < d.houseChance + 20 * (count(ctx, AA_MH20) - count(ctx, DA_MH20)) || count(ctx, AA_MH) > 0;
    if (!house) return;
    auto [hx, hy] = roomTile(ctx, [](int, int) { return true; });
    TileBox box = ctx.map->RoomBoxAt(hx, hy);
    dungeon.houseBox = RoomRect{box.left, box.top, box.right, box.bottom};
    dungeon.houseTheme = 0;
    // When the theme draw fails, theme 0 stays, and the monsters come from the floor's own list.
    if (d.themeChance != 0 && ctx.rng.rand(99) < d.themeChance) dungeon.houseTheme = ctx.rng.rand(8);
    std::vector<std::pair<float, float>> exits;
    // A negative exit count is treated as none, and at most exits.size() entries are compared.
    int n = std::max(0, ctx.map->RoomExits(hx, hy, exits));
    const RoomRect& h = dungeon.houseBox;
    auto isExit = [&](int x, int y) {
        for (int i = 0; i < n && i < static_cast<int>(exits.size()); ++i)
            if (static_cast<int>(exits[static_cast<std::size_t>(i)].first) == x &&
                static_cast<int>(exits[static_cast<std::size_t>(i)].second) == y)
                return true;
        return false;
    };
    for (int s = kHouseFirstSlot; s <= kHouseLastSlot; ++s) {
        std::unique_ptr<CChara> actor;
        if (dungeon.houseTheme == 0) {
            actor = dungeon.RandomFloorMonster(ctx);
        } else {
            // The row prefix is floorIndex / 2 + 3, and 11 from floor 16 on. For example, floor 4
            // draws rand(5).
            int m = dungeon.floorIndex >= 16 ? 11 : dungeon.floorIndex / 2 + 3;
            actor = dungeon.CreateMonster(ctx, kHouseThemes[dungeon.houseTheme][ctx.rng.rand(m)]);
        }
        slotAt(ctx, s) = std::move(actor);
        CChara* a = slotAt(ctx, s).get();
        if (!a) continue;
        a->PlaceOnFloor(ctx);
        for (;;) {
            // Monsters stand one tile in from the box's edges and never on a room exit; the loop
            // retries until a free tile turns up.
            int x = h.x1 + 1 + ctx.rng.rand(h.x2 - h.x1 - 2), y = h.y1 + 1 + ctx.rng.rand(h.y2 - h.y1 - 2);
            if (isExit(x, y) || !IsCellFree(ctx, a, x, y)) continue;
            standOn(*a, ctx, x, y);
            break;
        }
        // Every house monster starts asleep for 9999 turns.
        a->SetCondition(COND_SLEEP, 9999);
    }
    for (int i = 0; i < kHouseItems; ++i) {
        for (;;) {
            int x = h.x1 + ctx.rng.rand(h.x2 - h.x1), y = h.y1 + ctx.rng.rand(h.y2 - h.y1);
            if (ctx.items->floorItemAt(x, y) >= 0 || ctx.map->TileAt(x, y) != TILE_ROOM) continue;
            int def = CItem::kMoneyDef;
            if (count(ctx, DA_ALLITEMMONEY) == 0) {
                // With an empty list or a -1 draw, `break` gives up on this item only; the next of
                // the ten tries again.
                if (d.itemList.empty()) break;
                def = drawFromItemList(ctx, d);
                if (def == -1) break;
            }
            layItem(ctx, def, x, y);
            break;
        }
    }
}

void LayTraps(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d) {
    double f = 1 - 0.5 * count(ctx, DA_TRAP50) - 0.3 * count(ctx, DA_TRAP30);
    // For example, trapMin 4 and trapMax 7 with one DA_TRAP50 give f 0.5, r = rand(1) and n = r +
    // 2. One DA_TRAP1 takes one more off, and a negative n lays nothing.
    int r = ctx.rng.rand(static_cast<int>(f * (d.trapMax - d.trapMin)));
    int n = static_cast<int>(r + f * d.trapMin - count(ctx, DA_TRAP1));
    if (count(ctx, DA_TRAP100) > 0) n = 0;
    n = std::min(n, CTrap::kSlots);
    for (int i = 0; i < n; ++i) {
        auto [x, y] = roomTile(ctx, [&](int tx, int ty) { return !ctx.traps->TrapAt(tx, ty); });
        // Floors from index 5 on widen the kind draw from rand(6) to rand(7).
        int kind = ctx.rng.rand(dungeon.floorIndex >= 5 ? 7 : 6);
        ctx.traps->AddTrap(kind, x, y);
    }
}

void OpenShop(GameContext& ctx, CDungeon& dungeon, const FloorDef& d) {
    if (d.shopTries == 0) return;
    // Removing this draw would shift every later random number on the floor, and with it every
    // replay.
    ctx.rng.rand(0); // drawn and never consulted
    int tries = d.shopTries + count(ctx, DA_SHOPUP);
    for (int attempt = 0; attempt < tries; ++attempt) {
        auto [x, y] = roomTile(ctx, [](int, int) { return true; });
        TileBox box = ctx.map->RoomBoxAt(x, y);
        bool stairs = false;
        for (int ty = box.top; ty < box.bottom && !stairs; ++ty)
            for (int tx = box.left; tx < box.right && !stairs; ++tx) stairs = ctx.map->TileAt(tx, ty) == TILE_STAIRS;
        std::vector<std::pair<float, float>> exits;
        // A shop room holds no stairs, is not the house (compared by left edge) and has exactly
        // one exit.
        if (stairs || box.left == dungeon.houseBox.x1 || ctx.map->RoomExits(x, y, exits) != 1 || exits.empty())
            continue;

        int ex = static_cast<int>(exits[0].first), ey = static_cast<int>(exits[0].second);
        int kx = ex, ky = ey, k = 0;
        // The keeper goes onto the first room tile beside the exit, checking the even-numbered
        // entries of the direction tables. When none is a room tile, the keeper stands on the exit
        // itself.
        for (int c = 0; c < 4; ++c) {
            int tx = ex + kDirX[2 * c], ty = ey + kDirY[2 * c];
            if (ctx.map->TileAt(tx, ty) == TILE_ROOM) {
                kx = tx;
                ky = ty;
                k = c;
                break;
            }
        }
        // f is two direction entries on from the one used. If that tile is not room, f turns to
        // the opposite entry, (f + 4) % 8.
        int f = (k + 2) % 8;
        if (ctx.map->TileAt(kx + kDirX[f], ky + kDirY[f]) != TILE_ROOM) f = (f + 4) % 8;
        // The keeper minds the doorway tile and steps aside toward f when nothing is owed.
        auto keeper = std::make_unique<CCharaNpcMarlow>(ctx, kx, ky, f);
        CCharaNpcMarlow& k31 = *keeper;
        slotAt(ctx, kShopkeeperSlot) = std::move(keeper);
        k31.PlaceOnFloor(ctx);
        standOn(k31, ctx, kx, ky);
        TileBox shop = ctx.map->RoomBoxAt(kx, ky);
        dungeon.shopBox = RoomRect{shop.left, shop.top, shop.right, shop.bottom};

        for (int g = 0; g < kShopGoods; ++g) {
            // The goods fill a 3 by 3 grid starting two tiles inside the box's corner. Tiles past
            // x2 - 2 or y2 - 2, taken tiles, money and -1 draws are all skipped, so a shop may
            // stock fewer than nine.
            int gx = dungeon.shopBox.x1 + 2 + g % 3, gy = dungeon.shopBox.y1 + 2 + g / 3;
            if (ctx.items->floorItemAt(gx, gy) >= 0 || ctx.map->TileAt(gx, gy) != TILE_ROOM) continue;
            if (gx > dungeon.shopBox.x2 - 2 || gy > dungeon.shopBox.y2 - 2) continue;
            if (count(ctx, DA_ALLITEMMONEY) > 0 || d.itemList.empty()) continue;
            int def = drawFromItemList(ctx, d);
            if (def == -1 || def == CItem::kMoneyDef) continue;
            layItem(ctx, def, gx, gy, true);
        }
        // The first room that passes the tests gets the shop; if every try fails, the floor has
        // none.
        return;
    }
}

void PlaceMonsters(GameContext& ctx, CDungeon& dungeon, const FloorDef& d) {
    double f = 1 - 0.3 * count(ctx, DA_ENEMY50) - 0.1 * count(ctx, DA_ENEMY30);
    // For example, monsterMin 4 and monsterMax 7 with no abilities give f 1 and n = rand(3) + 4.
    int r = ctx.rng.rand(static_cast<int>(f * (d.monsterMax - d.monsterMin)));
    int n = static_cast<int>(r + f * d.monsterMin - count(ctx, DA_ENEMY1));
    if (count(ctx, DA_ENEMY100) > 0) n = 0;
    // Fewer than none: not even the floor's boss comes.
    if (n < 0) return;
    // The last slot is the shopkeeper's: a crowded floor stops short of it.
    n = std::min(n, kShopkeeperSlot - kFirstMonsterSlot - 1);
    // The extra pass with i == n is the boss's slot; with no boss the loop stops there.
    for (int i = 0; i <= n; ++i) {
        std::unique_ptr<CChara> actor;
        if (i < n) {
            actor = dungeon.RandomFloorMonster(ctx);
        } else {
            if (d.boss == -1) break;
            actor = dungeon.CreateMonster(ctx, d.boss);
        }
        std::unique_ptr<CChara>& slot = slotAt(ctx, kFirstMonsterSlot + i);
        slot = std::move(actor);
        // A null monster leaves its slot empty; the next monster still takes the next slot.
        if (slot) slot->PlaceOnFloor(ctx);
    }
}

void LayFloorItems(GameContext& ctx, const CDungeon& dungeon, const FloorDef& d) {
    double g = 1 + 0.5 * count(ctx, DA_ITEM50);
    // For example, itemMin 5 and itemMax 10 with one DA_ITEM50 give g 1.5, r = rand(7) and n =
    // int(r + 7.5), which is r + 7.
    int r = ctx.rng.rand(static_cast<int>(g * (d.itemMax - d.itemMin)));
    int n = static_cast<int>(r + g * d.itemMin + count(ctx, DA_ITEM1));
    for (int i = 0; i < n; ++i) {
        auto [x, y] = roomTile(
            ctx, [&](int tx, int ty) { return !dungeon.shopBox.holds(tx, ty) && ctx.items->floorItemAt(tx, ty) < 0; });
        int def = CItem::kMoneyDef;
        if (count(ctx, DA_ALLITEMMONEY) == 0) {
            def = drawFromItemList(ctx, d);
            // A -1 draw skips this item without retrying, so the floor can get fewer than n.
            if (def == -1) continue;
        }
        layItem(ctx, def, x, y);
    }
}

} // namespace vesk
