#include "actors/chara.h"
#include "actors/player.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/turn.h"

namespace vesk {

namespace {

constexpr int kHitSound = 5;

CChara* firstTarget(GameContext& ctx, const QueuedAction& a) {
    return a.hits.empty() ? nullptr : a.hits.front().target.get(ctx);
}

void applyHits(GameContext& ctx, QueuedAction& a, ActorRef& killer) {
    for (const HitRecord& hit : a.hits) {
        CChara* target = hit.target.get(ctx);
        if (!target) continue;
        bool wasBelowZero = target->GetHp() < 0;
        target->TakeDamage(hit.damage);
        if (target->GetHp() <= 0 && !wasBelowZero) {
            target->lastAttacker = a.actor;
            killer = a.actor;
        }
        if (hit.message[0]) ctx.message->push(hit.message, MSG_PLAIN, 15);
        if (hit.damage != 0) ctx.sound->play(kHitSound);
    }
    a.hitsApplied = 1;
}

void playPendingSounds(GameContext& ctx) {
    auto play = [&](CChara& actor) {
        if (actor.pendingSound == 0) return;
        ctx.bgm->duck();
        ctx.sound->play(actor.pendingSound);
        actor.pendingSound = 0;
    };
    play(*ctx.player);
    for (auto& npc : ctx.npcs)
        if (npc) play(*npc);
}

// Removes every action of the dead monster. `current` keeps naming the action
// being played: it moves back for each removed action ahead of it, and names
// the one that followed when the current action itself is removed. Answers
// whether it was.
bool dropActionsOf(GameContext& ctx, const CChara& dead, std::size_t& current) {
    bool removedCurrent = false;
    ActorRef ref = ActorRef::to(&dead);
    const std::size_t original = current;
    std::size_t k = 0;
    for (auto it = ctx.actionQueue.begin(); it != ctx.actionQueue.end(); ++k) {
        if (it->actor == ref) {
            if (k == original)
                removedCurrent = true;
            else if (k < original)
                --current;
            it = ctx.actionQueue.erase(it);
        } else {
            ++it;
        }
    }
    return removedCurrent;
}

struct Outcome {
    bool goOn = false;    // play the next action in this frame too
    bool removed = false; // the action left the queue, so its index names the next one
    bool fell = false;    // the player fell: the queue is gone
};

// Whether the next action starts in this frame too: steps of different actors
// play together, while a lunge, a spell or a blink plays alone, and so does the
// player's own step in a phase where some monster did more than move.
bool nextStartsNow(const GameContext& ctx, const CChara* doer) {
    if (ctx.phaseMovesOnly == 0 && doer == ctx.player.get()) return false;
    return doer && (doer->animKind == 0 || doer->animKind == 1) && !ctx.effect;
}

// Plays the action at index i for one frame. Deaths may remove actions ahead of
// it, so i is kept up to date.
Outcome playAt(CTurn& turn, GameContext& ctx, std::size_t& i) {
    QueuedAction& a = ctx.actionQueue[i];
    CChara* actor = a.actor.get(ctx);
    if (!actor) {
        // Its actor has left the floor: nothing of the action is played.
        ctx.actionQueue.erase(ctx.actionQueue.begin() + static_cast<std::ptrdiff_t>(i));
        return {true, true, false};
    }
    if (!ctx.player->CanSee(static_cast<int>(actor->x), static_cast<int>(actor->y))) a.counter = 0;

    if (!a.started && !a.hitsApplied) {
        if (a.startSound) ctx.sound->play(a.startSound);
        RunEffect(turn, actor, ctx, a.startEffect, firstTarget(ctx, a));
        a.started = 1;
        if (!a.hits.empty()) return {};
        a.hitsApplied = 1;
    }
    ActorRef killer;
    if (a.started && !a.hitsApplied) applyHits(ctx, a, killer);

    for (const HitRecord& hit : a.hits) {
        if (CChara* t = hit.target.get(ctx)) {
            t->animCounter = a.counter;
            t->animKind = hit.damage != 0 ? 4 : 0;
        }
    }
    actor = a.actor.get(ctx);
    if (actor) actor->animCounter = a.counter;
    --a.counter;
    if (actor) actor->animKind = a.animKind;
    if (a.counter > 0) return {nextStartsNow(ctx, actor), false, false};

    // The action has played out.
    for (const HitRecord& hit : a.hits)
        if (CChara* t = hit.target.get(ctx)) t->animKind = 0;
    if (ctx.player->GetHp() <= 0) {
        ctx.player->OnDeath(ctx, killer, 1);
        if (ctx.player->GetHp() <= 0) {
            ctx.actionQueue.clear();
            return {false, true, true};
        }
    }
    ActorRef doer = a.actor;
    bool removed = false;
    for (auto& slot : ctx.npcs) {
        if (!slot || slot->GetHp() > 0) continue;
        removed |= dropActionsOf(ctx, *slot, i);
        slot->OnDeath(ctx, doer, 1);
    }
    if (removed) return {true, true, false};

    QueuedAction& done = ctx.actionQueue[i];
    if (done.animation) ctx.effect = std::move(done.animation);
    bool ok = RunEffect(turn, doer.get(ctx), ctx, done.endEffect, firstTarget(ctx, done));
    if (i < ctx.actionQueue.size()) ctx.actionQueue.erase(ctx.actionQueue.begin() + static_cast<std::ptrdiff_t>(i));
    if (!ok) {
        bool stop = turn.stopAfterAction != 0;
        turn.stopAfterAction = 0;
        return {!stop, true, false};
    }
    CChara* doerNow = doer.get(ctx);
    if (doerNow) doerNow->animKind = 0;
    return {nextStartsNow(ctx, doerNow), true, false};
}

} // namespace

void PlayQueue(CTurn& turn, GameContext& ctx) {
    std::size_t i = 0;
    while (i < ctx.actionQueue.size()) {
        Outcome o = playAt(turn, ctx, i);
        if (o.fell) return;
        if (!o.removed) ++i;
        if (!o.goOn) break;
    }
    playPendingSounds(ctx);
}

} // namespace vesk
