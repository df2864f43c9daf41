/*
 * Checks the name-to-value lookups of each constant family. Whole names must map to their values,
 * and each family answers an unlisted name with its own fallback: -1, 0, ITEM_OTHER, a false
 * value, or an untouched field. Each family's table must also have the expected size and strictly
 * rising values.
 */
#include "data/constants.h"

#include <gtest/gtest.h>

using namespace vesk;

// Matching is exact and case-sensitive, so a prefix (AA_FLOORSUN2 against AA_FLOORSUN20), a
// lower-case spelling, or a stray space or carriage return all miss. The fallback differs by
// family: ability, skill and portrait give -1, the empty action name gives 0, and item kind gives
// ITEM_OTHER. Distinct names may share a value, as PL_ENEMY and PL_TESA both give 17.
TEST(Constants, WholeFieldLookupsWithEachFamilysDefault) {
    struct Case {
        // The families tested here share this signature, so one case table can drive them all.
        int (*lookup)(std::string_view);
        const char* field;
        int value;
    } cases[] = {
        {LookupAbility, "AA_SPRING20", 0},
        {LookupAbility, "DA_IZANA", 362},
        {LookupAbility, "DA_SHOOT100", 112},
        {LookupAbility, "AA_SHOOT1000", 111},
        {LookupAbility, "AA_FLOORSUN", 10},
        {LookupAbility, "AA_FLOORSUN20", 11},
        {LookupAbility, "AA_FLOORSUN2", -1},
        {LookupAbility, "", -1},
        {LookupAbility, "aa_spring20", -1},
        {LookupAbility, "DA_STOMACH", 323},
        {LookupItemKind, "ITEM_HERB", 6},
        {LookupItemKind, "ITEM_HERB ", ITEM_OTHER},
        {LookupItemKind, " ITEM_HERB", ITEM_OTHER},
        {LookupItemKind, "ITEM_HERB\r", ITEM_OTHER},
        {LookupPlayer, "PL_ENEMY", 17},
        {LookupPlayer, "PL_TESA", 17},
        {LookupPlayer, "PL_BRENNA", 16},
        {LookupSkill, "SK_DOLLMASTER", 104},
        {LookupSkill, "SK_DOLL", 51},
        {LookupSkill, "SK_NOTHING", -1},
        {LookupPortrait, "CI_NONE", -1},
        {LookupPortrait, "", -1},
        {LookupPortrait, "CI_UNKNOWN", 250},
        {LookupPortrait, "CI_BRENNA_SURPRISE", 212},
        {LookupAction, "", 0},
        {LookupAction, "DISPOSE_EXPLAIN", 84},
        {LookupAction, "DISPOSE_IN_SABEL", 30},
        {LookupAction, "DISPOSE_CHANGECALYX", 68},
        {LookupFade, "TP_WHITE", 2},
        {LookupFade, "TP_GREY", 0},
    };
    // Quoting the field in the failure message makes empty and space-padded names visible.
    for (const Case& c : cases) EXPECT_EQ(c.lookup(c.field), c.value) << '"' << c.field << '"';
}

// Movement and skill-type lookups write through a reference, and only when the name is listed. An
// unlisted name, or a bare prefix such as ST_, keeps the caller's earlier value. Event lookup
// instead returns a value that converts to false for an unknown name.
TEST(Constants, MovementAndSkillTypeLeaveTheFieldWhenUnlisted) {
    int movement = 2, type = 1;
    LookupMovement("MV_WALK", movement);
    LookupSkillType("ST_", type);
    EXPECT_EQ(movement, 2);
    EXPECT_EQ(type, 1);
    LookupMovement("MV_RANDOM", movement);
    LookupSkillType("ST_PLAYER", type);
    EXPECT_EQ(movement, 3);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(LookupEvent("EV_END"), 16);
    EXPECT_EQ(LookupEvent("EV_SETFLAG"), 17); // the story flag command scripts need
    EXPECT_FALSE(LookupEvent("EV_FOO"));
}

// Fixed counts catch a row added or dropped. The strict less-than between neighbours also rules
// out two names sharing a value within one family.
TEST(Constants, FamiliesAreCompleteAndInValueOrder) {
    struct Size {
        ConstantFamily family;
        size_t names;
    } sizes[] = {{ConstantFamily::Ability, 363}, {ConstantFamily::ItemKind, 11}, {ConstantFamily::Player, 18},
                 {ConstantFamily::Skill, 105},   {ConstantFamily::Movement, 4},  {ConstantFamily::SkillType, 3},
                 {ConstantFamily::Event, 18},    {ConstantFamily::Portrait, 72}, {ConstantFamily::Action, 72},
                 {ConstantFamily::Fade, 3}};
    for (const Size& s : sizes) {
        auto table = constantTable(s.family);
        EXPECT_EQ(table.size(), s.names);
        for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].value, table[i].value) << table[i].name;
    }
    // A name prefix maps to its family; an unknown prefix converts to false.
    EXPECT_EQ(constantFamilyNamed("DA_"), ConstantFamily::Ability);
    EXPECT_FALSE(constantFamilyNamed("XX_"));
}
