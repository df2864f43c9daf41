#pragma once
#include "actors/actor_ref.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace vesk {

struct GameContext;
class CChara;
class CAnimation;

// One blow of an action: applied to its target when the action plays.
struct HitRecord {
    static constexpr int kMessageBytes = 164; // 163 bytes of text and the zero
    ActorRef target;
    char message[kMessageBytes] = {};
    int damage = 0;
    HitRecord() = default;
    HitRecord(const CChara* t, std::string_view text, int v);
};

// An action decided now and played out frame by frame by the turn engine.
// The animation is only named here, so the special members that delete it live
// beside QueueAction.
struct QueuedAction {
    static constexpr int kMaxHits = 32;
    QueuedAction();
    ~QueuedAction();
    QueuedAction(QueuedAction&&) noexcept;
    QueuedAction& operator=(QueuedAction&&) noexcept;
    int counter = 0;
    int animKind = 0;
    ActorRef actor;
    std::vector<HitRecord> hits;
    std::unique_ptr<CAnimation> animation;
    int startSound = 0;
    int startEffect = 0;
    int endEffect = 0;
    uint8_t started = 0;
    uint8_t hitsApplied = 0;
};

using ActionQueue = std::deque<QueuedAction>;

// What an action looks like and does besides its blows.
struct ActionParams {
    ActionParams();
    ~ActionParams();
    ActionParams(ActionParams&&) noexcept;
    ActionParams& operator=(ActionParams&&) noexcept;
    int animKind = 0;
    std::unique_ptr<CAnimation> animation;
    int startSound = 0;
    int startEffect = 0;
    int endEffect = 0;
    std::vector<HitRecord> hits;
};

// The common shape: an animation kind, the blows, and an end effect.
inline ActionParams actionOf(int animKind, std::vector<HitRecord> hits = {}, int endEffect = 0) {
    ActionParams p;
    p.animKind = animKind;
    p.hits = std::move(hits);
    p.endEffect = endEffect;
    return p;
}

// Appends an action of the actor to the queue and starts its animation.
// Hits beyond the limit of one action are dropped.
void QueueAction(GameContext& ctx, int duration, CChara& actor, ActionParams params);

// Usual lengths in frames.
constexpr int kStepFrames = 12;
constexpr int kMeleeFrames = 20;
constexpr int kSpellFrames = 30;

} // namespace vesk
