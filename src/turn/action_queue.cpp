/*
 * Defines the special members of the action records where CAnimation is a complete type, and
 * QueueAction, which starts the actor's animation and appends one QueuedAction built from moved-in
 * parameters to the game's action queue.
 */
#include "turn/action_queue.h"

#include "actors/chara.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "story/animation.h"

namespace vesk {

QueuedAction::QueuedAction() = default;
QueuedAction::~QueuedAction() = default;
QueuedAction::QueuedAction(QueuedAction&&) noexcept = default;
QueuedAction& QueuedAction::operator=(QueuedAction&&) noexcept = default;

ActionParams::ActionParams() = default;
ActionParams::~ActionParams() = default;
ActionParams::ActionParams(ActionParams&&) noexcept = default;
ActionParams& ActionParams::operator=(ActionParams&&) noexcept = default;

// The text is cut to the fixed array through copyBounded, given the array's full size.
HitRecord::HitRecord(const CChara* t, std::string_view text, int v) : target(ActorRef::to(t)), damage(v) {
    copyBounded(message, sizeof message, text);
}

void QueueAction(GameContext& ctx, int duration, CChara& actor, ActionParams params) {
    // The actor's counters are set now, so its animation runs before the queue reaches the action.
    actor.animKind = params.animKind;
    actor.animCounter = duration;
    QueuedAction a;
    a.counter = duration;
    a.animKind = params.animKind;
    a.actor = ActorRef::to(&actor);
    a.hits = std::move(params.hits);
    // Given 40 hits, the first 32 are kept.
    if (a.hits.size() > QueuedAction::kMaxHits) a.hits.resize(QueuedAction::kMaxHits);
    a.animation = std::move(params.animation);
    a.startSound = params.startSound;
    a.startEffect = params.startEffect;
    a.endEffect = params.endEffect;
    ctx.actionQueue.push_back(std::move(a));
}

} // namespace vesk
