#pragma once
#include "data/codes.h"

#include <optional>
#include <span>
#include <string_view>

namespace vesk {

struct ConstantEntry {
    const char* name;
    int value;
};

enum class ConstantFamily { Ability, ItemKind, Player, Skill, Movement, SkillType, Event, Portrait, Action, Fade };

// Every name of a family with its value, in value order.
std::span<const ConstantEntry> constantTable(ConstantFamily family);
// The family a dump or a tool names: "AA_" (or "DA_", "ABILITY"), "ITEM_", "PL_", "SK_", "MV_", "ST_",
// "EV_", "CI_", "DISPOSE_", "TP_".
std::optional<ConstantFamily> constantFamilyNamed(std::string_view prefix);

// A data file's field names a code only when the whole field equals the whole
// name, byte for byte: nothing is trimmed and case counts. Each family has
// its own answer for a name it does not list.
int LookupAbility(std::string_view field);  // -1: no ability
int LookupItemKind(std::string_view field); // ITEM_OTHER
int LookupPlayer(std::string_view field);   // PL_ENEMY
int LookupSkill(std::string_view field);    // -1: no skill
int LookupPortrait(std::string_view field); // CI_NONE
int LookupAction(std::string_view field);   // DISPOSE_NON
int LookupFade(std::string_view field);     // TP_NONE
std::optional<int> LookupEvent(std::string_view field);
// These write the field only when the name is listed.
void LookupMovement(std::string_view field, int& movement);
void LookupSkillType(std::string_view field, int& type);

} // namespace vesk
