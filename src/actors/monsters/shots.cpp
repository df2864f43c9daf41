/*
 * Ranged attacks for species that shoot or breathe. CCharaNpcShooter fixes the order of a turn:
 * the player beside it, then a shot along the line, then an ally beside it. Each subclass supplies
 * the shot itself. queueShot and aimedShot build the single hit record handed to QueueSpecial.
 * Kappa2, Kubi and Nure order their steps differently and check the ranged special before any
 * blow.
 */
#include "actors/monsters/shots.h"

#include "actors/melee_attack.h"
#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"

namespace vesk {

namespace {

// Fire from afar: the quarter rule for the player, nothing for an ally that ignores fire.
int fireDamage(const GameContext& ctx, const CChara& hit, int v) {
    // The player gets the quarter rule on the fire abilities. An ally with SK_IGNOREFIRE takes
    // nothing, and any other actor takes the full amount.
    if (&hit == ctx.player.get()) return QuarterRule(ctx, v, DA_FIRE, DA_FIRE25);
    return AllyHasSkill(hit, SK_IGNOREFIRE) ? 0 : v;
}

} // namespace

bool CCharaNpcShooter::HostileAttack(GameContext& ctx) {
    // Each step that returns false ends the attack here; only a true result moves on to the next
    // step.
    if (!strikePlayerBeside(ctx)) return false;
    // When shoots() is false, rangedTarget is never called, so no chance is drawn.
    if (shoots()) {
        // The actor returned may be one standing between it and the player, and that actor takes
        // the shot.
        if (CChara* hit = rangedTarget(ctx, chance(ctx))) {
            shoot(ctx, *hit);
            ++actionsDone;
            return false;
        }
    }
    return strikeAllyBeside(ctx);
}

void CCharaNpcShooter::queueShot(GameContext& ctx, CChara& hit, const std::string& line, int damage, int startEffect) {
    SpecialShow show;
    show.duration = 0;
    show.animKind = 2;
    show.startEffect = startEffect;
    std::vector<HitRecord> hits;
    hits.emplace_back(&hit, line, damage);
    QueueSpecial(ctx, *this, show, std::move(hits));
}

void CCharaNpcShooter::aimedShot(GameContext& ctx, CChara& hit, int startEffect) {
    // The damage is reckoned before the miss is rolled, as for a strike.
    int damage = ComputeDamage(ctx, hit, true);
    if (RollMiss(ctx, hit, true))
        queueShot(ctx, hit, missMessage(*this), 0, startEffect);
    else
        queueShot(ctx, hit, hitMessage(*this, hit, damage), damage, startEffect);
}

void CCharaNpcBasan::shoot(GameContext& ctx, CChara& hit) {
    // ByLight chooses one of two base strengths by light, and variant + 1 multiplies it: variant 2
    // turns 10 into 30.
    int damage = fireDamage(ctx, hit, ByLight(ctx, *this, 15, 10) * (variant + 1));
    // No miss is rolled, so the fire always lands, though fireDamage may bring it to 0.
    queueShot(ctx, hit, hitMessage(*this, hit, damage), damage, 34);
}

void CCharaNpcFox::shoot(GameContext& ctx, CChara& hit) {
    // The miss is rolled before any damage is reckoned, unlike aimedShot.
    if (RollMiss(ctx, hit, true)) {
        queueShot(ctx, hit, missMessage(*this), 0, 13);
        return;
    }
    // Only variants 3 and up shoot, so the multiplier is at least 1: variant 3 gives one base and
    // variant 4 two.
    int damage = (variant - 2) * ByLight(ctx, *this, 20, 15);
    queueShot(ctx, hit, hitMessage(*this, hit, damage), damage, 13);
}

bool CCharaNpcKappa2::HostileAttack(GameContext& ctx) {
    if (CChara* hit = rangedTarget(ctx, chance(ctx))) {
        shoot(ctx, *hit);
        ++actionsDone;
        return false;
    }
    // The light is tried before any blow. Because && short-circuits, an ally is struck only if the
    // neighbour step did not end the turn.
    return strikeNeighbour(ctx, playerOrAnyInChaos) && strikeAllyBeside(ctx);
}

void CCharaNpcKappa2::shoot(GameContext& ctx, CChara& hit) {
    // The shot itself carries zero damage; the line names only the light.
    queueShot(ctx, hit, Format("%sは%sに\n不思議な光を放った。", name, hit.name), 0, 27);
}

bool CCharaNpcKubi::HostileAttack(GameContext& ctx) {
    if (SeesPlayerForSpecial(ctx, *this, 5)) {
        const CChara& p = *ctx.player;
        // Reckoned as Basan's fire: a base by light times variant + 1, with the player's fire
        // abilities taken off.
        int damage = fireDamage(ctx, p, ByLight(ctx, *this, 15, 10) * (variant + 1));
        SpecialShow show;
        show.duration = 0;
        show.startSound = 5;
        show.startEffect = 33;
        std::vector<HitRecord> hits;
        hits.emplace_back(
            &p, Format("%sは怨念の炎を吐いた。\n%sに%dポイントのダメージを与えた。", name, p.name, damage), damage);
        QueueSpecial(ctx, *this, show, std::move(hits));
        ++actionsDone;
        return false;
    }
    return strikePlayerBeside(ctx) && strikeAllyBeside(ctx);
}

bool CCharaNpcNure::HostileAttack(GameContext& ctx) {
    // The chance figure passed depends on light: 4 or 5.
    if (SeesPlayerForSpecial(ctx, *this, ByLight(ctx, *this, 4, 5))) {
        CChara& p = *ctx.player;
        // Damage is reckoned before the miss roll, as in aimedShot. A miss puts 0 into the hit
        // record.
        int damage = ComputeDamage(ctx, p, true);
        bool missed = RollMiss(ctx, p, true);
        SpecialShow show;
        show.duration = 0;
        show.startSound = 5;
        show.startEffect = 19;
        std::vector<HitRecord> hits;
        hits.emplace_back(&p, missed ? missMessage(*this) : hitMessage(*this, p, damage), missed ? 0 : damage);
        QueueSpecial(ctx, *this, show, std::move(hits));
        ++actionsDone;
        return false;
    }
    return strikePlayerBeside(ctx) && strikeAllyBeside(ctx);
}

} // namespace vesk
