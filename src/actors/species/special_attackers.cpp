#include "actors/melee_attack.h"
#include "actors/player.h"
#include "actors/species/species_classes.h"
#include "actors/species/species_rules.h"
#include "items/use_common.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "turn/action_queue.h"

namespace vesk {

namespace {

// Queues a special action of the monster: one blow of no damage on the player
// carrying the line, the effect animation of `animation` (none when 0) toward
// the player, the sound and the start and end effects.
void queueOnPlayer(GameContext& ctx, CCharaNpc& m, const std::string& line, int animation, int sound, int startEffect,
                   int endEffect) {
    ActionParams p;
    p.animKind = 3;
    if (animation) p.animation = std::make_unique<CAnimation>(ctx, &m, ctx.player.get(), animation);
    p.startSound = sound;
    p.startEffect = startEffect;
    p.endEffect = endEffect;
    p.hits.emplace_back(ctx.player.get(), line, 0);
    QueueAction(ctx, kSpellFrames, m, std::move(p));
}

// The gaze that makes the player a puppet for a turn.
class CCharaNpcAmano : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override {
        CCharaPlayer& p = *ctx.player;
        return specialOrStrike(
                   ctx, SameLight(ctx, *this) ? 3 : 5, [&] { return p.condition != COND_PUPPET; },
                   [&] {
                       queueOnPlayer(ctx, *this,
                                     Format("%sは%sの瞳を覗き込んだ！\n%sは操られる！", name, p.name, p.name), 6, 0, 22,
                                     0);
                   }) &&
               strikeAllyBeside(ctx);
    }
};

// Beans thrown at whoever stands first on the line to the player, from the second variant on.
class CCharaNpcAzuki : public CCharaNpc {
public:
    using CCharaNpc::CCharaNpc;
    bool HostileAttack(GameContext& ctx) override {
        if (!strikePlayerBeside(ctx)) return false;
        if (variant >= 1) {
            if (CChara* hit = rangedTarget(ctx, SameLight(ctx, *this) ? 2 : 3)) {
                shoot(ctx, *hit);
                return false;
            }
        }
        return strikeAllyBeside(ctx);
    }

private:
    void shoot(GameContext& ctx, CChara& hit) {
        bool missed = RollMiss(ctx, hit, true);
        int damage = missed ? 0 : ComputeDamage(ctx, hit, true);
        ActionParams p;
        p.animKind = 2;
        p.startEffect = 3;
        p.hits.emplace_back(&hit, missed ? missMessage(*this) : hitMessage(*this, hit, damage), damage);
        QueueAction(ctx, 0, *this, std::move(p));
        ++actionsDone;
    }
};

template <class C>
std::unique_ptr<CCharaNpc> make(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level, int exp) {
    return std::make_unique<C>(ctx, s, variant, ally, level, exp);
}

} // namespace

std::unique_ptr<CCharaNpc> MakeSpecialAttacker(GameContext& ctx, const SpeciesDef& s, int variant, bool ally, int level,
                                               int exp) {
    switch (s.id) {
    case SpeciesId::Amano:
        return make<CCharaNpcAmano>(ctx, s, variant, ally, level, exp);
    case SpeciesId::Azuki:
        return make<CCharaNpcAzuki>(ctx, s, variant, ally, level, exp);
    default:
        return nullptr;
    }
}

} // namespace vesk
