#include "items/item_use.h"

#include "shell/game_context.h"

namespace vesk {

void UseItem(GameContext& ctx, int slot, bool) {
    // The effects of each kind arrive with the item menu; the ability table is
    // recounted after every use so that a change of equipment acts at once.
    (void)slot;
    RebuildAbilityCounts(ctx);
}

} // namespace vesk
