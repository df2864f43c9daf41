#include "story/ally_codes.h"

#include "actors/ally/making.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/photo.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/message.h"
#include "world/map.h"

namespace vesk {

namespace {

constexpr int kNothing = 0;

struct Front {
    int x = 0, y = 0;
    CChara* actor = nullptr;
};

// The cell one step ahead of the player and whoever stands on it.
Front front(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    Front f;
    f.x = static_cast<int>(p.x) + kDirX[p.facing & 7];
    f.y = static_cast<int>(p.y) + kDirY[p.facing & 7];
    CChara* actor = ActorAt(ctx, f.x, f.y);
    if (actor != ctx.player.get()) f.actor = actor;
    return f;
}

int npcSlotOf(const GameContext& ctx, const CChara* actor) {
    for (int i = 0; i < kNpcSlots; ++i)
        if (ctx.npcs[static_cast<std::size_t>(i)].get() == actor) return i;
    return -1;
}

// The monster in front while it holds an item. A held item that is gone is
// forgotten, so nothing is ever handed over twice.
CCharaNpc* holderInFront(GameContext& ctx, Front& f) {
    auto* holder = dynamic_cast<CCharaNpc*>(f.actor);
    if (!holder || holder->heldItem < 0) return nullptr;
    const ItemInstance* held = ctx.items->instance(holder->heldItem);
    if (!held || !held->inUse) {
        holder->heldItem = -1;
        return nullptr;
    }
    return holder;
}

void received(GameContext& ctx) { ctx.message->push("アイテムを受け取った。", MSG_PLAIN, 15); }

void swapWithFront(GameContext& ctx) {
    Front f = front(ctx);
    if (!f.actor) return;
    CCharaPlayer& p = *ctx.player;
    CChara& other = *f.actor;
    std::swap(p.x, other.x);
    std::swap(p.y, other.y);
    p.prevX = p.x, p.prevY = p.y, other.prevX = other.x, other.prevY = other.y;
    p.inputX = p.x, p.inputY = p.y;
    p.UpdateSight(ctx);
    other.UpdateSight(ctx);
}

// The monster goes back into a photo with its level, experience, held item
// and making counter; where no tile takes the photo it stays as it is.
void backIntoPhoto(GameContext& ctx) {
    Front f = front(ctx);
    auto* monster = dynamic_cast<CCharaNpc*>(f.actor);
    int slot = npcSlotOf(ctx, monster);
    if (!monster || slot < 0) return;
    int photo = MakePhoto(ctx, monster->GetLevel(), monster->Record(), monster->allyExp, monster->GetHeldItem(0),
                          monster->makeCounter);
    if (photo < 0) return;
    if (!PlaceNear(ctx, photo, f.x, f.y)) {
        ctx.items->instance(photo)->slotValues[2] = -1; // the item stays with the monster
        ctx.items->freeInstance(photo);
        return;
    }
    ctx.npcs[static_cast<std::size_t>(slot)].reset();
}

// Lays the item it holds in front of the player (or as near as a tile takes
// it); false, the item still held, when no tile does.
bool handOver(GameContext& ctx, CCharaNpc& holder, const Front& f) {
    if (!PlaceNear(ctx, holder.heldItem, f.x, f.y)) return false;
    holder.heldItem = -1;
    received(ctx);
    return true;
}

void collectMade(GameContext& ctx) {
    Front f = front(ctx);
    CCharaNpc* maker = holderInFront(ctx, f);
    if (!maker) return;
    if (maker->makeCounter == kMakeIdle) {
        handOver(ctx, *maker, f);
        return;
    }
    int result = MakeResult(maker->makeCounter, ctx.items->defOf(maker->heldItem));
    if (result == kCannotMake) {
        ctx.message->push("このアイテムは加工できません。\n返してもらいますか？", MSG_PLAIN, 15);
    } else {
        // Past its upkeeps but not yet turned (an ally that does not make): none left.
        int turnsLeft = result < 0 ? -result : 0;
        ctx.message->push(Format("加工が完了するまであと%dターンです。\n返してもらいますか？", turnsLeft), MSG_PLAIN,
                          15);
    }
    ctx.choice->offer(-1, {{"はい", kTakeItemBack}, {"いいえ", kNothing}});
}

void takeItemBack(GameContext& ctx) {
    Front f = front(ctx);
    if (CCharaNpc* holder = holderInFront(ctx, f)) handOver(ctx, *holder, f);
}

} // namespace

bool DispatchAllyCode(GameContext& ctx, int code) {
    if (code < kSwapWithFront || code > kTakeItemBack || !ctx.player) return false;
    switch (code) {
    case kSwapWithFront:
        swapWithFront(ctx);
        break;
    case kBackIntoPhoto:
        backIntoPhoto(ctx);
        break;
    case kCollectMade:
        collectMade(ctx);
        break;
    default:
        takeItemBack(ctx);
        break;
    }
    return true;
}

} // namespace vesk
