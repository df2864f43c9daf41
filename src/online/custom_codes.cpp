/*
 * Handles the custom dungeon action codes. The first code offers a choice between loading from a
 * file and loading from the net; either answer opens the dungeon selection screen and switches the
 * game mode to it.
 */
#include "online/custom_codes.h"

#include "data/codes.h"
#include "online/select_dungeon.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/message.h"

namespace vesk {

bool DispatchCustomDungeonCode(GameContext& ctx, int code) {
    switch (code) {
    case DISPOSE_CUSTUMDUNGEON:
        // Cancelling takes neither.
        ctx.choice->offer(-1, {{"ファイルから", DISPOSE_TOFILE}, {"インターネットから", DISPOSE_TONET}});
        return true;
    case DISPOSE_TOFILE:
    case DISPOSE_TONET:
        ctx.message->clear();
        // The selection screen is told whether to load from the net.
        ctx.selectDungeon->open(ctx, code == DISPOSE_TONET);
        ctx.mode = MODE_SELECTDUNGEON;
        return true;
    default:
        return false;
    }
}

} // namespace vesk
