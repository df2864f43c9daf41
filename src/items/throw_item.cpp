/*
 * Resolves a thrown item. ThrowItem lets go of the item and flies it up to ten tiles along the
 * player's facing. One outcome follows: the item lands near the end tile, burns up on a burning
 * target, is caught by an ally with SK_MAKE, or hits and is used up through hitEffect. hitEffect
 * hands rods to RodEffect, applies fixed effects for certain defs, and otherwise deals damage by
 * item kind. The message is pushed, and a 30-frame action carrying the flight animation is queued
 * before the monsters take their phase.
 */
#include "actors/monster_met.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/action_queue.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace vesk {

namespace {

constexpr int kThrowRange = 10;
constexpr int kThrowFrames = 30;
constexpr int kThrowAnim = 7, kCaughtAnim = 43, kBurntAnim = 30;
constexpr int kUndeadRace = 2;
constexpr int kFoodBane = 255;

// Three hungry spirits a thrown food fells at once.
bool hungersForFood(const CChara& target) {
    std::string_view n = target.name;
    return n == "ジキトリ" || n == "ダラシ" || n == "ヒダル神";
}

// What a thrown item does to the actor it hits; the message starts with the hit line.
std::string hitEffect(GameContext& ctx, int item, CChara& target, const std::string& hitLine) {
    const ItemInstance& it = *ctx.items->instance(item);
    const ItemDefinition& d = ctx.items->definition(it.def);
    const char* line = hitLine.c_str();
    const char* who = target.name;
    bool undead = target.Attributes().race == kUndeadRace;
    // Rods with defs 201 to 216 act as if their bolt had hit. An effect that writes nothing leaves
    // just the hit line.
    if (d.kind == ITEM_ROD && it.def >= 201 && it.def <= 216) {
        UseOutcome out = RodEffect(ctx, it.def, hitLine, &target);
        return out.message.empty() ? hitLine : out.message;
    }
    switch (it.def) {
    case 402:
        target.SetCondition(COND_CHAOS, 20);
        return Format("%s\n混乱状態になった。", line);
    case 404:
        target.SetCondition(COND_DARK, 20);
        return Format("%s\n目が見えなくなった。", line);
    case 405:
        WarpActor(ctx, target);
        return Format("%s\nワープした。", line);
    case 406:
        target.SetCondition(COND_SPEEDUP, 25);
        return Format("%s\n速く動けるようになった。", line);
    case 409:
        if (undead) {
            HurtByPlayer(ctx, target, 30);
            return Format("%s\n%sは30ポイントの\nダメージを受けた。", line, who);
        }
        HealActor(target, 30);
        return Format("%s\nHPが少し回復した。", line);
    case 410:
        HurtByPlayer(ctx, target, 30);
        return Format("%s\n厄くなった。", line);
    case 413: {
        int damage = ctx.rng.rand(30) + 60;
        HurtByPlayer(ctx, target, damage);
        return Format("%s\n%sは%dポイントの\nダメージを受けた。", line, who, damage);
    }
    case 414:
        if (undead) {
            HurtByPlayer(ctx, target, 255);
            return Format("%s\n%sは255ポイントの\nダメージを受けた。", line, who);
        }
        target.SetHp(target.GetMaxHp());
        return Format("%s\nHPが全回復した。", line);
    case 415:
    case 416: {
        // The old name is copied before the level change renames the target, so the message can
        // show both names.
        char before[sizeof target.name];
        std::memcpy(before, target.name, sizeof before);
        if (it.def == 415) {
            target.LevelUp();
        } else {
            target.LevelDown();
            // The weaker form now counts as met.
            if (auto* npc = dynamic_cast<CCharaNpc*>(&target)) MarkMonsterMet(ctx, npc->Record());
        }
        const char* pattern =
            it.def == 415 ? "%s\n%sはレベルが上がって、\n%sになった。" : "%s\n%sはレベルが下がって、\n%sになった。";
        return Format(pattern, line, before, target.name);
    }
    case 417:
        // The loop runs at most 100 steps and stops as soon as level 1 is reached. The maximum HP
        // then drops to 1.
        for (int i = 0; i < 100 && target.GetLevel() > 1; ++i) target.LevelDown();
        target.SetMaxHp(1);
        target.SetHp(target.GetHp());
        return hitLine;
    case 418:
        target.SetCondition(COND_POISON, 30);
        return hitLine;
    default:
        break;
    }
    // This is the fallback damage by kind. Weapons and shields hit for their base, and money hits
    // for (bonus + 1000) / 10, so a bonus of 500 gives 150. Anything else hits for rand(2) + 1.
    int damage = d.kind == ITEM_WEAPON || d.kind == ITEM_SHIELD ? d.base
                 : d.kind == ITEM_MONEY                         ? (it.bonus + 1000) / 10
                                                                : ctx.rng.rand(2) + 1;
    // Food fells the three spirits named in hungersForFood with a fixed 255.
    if (d.kind == ITEM_FOOD && hungersForFood(target)) damage = kFoodBane;
    HurtByPlayer(ctx, target, damage);
    return Format("%s\n%dポイントのダメージを与えた。", line, damage);
}

} // namespace

