#pragma once

// The symbolic codes the data files and the rules use, one list per family
// (the lists live in codes/*.def, one VESK_CODE(NAME, value) per line).

namespace vesk {

#define VESK_CODE(name, value) name = value,
enum AbilityCode : int {
#include "data/codes/abilities.def"
};
enum ItemKind : int {
#include "data/codes/item_kinds.def"
};
enum PlayerCode : int {
#include "data/codes/player_codes.def"
};
enum SkillCode : int {
#include "data/codes/skills.def"
};
enum MovementType : int {
#include "data/codes/movements.def"
};
enum SkillType : int {
#include "data/codes/skill_types.def"
};
enum EventCode : int {
#include "data/codes/event_commands.def"
};
enum Portrait : int {
#include "data/codes/portraits.def"
};
enum ActionCode : int {
#include "data/codes/actions.def"
};
enum FadeKind : int {
#include "data/codes/fades.def"
};
#undef VESK_CODE

} // namespace vesk
