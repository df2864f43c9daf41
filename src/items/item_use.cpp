#include "items/item_use.h"

#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/photo.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/animation.h"
#include "story/message.h"
#include "world/dungeon.h"
#include "world/tiles.h"

#include <memory>

namespace vesk {

namespace {

constexpr int kEquipSound = 44;

// One of the player's hands: the slot it holds and the strength and bonus it gives.
struct Hand {
    int& slot;
    int& strength;
    int& bonus;
    void empty() const { slot = -1, strength = bonus = 0; }
};

// The hand takes the item, or gives it back when it already holds it; the
// other hand lets go of the item it takes.
void toggle(GameContext& ctx, Hand hand, Hand other, int slot, int item) {
    ctx.sound->play(kEquipSound);
    if (ItemInHand(ctx, *ctx.player, hand.slot) == item) {
        hand.empty();
        ctx.message->push("装備を外した。", MSG_PLAIN, 15);
        return;
    }
    hand.slot = slot;
    if (other.slot == slot) other.empty();
    hand.strength = ctx.items->strengthOf(item);
    hand.bonus = ctx.items->instance(item)->bonus;
    ctx.message->push(Format("%sを装備した。", NameForMessage(ctx, item).c_str()), MSG_PLAIN, 15);
}

// A used item goes, unless its effect already took it out of play (a
// restored inventory frees what was carried).
void destroyIfStillThere(GameContext& ctx, int slot, int item) {
    const ItemInstance* it = ctx.items->instance(item);
    if (!it || !it->inUse) return;
    if (slot != CCharaPlayer::kUnderfoot && ctx.player->inventory[static_cast<std::size_t>(slot)] != item) return;
    DestroyUsedItem(ctx, slot, item);
}

void charge(GameContext& ctx, const ItemInstance& it, int amount) {
    if (it.shopStock) ctx.player->unpaidTotal += amount;
}

// Whether the player may read a grimoire that asks for this level.
bool mayRead(GameContext& ctx, int required) {
    const CCharaPlayer& p = *ctx.player;
    int lowered = required - 2 * (AbilityCount(ctx, AA_SCROLLLEVEL2) + AbilityCount(ctx, DA_SCROLLLEVEL2));
    return p.level >= lowered || AbilityCount(ctx, DA_IGNORESCROLLLEVEL) > 0 ||
           (AbilityCount(ctx, DA_HARFSCROLLLEVEL) > 0 && p.level >= lowered / 2) || ctx.characterIndex == PL_OMBRA ||
           ctx.dungeon->Ranking() == CDungeon::RankingClass::Ir1;
}

} // namespace

void UseItem(GameContext& ctx, int slot, bool mainHand) {
    CCharaPlayer& p = *ctx.player;
    int item = ItemInHand(ctx, p, slot);
    if (item < 0) return;
    const ItemInstance& it = *ctx.items->instance(item);
    const int kind = ctx.items->definition(it.def).kind;
    bool equipment = kind == ITEM_WEAPON || kind == ITEM_SHIELD;
    if (slot == CCharaPlayer::kUnderfoot && equipment) {
        ctx.message->push("地面に置いてあるままでは出来ない。", MSG_PLAIN, 15);
        return;
    }
    Hand weapon{p.weaponSlot, p.attack, p.attackBonus}, shield{p.shieldSlot, p.defence, p.defenceBonus};
    if (kind == ITEM_WEAPON && mainHand) {
        toggle(ctx, weapon, shield, slot, item);
    } else if (kind == ITEM_SHIELD || !mainHand) {
        toggle(ctx, shield, weapon, slot, item);
    } else if (kind == ITEM_ROD) {
        ++p.actionsDone;
        if (it.bonus >= 1) charge(ctx, it, ctx.items->priceOf(item) / 10);
        UseEffect(ctx, item);
    } else if (kind == ITEM_SCROLL) {
        charge(ctx, it, ctx.items->priceOf(item));
        ++p.actionsDone;
        if (mayRead(ctx, ctx.items->strengthOf(item))) {
            WorldWatch watch(ctx);
            UseEffect(ctx, item);
            // A grimoire that takes the player home is used up there, and
            // nothing is left here to finish.
            if (watch.replaced()) {
                destroyIfStillThere(ctx, slot, item);
                return;
            }
        } else {
            ctx.message->push(
                Format("しかし要求レベルが足りない。\n%sは読めなくなった。", NameForMessage(ctx, item).c_str()),
                MSG_PLAIN, 15);
        }
        destroyIfStillThere(ctx, slot, item);
    } else if (kind == ITEM_MONEY) {
        charge(ctx, it, ctx.items->priceOf(item));
        ++p.actionsDone;
        p.money += it.bonus + 1000;
        DestroyUsedItem(ctx, slot, item);
    } else if (kind == ITEM_FILM) {
        if (ctx.dungeon->InShop(static_cast<int>(p.x), static_cast<int>(p.y))) {
            ctx.message->push("店の中では使えない。", MSG_PLAIN, 15);
            return;
        }
        bool done = it.slotValues[0] != -1 ? ReleasePhoto(ctx, item) : TakePhoto(ctx);
        // The camera flashes on the tile in front, photo or not.
        int facing = p.facing & 7;
        ctx.effect = std::make_unique<CAnimation>(ctx, &p, static_cast<float>(static_cast<int>(p.x) + kDirX[facing]),
                                                  static_cast<float>(static_cast<int>(p.y) + kDirY[facing]),
                                                  CAnimation::kCameraFlash);
        ++p.actionsDone;
        if (done) DestroyUsedItem(ctx, slot, item);
    } else {
        charge(ctx, it, ctx.items->priceOf(item));
        ++p.actionsDone;
        UseEffect(ctx, item);
        destroyIfStillThere(ctx, slot, item);
    }
    FinishPlayerAction(ctx);
    RebuildAbilityCounts(ctx);
}

} // namespace vesk
