#pragma once
#include <string_view>

namespace vesk {

// The words the status screen and the encyclopedia show for a monster's
// numbers. A value outside its table has no word: the empty text.
std::string_view ElementWord(int element);
std::string_view SeasonWord(int season);
std::string_view LightWord(int light);
std::string_view RaceWord(int race);
std::string_view MovementWord(int moveType);
// Conditions past the named fifteen (the leaving and the inner ones) show nothing.
std::string_view ConditionWord(int condition);
std::string_view SkillTypeWord(int skillType);

} // namespace vesk
