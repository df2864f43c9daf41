/*
 * Applies the side effects of a blow that has landed. AfterMonsterBlow adds counter and reflect
 * damage, floor-wide stops, drain, and a 10-in-100 roll for the attacker's condition skills, then
 * returns the damage to record. AfterPlayerBlow handles recoil and healing, a single shared roll
 * for every per-copy condition chance, the weapon's hit counter, spirit and fullness. rand(n) here
 * yields 0 to n inclusive, which is why the 14-entry table is indexed with rand(13).
 */
#include "actors/strike_effects.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "shell/game_context.h"

#include <algorithm>
#include <cstdio>

namespace vesk {

namespace {

// When the hit counter fills, the weapon's definition becomes the junbi row if AA_JUNBI is held,
// and the kiseki row otherwise.
constexpr int kJunbiRow = 171, kKisekiRow = 170;
// The hits are stored in slot 7 of the weapon instance's slotValues.
constexpr int kHitCounterSlot = 7, kHitsToChange = 256;
// Returned as the recorded damage on a deadly blow.
constexpr int kDeadlyDamage = 9999;

struct Given {
    int code, turns;
};
// All 14 entries are equally likely. COND_STOP appears twice, for 4 and for 10 turns, so stop
// comes up 2 times in 14.
constexpr Given kRandomConditions[] = {
    {COND_STOP, 4},    {COND_POWERUP, 50}, {COND_POWERDOWN, 50}, {COND_STUN, 5},   {COND_STOP, 10},
    {COND_POISON, 30}, {COND_PHANTOM, 30}, {COND_DARK, 20},      {COND_CHAOS, 20}, {COND_SLEEP, 10},
    {COND_SEAL, 100},  {COND_SPEEDUP, 25}, {COND_SPEEDDOWN, 25}, {COND_ICE, 9999}};

// The monster's skills that may give its target a condition, in the order they act.
struct SkillCondition {
    int skill;
    Given given;
};
// Every listed skill the attacker has is applied in this order; SK_STOP appears twice, so it sets
// stop for 4 turns and then for 10.
constexpr SkillCondition kSkillConditions[] = {
    {SK_STOP, {COND_STOP, 4}},
    {SK_SPEEDDOWN, {COND_SPEEDDOWN, 25}},
    {SK_DARK, {COND_DARK, 20}},
    {SK_SLEEP, {COND_SLEEP, 10}},
    {SK_SEAL, {COND_SEAL, 100}},
    {SK_PHANTOM, {COND_PHANTOM, 30}},
    {SK_POWERDOWN, {COND_POWERDOWN, 50}},
    {SK_STOP, {COND_STOP, 10}},
    {SK_ICE, {COND_ICE, 9999}},
    {SK_POISON, {COND_POISON, 30}},
    {SK_CHAOS, {COND_CHAOS, 20}},
};

// The equipment's chances per hit, 5 in 100 for each copy: code, condition.
struct AbilityCondition {
    int ability;
    Given given;
};
// Tested against the same roll r as every other chance in AfterPlayerBlow.
constexpr AbilityCondition kSealToChaos[] = {
    {AA_SEAL, {COND_SEAL, 100}},      {AA_PHANTOM, {COND_PHANTOM, 30}},     {AA_SPEEDUP, {COND_SPEEDUP, 25}},
    {AA_POWERUP, {COND_POWERUP, 50}}, {AA_POWERDOWN, {COND_POWERDOWN, 50}}, {AA_STOP, {COND_STOP, 10}},
    {AA_ICE, {COND_ICE, 9999}},
};

void appendCounterLine(std::string& message, const CChara& attacker, int cd) {
    // snprintf cuts the result at 255 bytes, so a long message loses its end.
    char line[256];
    std::snprintf(line, sizeof line, "%s\n%sにも%dポイントのダメージ。", message.c_str(), attacker.name, cd);
    message = line;
}

} // namespace

void GiveRandomCondition(GameContext& ctx, CChara& target) {
    const Given& g = kRandomConditions[ctx.rng.rand(13)];
    target.SetCondition(g.code, g.turns);
}

// A divisor of 0, or a sealed target, means no counter. A negative divisor returns the full
// damage, and a positive one divides it: damage 40 with divisor 4 returns 10. The attacker is left
// at 1 hp rather than killed.
void ShadowCounter(GameContext& ctx, CChara& attacker, CChara& target, int damage, std::string& message) {
    int divisor = target.ShadowCounterDivisor(ctx);
    if (divisor == 0 || target.condition == COND_SEAL) return;
    int cd = divisor > 0 ? damage / divisor : damage;
    appendCounterLine(message, attacker, cd);
    attacker.TakeDamage(cd);
    if (attacker.GetHp() <= 0) attacker.SetHp(1);
}

int AfterMonsterBlow(GameContext& ctx, CChara& attacker, CChara& target, int damage, std::string& message) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    // Weights give each copy of AA_COUNTER2 4 eighths of the damage. With one copy and damage 37:
    // 37 / 8 = 4, so cd = 16.
    int counters = 4 * n(AA_COUNTER2) + 2 * n(AA_COUNTER4) + n(AA_COUNTER8) + 2 * n(DA_COUNTER4) + n(DA_COUNTER8);
    if (counters > 0) {
        int cd = counters * (damage / 8);
        appendCounterLine(message, attacker, cd);
        attacker.pendingCounter = cd;
    }
    // When both apply, the reflect value replaces the ability counter in pendingCounter, while the
    // message keeps both lines.
    if (target.skills[SK_REFLECT]) {
        int cd = damage / 8;
        appendCounterLine(message, attacker, cd);
        attacker.pendingCounter = cd;
    }
    // Fires when rand(32) gives 0, and each npc is then stopped when rand(1) gives 0.
    if (n(DA_RANDOMSTOP) > 0 && ctx.rng.rand(32) == 0)
        for (auto& npc : ctx.npcs)
            if (npc && ctx.rng.rand(1) == 0) npc->SetCondition(COND_STOP, 10);
    // Stops every npc and sets the player's spirit to 1.
    if (n(DA_ALLPOWERFLOORSTOP) > 0 && ctx.rng.rand(32) == 0) {
        for (auto& npc : ctx.npcs)
            if (npc) npc->SetCondition(COND_STOP, 10);
        ctx.player->spirit = 1;
    }
    if (n(DA_ENEMYSTOP) > 0) attacker.SetCondition(COND_STOP, 10);
    if (n(DA_ENEMYNOMOVE) > 0) attacker.SetCondition(COND_STUN, 10);
    // Drains an eighth of the damage, truncated after the addition.
    if (attacker.skills[SK_HEALATTACK]) attacker.SetHp(static_cast<int>(attacker.GetHp() + damage * 0.125));
    int recorded = damage;
    // rand(99) < 10 gives 10 chances in 100.
    if (ctx.rng.rand(99) < 10) {
        if (attacker.skills[SK_RANDOMSICK]) GiveRandomCondition(ctx, target);
        for (const SkillCondition& s : kSkillConditions)
            if (attacker.skills[s.skill]) target.SetCondition(s.given.code, s.given.turns);
        // A deadly blow: the message keeps the damage as it was.
        if (attacker.skills[SK_DEAD]) recorded = kDeadlyDamage;
    }
    return recorded;
}

