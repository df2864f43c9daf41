/*
 * Shared helpers for species specials: turning a SpecialShow and hit records into a queued action,
 * deciding when a sight-based special fires, and the base class that feeds a subclass's chance,
 * ready and act to specialOrStrike.
 */
#include "actors/monsters/attack_common.h"

#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "story/animation.h"

namespace vesk {

int ByLight(const GameContext& ctx, const CCharaNpc& m, int same, int other) {
    return SameLight(ctx, m) ? same : other;
}

void QueueSpecial(GameContext& ctx, CCharaNpc& m, const SpecialShow& show, std::vector<HitRecord> hits) {
    ActionParams p;
    p.animKind = show.animKind;
    // The effect animation runs from the monster toward the player and is built only for a nonzero
    // id.
    if (show.animation) p.animation = std::make_unique<CAnimation>(ctx, &m, ctx.player.get(), show.animation);
    p.startSound = show.startSound;
    p.startEffect = show.startEffect;
    p.endEffect = show.endEffect;
    p.hits = std::move(hits);
    QueueAction(ctx, show.duration, m, std::move(p));
}

void QueueOnPlayer(GameContext& ctx, CCharaNpc& m, const std::string& line, const SpecialShow& show) {
    std::vector<HitRecord> hits;
    hits.emplace_back(ctx.player.get(), line, 0);
    QueueSpecial(ctx, m, show, std::move(hits));
}

bool SeesPlayerForSpecial(GameContext& ctx, const CCharaNpc& m, int oneIn) {
    // A narrow-sighted monster returns before the draw; the chance is drawn before the condition
    // check, so a confused or sealed monster still uses one.
    if (m.narrowSight != 0 || !OneIn(ctx, oneIn)) return false;
    if (m.condition == COND_CHAOS || m.condition == COND_SEAL) return false;
    const CChara& player = *ctx.player;
    return m.CanSee(static_cast<int>(player.x), static_cast<int>(player.y));
}

bool CCharaNpcCloseSpecial::HostileAttack(GameContext& ctx) {
    return specialOrStrike(
               ctx, chance(ctx), [&] { return ready(ctx); }, [&] { act(ctx); }) &&
           strikeAllyBeside(ctx);
}

} // namespace vesk
