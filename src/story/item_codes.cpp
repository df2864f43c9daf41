/*
 * Carries out the item menu's action codes. Most close the menu back to the field and hand the
 * cursor's index to the matching item function; the pick-up, the spent-turn code and successful
 * box commands also spend the player's turn through spendTurn(). DISPOSE_IN and DISPOSE_INSERT
 * start insertion from the cursor instead of closing, and DISPOSE_USEITEM may offer a choice
 * between the DISPOSE_RHAND and DISPOSE_LHAND codes handled below.
 */
#include "story/item_codes.h"

#include "actors/player.h"
#include "items/box.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/use_common.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/message.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

// Leaves the menu for the floor, the cursor back at its start; answers the
// index the cursor was on.
int closeMenu(GameContext& ctx) {
    // The index is read before reset(), which puts the cursor back at its start.
    int index = ctx.itemMenu->cursorIndex();
    ctx.mode = MODE_FIELD;
    ctx.itemMenu->reset(-1, CXMenu::kBrowsing);
    return index;
}

// The box commands spend the turn like every other act on an item.
void spendTurn(GameContext& ctx) {
    ++ctx.player->actionsDone;
    FinishPlayerAction(ctx);
}

} // namespace

bool DispatchItemCode(GameContext& ctx, int code) {
    switch (code) {
    case DISPOSE_USEITEM: {
        int index = ctx.itemMenu->cursorIndex();
        int item = CXMenu::itemAt(ctx, index);
        // A negative item means nothing is at the cursor, which then never counts as a weapon.
        bool weapon = item >= 0 && ctx.items->definition(ctx.items->defOf(item)).kind == ITEM_WEAPON;
        // Only for the PL_LINDE character, and only for a weapon not underfoot, is the hand asked;
        // everything else is used at once with the same true flag as DISPOSE_RHAND.
        if (ctx.characterIndex == PL_LINDE && index != CCharaPlayer::kUnderfoot && weapon) {
            ctx.choice->offer(-1, {{"右手", DISPOSE_RHAND}, {"左手", DISPOSE_LHAND}});
            return true;
        }
        UseItem(ctx, closeMenu(ctx), true);
        return true;
    }
    case DISPOSE_RHAND:
        UseItem(ctx, closeMenu(ctx), true);
        return true;
    case DISPOSE_LHAND:
        UseItem(ctx, closeMenu(ctx), false);
        return true;
    case DISPOSE_THROW:
        ThrowItem(ctx, closeMenu(ctx));
        return true;
    case DISPOSE_PICK:
        closeMenu(ctx);
        ctx.player->pickUpUnderfoot(ctx);
        spendTurn(ctx);
        return true;
    case DISPOSE_PUT:
        PutDownItem(ctx, closeMenu(ctx));
        return true;
    case DISPOSE_SHOOT:
        ctx.player->shootWith(ctx, closeMenu(ctx));
        return true;
    case DISPOSE_NEXTTURN:
        spendTurn(ctx);
        return true;
    case DISPOSE_CHANGE:
        ExchangeItem(ctx, closeMenu(ctx));
        return true;
    case DISPOSE_IN:
        // The menu stays open and no turn is spent here.
        ctx.itemMenu->beginInsert(ctx, ctx.itemMenu->cursorIndex());
        return true;
    case DISPOSE_OUT:
        // The turn is spent only when EmptyBox reports true; SetBoxClosed below follows the same
        // rule.
        if (EmptyBox(ctx, closeMenu(ctx))) spendTurn(ctx);
        return true;
    case DISPOSE_OPEN:
    case DISPOSE_CLOSE:
        if (SetBoxClosed(ctx, closeMenu(ctx), code == DISPOSE_CLOSE)) spendTurn(ctx);
        return true;
    case DISPOSE_INSERT: {
        int index = ctx.itemMenu->cursorIndex();
        // The mode goes back to the field before the shop check, so a refusal also leaves the
        // menu, but the cursor is not reset.
        ctx.mode = MODE_FIELD;
        const CCharaPlayer& p = *ctx.player;
        if (ctx.dungeon->InShop(static_cast<int>(p.x), static_cast<int>(p.y))) {
            ctx.message->push("店の中では挿せない。", MSG_PLAIN, 15);
            return true;
        }
        // Scripts may ask with nothing at the cursor: then nothing happens.
        if (CXMenu::itemAt(ctx, index) >= 0) ctx.itemMenu->beginInsert(ctx, index);
        return true;
    }
    case DISPOSE_EXPLAIN:
        // Only the flag is set; the mode and the cursor stay as they are.
        ctx.itemMenu->explaining = true;
        return true;
    default:
        // Any other code is left alone and answered with false.
        return false;
    }
}

} // namespace vesk
