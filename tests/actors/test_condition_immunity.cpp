/*
 * Tests MonsterIgnoresCondition on a StandIn whose skills are set by hand. Each ignore skill must
 * block exactly its paired code among 0 to COND_DREAM_LAST and no other. SK_IGNORESICK alone
 * blocks everything, even the cure and dormancy, while a StandIn with no skills lets the cure
 * through.
 */
#include "actors/condition_immunity.h"
#include "support/stand_in.h"

#include <gtest/gtest.h>

using namespace vesk;

TEST(ConditionImmunity, EachSkillIgnoresItsOwnCodeAndOneSkillIgnoresAll) {
    struct Case {
        int skill, ignored;
    } cases[] = {
        {SK_IGNOREDARK, COND_DARK},           {SK_IGNOREPHANTOM, COND_PHANTOM}, {SK_IGNOREPOISON, COND_POISON},
        {SK_IGNORESEAL, COND_SEAL},           {SK_IGNORECHAOS, COND_CHAOS},     {SK_IGNOREPOWERDOWN, COND_POWERDOWN},
        {SK_IGNORESPEEDDOWN, COND_SPEEDDOWN}, {SK_IGNORESLEEP, COND_SLEEP},     {SK_IGNORESTOP, COND_STOP},
        {SK_IGNOREDISABLE, COND_STUN},        {SK_IGNOREICE, COND_ICE},
    };
    for (const Case& c : cases) {
        test::StandIn m;
        m.skills[c.skill] = 1;
        // The loop checks every other code too, so an ignore skill that blocked a neighbouring
        // condition would also fail.
        for (int code = 0; code <= COND_DREAM_LAST; ++code)
            EXPECT_EQ(MonsterIgnoresCondition(m, code), code == c.ignored) << c.skill << " " << code;
    }
    test::StandIn stubborn;
    stubborn.skills[SK_IGNORESICK] = 1;
    // Not even the cure gets through.
    EXPECT_TRUE(MonsterIgnoresCondition(stubborn, COND_NONE));
    EXPECT_TRUE(MonsterIgnoresCondition(stubborn, COND_DORMANT));
    EXPECT_FALSE(MonsterIgnoresCondition(test::StandIn{}, COND_NONE));
}
