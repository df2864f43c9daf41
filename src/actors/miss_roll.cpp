/*
 * Decides whether this character's attack on t misses, returning true on a miss; a stopped target
 * is never missed. The odds are one in chance, from 8, or 4 when the attacker is in the dark,
 * scaled by separate rules for the player as target, the player as attacker, and every other pair.
 */
#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"

namespace vesk {

bool CChara::RollMiss(GameContext& ctx, const CChara& t, bool ranged) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    if (t.condition == COND_STOP) return false;
    int chance = condition == COND_DARK ? 4 : 8;
    const CCharaPlayer& player = *ctx.player;
    if (&t == &player) {
        // Doubling chance makes misses rarer: at 25 of 100 HP the player is missed one in 16
        // rather than one in 8.
        if (t.GetHp() <= t.GetMaxHp() * 0.25 && ctx.characterIndex != PL_TESSA) chance *= 2;
        if (n(DA_SHIDDINGDEFSPEED) > 0 || n(DA_SHIDDINGDAMAGE30) > 0 || n(DA_SHIDDING) > 0)
            chance /= 4;
        else if (n(AA_HIDDING) > 0 || n(DA_HIDDING) > 0 || (ranged && n(DA_EHIDDING) > 0))
            chance /= 2;
        if (player.ward == 1) chance /= 2;
        if (n(DA_EHIDDINGNHIT) > 0) return ranged;
        return ctx.rng.rand(chance - 1) == 0;
    }
    if (!t.isAlly && t.Evasive()) chance /= 2;
    if (this == &player) {
        if (player.hp <= player.maxHp * 0.25) {
            if (ctx.characterIndex == PL_TESSA) return false;
            chance /= 2;
        }
        if (n(AA_HITDOWN) > 0) chance /= 2;
        if (n(AA_HITUP) > 0) chance *= 2;
        if (n(AA_HIT) > 0) return false;
        return ctx.rng.rand(chance - 1) == 0;
    }
    if (isAlly && skills[SK_HIT]) return false;
    if (t.skills[SK_SUPERAVOID])
        chance /= 4;
    else if (t.skills[SK_AVOID])
        chance /= 2;
    return ctx.rng.rand(chance - 1) == 0;
}

} // namespace vesk
