/*
 * Expands the same .def lists that codes.h turns into enums, here as name/value tables, so each
 * name and value matches its enum member. Each family has one table. Lookups scan a table for a
 * name that matches exactly. A family is found by its prefix, and each Lookup function supplies
 * its family's default for a name the table does not list.
 */
#include "data/constants.h"

#include <iterator>

namespace vesk {

namespace {

// Stringizes each name, so a line VESK_CODE(SK_X, 5) becomes {"SK_X", 5}; the entries keep the
// order of the .def file.
#define VESK_CODE(name, value) {#name, value},
constexpr ConstantEntry kAbilities[] = {
#include "data/codes/abilities.def"
};
constexpr ConstantEntry kItemKinds[] = {
#include "data/codes/item_kinds.def"
};
constexpr ConstantEntry kPlayers[] = {
#include "data/codes/player_codes.def"
};
constexpr ConstantEntry kSkills[] = {
#include "data/codes/skills.def"
};
constexpr ConstantEntry kMovements[] = {
#include "data/codes/movements.def"
};
constexpr ConstantEntry kSkillTypes[] = {
#include "data/codes/skill_types.def"
};
constexpr ConstantEntry kEvents[] = {
#include "data/codes/event_commands.def"
};
constexpr ConstantEntry kPortraits[] = {
#include "data/codes/portraits.def"
};
constexpr ConstantEntry kActions[] = {
#include "data/codes/actions.def"
};
constexpr ConstantEntry kFades[] = {
#include "data/codes/fades.def"
};
#undef VESK_CODE

struct FamilyName {
    std::string_view prefix;
    ConstantFamily family;
};
// Three prefixes lead to the Ability family; the rest map one to one.
constexpr FamilyName kFamilyNames[] = {
    {"AA_", ConstantFamily::Ability},    {"DA_", ConstantFamily::Ability},     {"ABILITY", ConstantFamily::Ability},
    {"ITEM_", ConstantFamily::ItemKind}, {"PL_", ConstantFamily::Player},      {"SK_", ConstantFamily::Skill},
    {"MV_", ConstantFamily::Movement},   {"ST_", ConstantFamily::SkillType},   {"EV_", ConstantFamily::Event},
    {"CI_", ConstantFamily::Portrait},   {"DISPOSE_", ConstantFamily::Action}, {"TP_", ConstantFamily::Fade},
};

// A linear scan where the first matching entry wins, so a name listed twice answers with its first
// value. The comparison turns entry.name into a string_view and compares whole byte strings.
std::optional<int> find(ConstantFamily family, std::string_view field) {
    for (const ConstantEntry& entry : constantTable(family))
        if (field == entry.name) return entry.value;
    return std::nullopt;
}

} // namespace

// Returns a span over the static array, valid for the whole program; a value outside the listed
// families gives an empty span.
std::span<const ConstantEntry> constantTable(ConstantFamily family) {
    switch (family) {
    case ConstantFamily::Ability:
        return kAbilities;
    case ConstantFamily::ItemKind:
        return kItemKinds;
    case ConstantFamily::Player:
        return kPlayers;
    case ConstantFamily::Skill:
        return kSkills;
    case ConstantFamily::Movement:
        return kMovements;
    case ConstantFamily::SkillType:
        return kSkillTypes;
    case ConstantFamily::Event:
        return kEvents;
    case ConstantFamily::Portrait:
        return kPortraits;
    case ConstantFamily::Action:
        return kActions;
    case ConstantFamily::Fade:
        return kFades;
    }
    return {};
}

// Matches the whole prefix only: "AA_" is found, "AA" or "AA_X" is not.
std::optional<ConstantFamily> constantFamilyNamed(std::string_view prefix) {
    for (const FamilyName& f : kFamilyNames)
        if (f.prefix == prefix) return f.family;
    return std::nullopt;
}

// Abilities and skills answer -1 on a miss, which callers must treat as no code rather than index
// with it.
int LookupAbility(std::string_view field) { return find(ConstantFamily::Ability, field).value_or(-1); }
int LookupItemKind(std::string_view field) { return find(ConstantFamily::ItemKind, field).value_or(ITEM_OTHER); }
int LookupPlayer(std::string_view field) { return find(ConstantFamily::Player, field).value_or(PL_ENEMY); }
int LookupSkill(std::string_view field) { return find(ConstantFamily::Skill, field).value_or(-1); }
int LookupPortrait(std::string_view field) { return find(ConstantFamily::Portrait, field).value_or(CI_NONE); }
int LookupAction(std::string_view field) { return find(ConstantFamily::Action, field).value_or(DISPOSE_NON); }
int LookupFade(std::string_view field) { return find(ConstantFamily::Fade, field).value_or(TP_NONE); }
// Events have no default; the caller decides what a missing name means.
std::optional<int> LookupEvent(std::string_view field) { return find(ConstantFamily::Event, field); }

// On a miss the caller's value stands, for example a monster row's earlier moveType.
void LookupMovement(std::string_view field, int& movement) {
    if (auto v = find(ConstantFamily::Movement, field)) movement = *v;
}

void LookupSkillType(std::string_view field, int& type) {
    if (auto v = find(ConstantFamily::SkillType, field)) type = *v;
}

} // namespace vesk