void ThrowItem(GameContext& ctx, int slot) {
    CCharaPlayer& p = *ctx.player;
    // A negative answer means nothing usable is in that slot, and then no action is spent.
    int item = ItemInHand(ctx, p, slot);
    if (item < 0) return;
    // The hand lets go before the item leaves the inventory.
    LetGo(p, slot);
    ++p.actionsDone;
    FlightPath path = FlyFromPlayer(ctx, kThrowRange);
    const std::string name = NameForMessage(ctx, item);
    const std::string throwLine = Format("%sは%sを投げた。", p.name, name.c_str());
    // This reference is read now while the instance is alive; the branches below may free it.
    const ItemInstance& it = *ctx.items->instance(item);
    // The item flies with its icon to whoever it hits, or to where it lands.
    std::unique_ptr<CAnimation> flight =
        path.target ? std::make_unique<CAnimation>(ctx, &p, path.target, CAnimation::kThrownItem)
                    : std::make_unique<CAnimation>(ctx, &p, static_cast<float>(path.endX),
                                                   static_cast<float>(path.endY), CAnimation::kThrownItem);
    // The flight icon is chosen by the item's kind.
    flight->iconIndex = ctx.items->definition(it.def).kind;
    int anim = kThrowAnim;
    std::string message;
    // The item leaves the inventory or the floor before it is placed, freed or handed over.
    TakeFromReach(ctx, slot, item);
    if (!path.target) {
        message = Format("%s\n%sは地面に落ちた。", throwLine.c_str(), name.c_str());
        // A landed item that no tile takes is freed.
        if (!PlaceNear(ctx, item, path.endX, path.endY)) ctx.items->freeInstance(item);
    } else if (path.target->burning && AbilityCount(ctx, AA_IGNOREBURNING) == 0) {
        if (it.shopStock) p.unpaidTotal += ctx.items->priceOf(item);
        message = Format("%s\n%sは燃え尽きた。", throwLine.c_str(), name.c_str());
        ctx.items->freeInstance(item);
        anim = kBurntAnim;
    } else if (auto* ally = dynamic_cast<CCharaNpc*>(path.target); ally && AllyHasSkill(*ally, SK_MAKE)) {
        if (it.shopStock) p.unpaidTotal += ctx.items->priceOf(item);
        // What it held before is laid down where it stands rather than lost.
        if (ally->heldItem >= 0 &&
            !PlaceNear(ctx, ally->heldItem, static_cast<int>(ally->x), static_cast<int>(ally->y)))
            ctx.items->freeInstance(ally->heldItem);
        ally->heldItem = item;
        ally->makeCounter = 0;
        message = Format("%s\n%sは%sを受け取った。", throwLine.c_str(), ally->name, name.c_str());
        anim = kCaughtAnim;
    } else {
        const std::string hitLine = Format("%s\n%sに当たった。", throwLine.c_str(), path.target->name);
        message = hitEffect(ctx, item, *path.target, hitLine);
        // In this branch the item is freed after its effect.
        ctx.items->freeInstance(item);
    }
    ctx.message->push(message, MSG_PLAIN, 15);
    ActionParams action = actionOf(anim);
    action.animation = std::move(flight);
    // The action is queued only after the outcome is settled. The monsters move in
    // FinishPlayerAction, and the ability counts are rebuilt last because a hand let go.
    QueueAction(ctx, kThrowFrames, p, std::move(action));
    FinishPlayerAction(ctx);
    RebuildAbilityCounts(ctx);
}

} // namespace vesk
