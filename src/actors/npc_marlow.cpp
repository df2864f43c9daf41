/*
 * Gives the shopkeeper its behaviour. It stands one step from its door and stays peaceful until
 * hurt. While the player owes money it walks to the door, and otherwise it returns to its stand.
 * Talking to it asks for payment or offers to buy items left in the shop. Once angered, and
 * nothing here clears that, it uses the generic goal and strikes whoever stands beside it.
 */
#include "actors/npc_marlow.h"

#include "actors/melee_attack.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/choice.h"
#include "story/message.h"
#include "story/shop_payment.h"
#include "turn/turn.h"
#include "world/map.h"

#include <cstdlib>

namespace vesk {

namespace {
constexpr int kRecord = 111;
constexpr int kCodePayment = 70, kCodeSell = 71;
constexpr int kTalkSound = 1;
} // namespace

CCharaNpcMarlow::CCharaNpcMarlow(GameContext& ctx, int hx, int hy, int d)
    : CCharaNpc(ctx, *SpeciesOfRecord(kRecord), 0, false, 1, 0) {
    homeX = static_cast<float>(hx);
    homeY = static_cast<float>(hy);
    // It stands one step from (hx, hy) in direction d and faces back: d 2 gives facing 6.
    x = standX = static_cast<float>(hx + kDirX[d & 7]);
    y = standY = static_cast<float>(hy + kDirY[d & 7]);
    facing = (d + 4) & 7;
    // A door at (0, 0) counts as none, which is how the spawn-id path, built with (0, 0, 0), is
    // told apart.
    hasDoor_ = hx != 0 || hy != 0;
}

void CCharaNpcMarlow::PlaceOnFloor(GameContext& ctx) {
    CCharaNpc::PlaceOnFloor(ctx);
    if (hasDoor_) return;
    // Called by its spawn id alone: it keeps shop where it was put.
    homeX = standX = x;
    homeY = standY = y;
}

bool CCharaNpcMarlow::HostileUpkeep(GameContext& ctx) {
    // Any missing hit point angers it, so a single hit is enough.
    if (hp < maxHp) angered = 1;
    // Silence does not keep a shopkeeper dozing, and it does not wake because the player stands beside it.
    commonUpkeep(ctx, false);
    if (DoneForPhase(*this, ctx)) return false;
    // Returns false, taking no action, when it is done for the phase or in any of these
    // conditions.
    return condition != COND_STOP && condition != COND_DORMANT && condition != COND_SLEEP && condition != COND_ICE &&
           condition != COND_LEAVING;
}

bool CCharaNpcMarlow::HostileAttack(GameContext& ctx) {
    // Unangered, it returns true without striking anyone.
    if (!angered) return true;
    // Angered it fights as the species with a special do, with none of its own.
    return strikePlayerBeside(ctx) && strikeAllyBeside(ctx);
}

bool CCharaNpcMarlow::HostileChooseGoal(GameContext& ctx) {
    if (angered) return CCharaNpc::HostileChooseGoal(ctx);
    bool owed = ctx.player->unpaidTotalNow(ctx) != 0;
    // While money is owed, it heads for the doorway; otherwise it returns to its stand beside it.
    goalX = owed ? homeX : standX;
    goalY = owed ? homeY : standY;
    return true;
}

void CCharaNpcMarlow::SalesTalk(GameContext& ctx) {
    CCharaPlayer& player = *ctx.player;
    facing = DirectionTo(*this, player.x, player.y);
    int owed = player.unpaidTotalNow(ctx);
    long long offer = ShopOffer(ctx, static_cast<int>(x), static_cast<int>(y), false);
    // The greeting needs nothing owed and nothing to buy; a debt takes precedence over an offer to
    // buy.
    if (owed == 0 && offer == 0) {
        ctx.message->push("いらっしゃい。", MSG_PLAIN, 15);
    } else if (owed != 0) {
        // A negative total is shown as 0 yen.
        ctx.message->pushf(MSG_PLAIN, 15, "全部で%d円。\n払ってくれるかい？", owed < 0 ? 0 : owed);
        ctx.sound->play(kTalkSound);
        ctx.choice->offer(-1, {{"はい", kCodePayment}, {"いいえ", 0}});
    } else {
        ctx.message->pushf(MSG_PLAIN, 15, "店の中に置いたアイテムを\n%d円で買い取ろう。\n売ってくれるかい？",
                           static_cast<int>(offer));
        ctx.sound->play(kTalkSound);
        ctx.choice->offer(-1, {{"はい", kCodeSell}, {"いいえ", 0}});
    }
}

} // namespace vesk
