/*
 * Works out and applies damage dealt and taken by monsters. ComputeDamage has two formulas.
 * Against the player, the player's defence, defence bonus and several equipment abilities shape a
 * result held between 1 and 255. Against any other actor, the target's defence and race skills
 * scale the monster's attack, with a floor of 1. ReserveDamage lowers pendingHp, and TakeDamage
 * lowers hp and may end sleep, ice or dormancy. Both saturate instead of wrapping.
 */
#include "actors/npc.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <algorithm>
#include <climits>

namespace vesk {

namespace {

// The skill that makes an ally strike harder at (and suffer less from) each race.
constexpr int kRaceSkill[8] = {SK_HUMAN, SK_APPARITION, SK_GHOST, SK_GOD, SK_ITEM, SK_APPANIMAL, SK_NOLIFE, SK_NATURE};

bool hasRaceSkill(const CChara& a, int race) {
    // Races outside 0 to 7 never match a skill.
    return race >= 0 && race < 8 && a.skills[static_cast<std::size_t>(kRaceSkill[race])] != 0;
}

int attackOf(const CChara& a) {
    const auto* npc = dynamic_cast<const CCharaNpc*>(&a);
    return npc ? npc->attack : 0;
}

// Hit points may go far below zero, but never wrap round.
int saturatingSub(int a, int v) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) - v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

} // namespace

int CCharaNpc::ComputeDamage(GameContext& ctx, const CChara& t, bool) {
    const CCharaPlayer& player = *ctx.player;
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    // b is the condition multiplier. e is a percentage drawn from 80 to 100, fixed at 100 for one
    // character; DA_MINIMUM is applied last, so 80 wins over it.
    double b = condition == COND_POWERUP ? 1.5 : condition == COND_POWERDOWN ? 0.5 : 1.0;
    if (player.plCode == PL_TAMSIN && player.exForm) b *= 0.5;
    double e = ctx.rng.rand(20) + 80;
    if (player.plCode == PL_WREN) e = 100;
    if (n(DA_MINIMUM) > 0) e = 80;

    if (&t == &player) {
        if (n(DA_ODD1) > 0 && ctx.rng.rand(15) == 0) return 1;
        double f = DefenceMultiplier(*this, ctx);
        double G = t.condition == COND_ICE ? player.defence / 2 : player.defence;
        double P = player.defenceBonus;
        if (ctx.characterIndex == PL_LINDE) G = P = 0;
        double k = n(DA_PLUSX2) > 0 ? 2 : 1;
        double A = attack;
        int m = AttributesMatching(ctx, *this);
        // With G 20, A 50, P 0, k 1, and b, f and e at 1, 1 and 100: 40 - 10 - 0 - 20 * (1 -
        // 50/255) is about 13.9, so 13 before the ability subtractions.
        double R = ((100 - G) * A / 100 - G * 0.5 - k * P - G * (1 - A / 255)) * b * f * e / 100 - 3 * n(DA_DAMAGE3) -
                   3 * n(DA_ELEMENTAL3) * m;
        if (R >= 255) return 255;
        if (R <= 1) return 1;
        return static_cast<int>(R);
    }

    int D = t.DefenceValue();
    if (t.condition == COND_ICE) D /= 2;
    int theirRace = t.Attributes().race;
    if (isAlly && hasRaceSkill(*this, theirRace)) b *= 1.5;
    if (t.isAlly && hasRaceSkill(t, race)) b *= 0.75;
    if (isAlly && skills[SK_HANDE] && attackOf(t) < attack) b *= 0.75;
    // Integer arithmetic in 64 bits: D 20 with attack 50 gives 40, and then e 90 with b 1.5 gives
    // 90 * 60 / 100 = 54.
    long long product = static_cast<long long>(100 - D) * attack / 100;
    double R = e * (static_cast<double>(product) * b) / 100;
    if (R <= 1) return 1;
    return static_cast<int>(std::min(R, static_cast<double>(INT_MAX)));
}

void CCharaNpc::ReserveDamage(int v) { pendingHp = saturatingSub(pendingHp, v); }

void CCharaNpc::TakeDamage(int v) {
    hp = saturatingSub(hp, v);
    // SK_TASUKI gives one chance in 64 to survive a lethal blow on 1 hit point.
    if (skills[SK_TASUKI] && hp <= 0 && game_.rng.rand(63) == 0) hp = 1;
    // Sleep always breaks on a blow; ice breaks unless AA_NOBREAKICE is held.
    if (condition == COND_SLEEP) condition = conditionTurns = 0;
    if (condition == COND_ICE && AbilityCount(game_, AA_NOBREAKICE) == 0) condition = conditionTurns = 0;
    if (condition == COND_DORMANT) {
        // A silent blow may leave it dozing until its next upkeep.
        if (AbilityCount(game_, DA_SILENTATTACK) > 0 && game_.rng.rand(7) == 0)
            conditionTurns = 0;
        else
            condition = conditionTurns = 0;
    }
}

} // namespace vesk