void AfterPlayerBlow(GameContext& ctx, CCharaPlayer& p, CChara& t, int damage) {
    auto n = [&](int code) { return AbilityCount(ctx, code); };
    double d = damage;
    // Recoil and drain are computed wide and saturated: huge blows must not wrap.
    auto saturated = [](double v) { return static_cast<int>(std::clamp(v, -2e9, 2e9)); };
    // Recoil: one AA_RETURN2 copy and damage 40 give 2 × 40 × 0.25 = 20, and the player is left at
    // 1 hp rather than killed. Healing: one AA_HEAL4 copy and damage 40 give 4 × 40 × 0.0625 = 10.
    p.TakeDamage(saturated((2 * n(AA_RETURN2) + n(AA_RETURN4)) * d * 0.25));
    if (p.GetHp() <= 0) p.SetHp(1);
    p.SetHp(saturated(p.GetHp() + (4 * n(AA_HEAL4) + 2 * n(AA_HEAL8) + n(AA_HEAL16)) * d * 0.0625));

    // One roll serves every chance below, so a low roll such as 3 sets off every effect with at
    // least one copy; the effects are not independent.
    int r = ctx.rng.rand(99);
    auto chance = [&](int copies) { return r < 5 * copies; };
    // AA_DIKEY copies count toward the random condition as well.
    if (chance(n(AA_RANDOMSICK) + n(AA_DIKEY))) GiveRandomCondition(ctx, t);
    if (chance(n(AA_RANDOMSICKMY))) GiveRandomCondition(ctx, p);
    if (chance(n(AA_STAN))) t.SetCondition(COND_STOP, 4);
    if (chance(n(AA_CURSE) + 2 * n(AA_HIGHCURSE))) t.SetCondition(COND_SPEEDDOWN, 25);
    if (chance(n(AA_DARK))) t.SetCondition(COND_DARK, 20);
    if (chance(n(AA_SLEEP))) t.SetCondition(COND_SLEEP, 10);
    // Each visible npc gets its own roll, and <= makes the chance 5 × copies + 1 in 100.
    if (n(AA_VISIONSLEEP) > 0)
        for (auto& npc : ctx.npcs)
            if (npc && p.CanSee(static_cast<int>(npc->x), static_cast<int>(npc->y)) &&
                ctx.rng.rand(99) <= 5 * n(AA_VISIONSLEEP))
                npc->SetCondition(COND_SLEEP, 10);
    for (const AbilityCondition& a : kSealToChaos)
        if (chance(n(a.ability))) t.SetCondition(a.given.code, a.given.turns);
    // A single AA_100POISON copy makes the test r < 100, which is always true.
    if (r < 5 * n(AA_POISON) + 100 * n(AA_100POISON)) t.SetCondition(COND_POISON, 30);
    if (chance(n(AA_CHAOS))) t.SetCondition(COND_CHAOS, 20);
    if (chance(n(AA_DEAD))) t.SetHp(0);
    if (chance(n(AA_TREAT))) t.SetCondition(COND_NONE, 0);
    if (chance(n(AA_LEVELUP))) t.LevelUp();
    if (chance(n(AA_LEVELDOWN))) t.LevelDown();

    if (n(AA_SHOOTATTACK) > 0 || n(AA_DIKEY) > 0) p.adjustAttackBonus(ctx, -1);
    if (n(AA_JUNBI) > 0 || n(AA_KISEKI) > 0) {
        int weapon = ItemInHand(ctx, p, p.weaponSlot);
        if (ItemInstance* it = ctx.items->instance(weapon)) {
            int& hits = it->slotValues[kHitCounterSlot];
            // A negative count is reset to 0 before counting. At 256 hits the counter returns to 0
            // and the definition changes.
            hits = std::max(hits, 0) + 1;
            if (hits >= kHitsToChange) {
                hits = 0;
                it->def = n(AA_JUNBI) > 0 ? kJunbiRow : kKisekiRow;
            }
        }
    }
    // AA_POWERHUNGER raises spirit and lowers fullness by one for each copy.
    p.setSpirit(p.spirit + n(AA_POWER) + n(AA_POWERHUNGER));
    p.setFullness(p.fullness - n(AA_POWERHUNGER));
    p.setFullness(p.fullness + n(AA_HUNGER) + n(DA_STOMACH));
}

} // namespace vesk
