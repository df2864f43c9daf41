/*
 * Works out the damage the player deals to one target, as an integer. Two fixed results come
 * first: 66 under DA_DAMAGE66, and 1 against one particular named target. Otherwise it builds an
 * effect multiplier e from the player's condition, character and floor. It also gathers the
 * target's defence D, a random spread Q and flat additions M, and picks one of four formulas by
 * character and abilities. The chosen formula is wrapped in X, then held to a floor lo and a
 * ceiling hi before it is returned.
 */
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace vesk {

namespace {

bool named(const CChara& t, const char* text) { return std::strcmp(t.name, text) == 0; }

} // namespace

int CCharaPlayer::ComputeDamage(GameContext& ctx, const CChara& t, bool primary) {
    if (count(DA_DAMAGE66) > 0) return 66;
    if (named(t, "福岩")) return 1;
    // For example, a powered-up player (1.5) hitting one of the three ghost names while carrying
    // one DA_GHOSTDAMAGE50 ends with e = 0.75.
    double e = condition == COND_POWERUP ? 1.5 : condition == COND_POWERDOWN ? 0.5 : 1.0;
    // The two counts add before multiplying, so one of each scales e by 0.5 + 0.1 = 0.6.
    if ((count(DA_GHOSTDAMAGE50) > 0 || count(DA_GHOSTDAMAGE10) > 0) &&
        (named(t, "幽霊") || named(t, "妄霊") || named(t, "幻霊")))
        e *= 0.5 * count(DA_GHOSTDAMAGE50) + 0.1 * count(DA_GHOSTDAMAGE10);
    int light = ctx.dungeon->light;
    bool sun = count(AA_FLOORSUN) > 0;
    // For PL_ROSVETH, sun or light 0 halves e unless a parasol is carried; light 1 with no sun
    // doubles it.
    if (plCode == PL_ROSVETH) {
        if ((sun || light == 0) && count(DA_PARASOL) == 0) e *= 0.5;
        if (!sun && light == 1) e *= 2;
    }
    if (plCode == PL_MIREL && ctx.dungeon->floorNumber < 10) e *= 0.5;
    if (plCode == PL_TAMSIN && exForm) e *= 2;
    int r = count(AA_RANDOM) > 0 ? ctx.rng.rand(16) : 0;
    double f = AttackMultiplier(t, ctx);
    int D = count(AA_IGNOREDEF) > 0 ? 0 : t.DefenceValue();
    if (t.condition == COND_ICE) D /= 2;
    int Q = ctx.rng.rand(20) + 80;
    // Q = 100 removes the random spread from the formulas.
    if (plCode == PL_WREN || count(AA_DAMAGEMAX) > 0) Q = 100;
    int m = AttributesMatching(ctx, t);
    // Example: one AA_ELEMENTAL5 with m = 2 matching attributes plus one AA_LEVEL10 gives M = 3 ×
    // 2 + 5 × 2 = 16.
    double M = 3.0 * (count(AA_ELEMENTAL5) * m + count(AA_DAMAGE3)) + 5.0 * (count(AA_LEVEL5) + 2 * count(AA_LEVEL10));
    double L = level, SP = spirit, W = attack, Wp = attackBonus, S = defence, Sp = defenceBonus;
    double k = count(DA_PLUSX2) > 0 ? 2 : 1;
    double lo = count(AA_LEAST13) > 0 ? 13 : 1;
    double hi = count(AA_IGNORELIMIT) > 0 ? 2'000'000'000.0 : 255;

    std::function<double()> X;
    // Checks ctx.characterIndex, not plCode; this off-hand formula uses the shield figures S and
    // Sp and is scaled by a, from 0.5 below level 10 up to 1.0 from level 50.
    if (ctx.characterIndex == PL_LINDE && !primary) {
        double a = L < 10 ? 0.5 : L < 20 ? 0.6 : L < 30 ? 0.7 : L < 40 ? 0.8 : L < 50 ? 0.9 : 1.0;
        if (count(AA_IGNORELEFTPENA) > 0) a = 1;
        double v = M + Q * a * (k * Sp + (L / 10 + 1) * (100 - D) * (S / 2 * SP / 50 + SP / 10) / 100 * e * f) / 100;
        X = [v] { return v; };
    } else if (count(AA_IGNOREPOWER) > 0) {
        // This formula draws its random factor afresh every time it is evaluated.
        X = [&] {
            return (ctx.rng.rand(20) + 80) * ((W / 2 + 5) * (100 - D) / 100 * (L / 10 + 1) * e * f + k * Wp) / 100;
        };
    } else if (count(AA_KIRI) > 0) {
        double v = M + Q * (k * Wp + f * e * (L / 10 + 1) * (D + 1) * (W / 2 * SP / 50 + SP / 10) / 10) / 100;
        X = [v] { return v; };
    } else {
        double v = M + Q * (k * Wp + f * e * (L / 10 + 1) * (100 - D) * ((W - r) / 2 * SP / 50 + SP / 10) / 100) / 100;
        X = [v] { return v; };
    }
    // For the fixed formulas this holds the result to [lo, hi]: v = 0.4 with lo = 1 gives 1, v =
    // 300 with hi = 255 gives 255, and v = 40.7 gives 40. Under AA_IGNOREPOWER each call to X
    // draws afresh, so each check and the returned value can come from different draws.
    double v = X();
    v = v <= lo ? lo : X();
    if (v >= hi) return static_cast<int>(hi);
    v = X();
    if (v <= lo) return static_cast<int>(lo);
    double last = X();
    return static_cast<int>(std::clamp(last, -2e9, 2e9));
}

} // namespace vesk
