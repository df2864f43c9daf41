/*
 * Decides whether a monster's skill bytes make it immune to a condition code, using a table that
 * pairs each immunity skill with one condition.
 */
#include "actors/condition_immunity.h"

#include "actors/chara.h"

namespace vesk {

namespace {
struct Immunity {
    int skill, condition;
};
constexpr Immunity kImmunities[] = {
    {SK_IGNOREDARK, COND_DARK},           {SK_IGNOREPHANTOM, COND_PHANTOM}, {SK_IGNOREPOISON, COND_POISON},
    {SK_IGNORESEAL, COND_SEAL},           {SK_IGNORECHAOS, COND_CHAOS},     {SK_IGNOREPOWERDOWN, COND_POWERDOWN},
    {SK_IGNORESPEEDDOWN, COND_SPEEDDOWN}, {SK_IGNORESLEEP, COND_SLEEP},     {SK_IGNORESTOP, COND_STOP},
    {SK_IGNOREDISABLE, COND_STUN},        {SK_IGNOREICE, COND_ICE},
};
} // namespace

// SK_IGNORESICK answers true for any code, including 0, so such a monster cannot be cured either.
// Note that SK_IGNOREDISABLE guards COND_STUN.
bool MonsterIgnoresCondition(const CChara& monster, int code) {
    if (monster.skills[SK_IGNORESICK]) return true;
    for (const Immunity& i : kImmunities)
        if (monster.skills[i.skill] && code == i.condition) return true;
    return false;
}

} // namespace vesk
