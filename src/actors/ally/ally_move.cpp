#include "actors/ally/making.h"
#include "actors/monsters/monster_rules.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "turn/action_queue.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/tiles.h"

namespace vesk {

namespace {

int tileOf(float v) { return static_cast<int>(v); }

// How many tiles a warping ally tries before it gives up on the warp for this step.
constexpr int kWarpTries = 4096;

// Something found lying about: money while the equipment turns everything to
// money, else an item of the floor's list; nothing when the list has none.
void pickItem(GameContext& ctx, CCharaNpc& ally) {
    int def = AbilityCount(ctx, DA_ALLITEMMONEY) > 0 ? CItem::kMoneyDef : ctx.dungeon->RandomItemOfKind(ctx, 0);
    if (def < 0) return;
    ally.heldItem = ctx.items->createItem(def, CItem::kRandomBonus, false, false);
    ally.makeCounter = kMakeIdle;
}

} // namespace

bool CCharaNpc::AllyMove(GameContext& ctx) {
    if (condition == COND_STUN || condition == COND_DARK) return false;
    if (skills[SK_PICKITEM] && heldItem == -1 && OneIn(ctx, 257)) pickItem(ctx, *this);
    if (forcedDirection != -1) {
        // The step of the swap with the player, played now.
        facing = forcedDirection;
        forcedDirection = -1;
        QueueAction(ctx, kStepFrames, *this, actionOf(1));
        UpdateSight(ctx);
        return true;
    }
    if (skills[SK_WARP] && OneIn(ctx, 65)) {
        for (int i = 0; i < kWarpTries; ++i) {
            int wx = ctx.rng.rand(kMapWidth), wy = ctx.rng.rand(kMapHeight);
            if (ctx.map->TileAt(wx, wy) == TILE_ROOM && IsCellFree(ctx, this, wx, wy)) {
                goalX = static_cast<float>(wx);
                goalY = static_cast<float>(wy);
                break;
            }
        }
    }
    if (tileOf(goalX) == tileOf(x) && tileOf(goalY) == tileOf(y)) return true;
    return stepTowardGoal(ctx);
}

void CCharaNpc::AllyMenu(GameContext& ctx) {
    if (heldItem != -1)
        ctx.choice->offer(-1, {{"ステータス", 105}, {"写真に戻す", 107}, {"アイテム", 108}});
    else
        ctx.choice->offer(-1, {{"ステータス", 105}, {"写真に戻す", 107}});
}

} // namespace vesk
