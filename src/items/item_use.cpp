#include "items/item_use.h"

#include "actors/player.h"
#include "shell/game_context.h"
#include "turn/turn.h"

namespace vesk {

void UseItem(GameContext& ctx, int slot, bool) {
    // What each kind does arrives with the item menu. A use always spends the
    // player's action, and the ability table is recounted afterwards so that
    // a change of equipment acts at once.
    (void)slot;
    CCharaPlayer& player = *ctx.player;
    ++player.actionsDone;
    player.UpdateSight(ctx);
    AdvancePhase(ctx, *ctx.turn);
    RebuildAbilityCounts(ctx);
}

} // namespace vesk
