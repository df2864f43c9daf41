/*
 * Builds the player and applies its defensive rules. Damage passes through the ward state, the
 * endure ability and a revival chance. A condition passes through character rules, chance
 * refusals, immunities and halvings before it is stored. Abilities are counted on the context the
 * player was built with, and a bare player counts none.
 */
#include "actors/player.h"

#include "items/abilities.h"
#include "shell/game_context.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace vesk {

namespace {

constexpr int kSheetCells = 24, kSheetAcross = 3, kCellSize = 64;

// A set of condition codes; empty stands for every condition.
struct Codes {
    // One bit per condition code, so codes must stay below 32.
    uint32_t bits = 0;
    constexpr Codes(std::initializer_list<int> codes) {
        for (int c : codes) bits |= 1u << c;
    }
    // Code 0 is never covered; an empty set covers every positive code.
    constexpr bool covers(int c) const { return c > 0 && (bits == 0 || (bits >> c & 1u)); }
};

struct Refusal {
    int condition, ability;
};
// One in five per copy of the matching ability.
constexpr Refusal kChanceRefusals[] = {
    {COND_PHANTOM, DA_PHANTOM20},     {COND_SPEEDDOWN, DA_CURSE20},
    {COND_SEAL, DA_SEAL20},           {COND_STOP, DA_STOP20},
    {COND_SLEEP, DA_SLEEP20},         {COND_POWERUP, DA_POWERUP20},
    {COND_POWERDOWN, DA_POWERDOWN20}, {COND_SPEEDUP, DA_SPEEDUP20},
    {COND_CHAOS, DA_CHAOS20},         {COND_ICE, DA_ICE20},
    {COND_DARK, DA_DARK20},           {COND_POISON, DA_POISON20},
};

struct AbilityCodes {
    int ability;
    Codes codes;
};
constexpr Codes kNoMove{COND_STUN, COND_STOP, COND_SLEEP, COND_ICE};
constexpr Codes kEyes{COND_PHANTOM, COND_DARK};
// The empty set makes DA_IGNORESICK block every condition.
constexpr AbilityCodes kImmunities[] = {
    {DA_IGNOREEYE, kEyes},        {DA_IGNORECURSE, {COND_SPEEDDOWN}},     {DA_IGNORECHAOS, {COND_CHAOS}},
    {DA_IGNORESEAL, {COND_SEAL}}, {DA_IGNORESTOP, {COND_STOP}},           {DA_IGNORESLEEP, {COND_SLEEP}},
    {DA_IGNORENOMOVE, kNoMove},   {DA_IGNOREPOWERDOWN, {COND_POWERDOWN}}, {DA_IGNOREPOISON, {COND_POISON}},
    {DA_IGNORESICK, {}},
};
// Tried in order; only the first that applies halves the turns.
constexpr AbilityCodes kHalvings[] = {
    {DA_HARFEYE, kEyes},
    {DA_HARFCURSE, {COND_SPEEDDOWN}},
    {DA_HARFCHAOS, {COND_CHAOS}},
    {DA_HARFSEAL, {COND_SEAL}},
    {DA_HARFNOMOVE, kNoMove},
    {DA_HARFPOWERDOWN, {COND_POWERDOWN}},
    {DA_HARFPOISON, {COND_POISON}},
    {DA_HARFSICK, {}},
};

} // namespace

// With no context, count returns 0 and the chance refusals are skipped.
CCharaPlayer::CCharaPlayer() { inventory.fill(-1); }

CCharaPlayer::CCharaPlayer(GameContext& ctx, int code, const char* shownName, const char* sheet)
    : CChara(ctx.gfx), game_(&ctx) {
    inventory.fill(-1);
    plCode = code;
    std::strncpy(name, shownName, sizeof name - 1);
    // The level-up sound is 11 plus the character code.
    levelUpSound = 11 + code;
    speed = code == PL_ORLA ? 2 : 1;
    if (code == PL_LINDE) maxHp = hp = 30;
    if (ctx.gfx) {
        frames = ctx.gfx->loadSheet(sheet, kSheetCells, kSheetAcross, kCellSize, kCellSize);
        newMarkImage = ctx.gfx->load("vesk\\new.png");
    }
}

void CCharaPlayer::SetHp(int v) { hp = std::clamp(v, 0, std::max(maxHp, 0)); }

int CCharaPlayer::GetHeldItem(int i) const {
    if (i < 0 || i >= kInventorySlots) return -1;
    return inventory[i];
}

int CCharaPlayer::count(int code) const { return game_ ? AbilityCount(*game_, code) : 0; }

void CCharaPlayer::TakeDamage(int v) {
    int damage = v;
    // Ward 7 falls to 6, then 4, then 0, each step absorbing one hit, so it blocks three hits.
    // Ward 3 halves every hit (9 becomes 4) and does not wear off.
    switch (ward) {
    case 4:
        damage = 0;
        ward = 0;
        break;
    case 7:
        damage = 0;
        ward = 6;
        break;
    case 6:
        damage = 0;
        ward = 4;
        break;
    case 3:
        damage /= 2;
        break;
    default:
        break;
    }
    running = 0;
    // At full health, a hit that would kill leaves 1: hp 20 hit for 35 takes 19.
    if (count(DA_TASUKI) > 0 && hp == maxHp && damage >= hp) damage = hp - 1;
    // Negative damage heals, capped at maxHp; long long keeps a huge hit from overflowing.
    long long next = static_cast<long long>(hp) - damage;
    if (next > maxHp) next = maxHp;
    // With the ability, a draw of 0 leaves 1 hit point. game_ is only used after count found the
    // ability, which needs a context.
    if (next < 0) next = count(DA_KIAI) > 0 && game_->rng.rand(15) == 0 ? 1 : 0;
    hp = static_cast<int>(next);
    // Any real damage wakes the player from sleep or ice.
    if (damage > 0 && (condition == COND_SLEEP || condition == COND_ICE)) {
        condition = COND_NONE;
        conditionTurns = 0;
    }
}

// Order matters: ice at 9999 turns becomes 50, Calyx refuses everything, Pia halves, boosts
// double, then chance, immunity and one halving. Pia with a halving ability turns 10 turns into 5,
// then 2.
void CCharaPlayer::SetCondition(int c, int t) {
    if (c == COND_ICE && t == 9999) t = 50;
    if (plCode == PL_CALYX) return;
    if (plCode == PL_PIA) t /= 2;
    if (count(DA_PLUSSICKX2) > 0 && (c == COND_POWERUP || c == COND_SPEEDUP)) t *= 2;
    if (game_) {
        // One draw decides every chance to refuse.
        int r = game_->rng.rand(99);
        for (const auto& [code, ability] : kChanceRefusals)
            if (c == code && r < 20 * count(ability)) return;
    }
    for (const auto& [ability, codes] : kImmunities)
        if (count(ability) > 0 && codes.covers(c)) return;
    for (const auto& [ability, codes] : kHalvings) {
        if (count(ability) > 0 && codes.covers(c)) {
            t /= 2;
            break;
        }
    }
    condition = c;
    conditionTurns = t;
}

} // namespace vesk
