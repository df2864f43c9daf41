/*
 * Turns a monster's numbers into the words shown for them by looking each one up in a fixed table
 * of its kind.
 */
#include "story/monster_words.h"

namespace vesk {

namespace {

constexpr std::string_view kElements[] = {"火", "水", "木", "金", "土"};
constexpr std::string_view kSeasons[] = {"春", "夏", "秋", "冬"};
constexpr std::string_view kLights[] = {"日", "月", "星"};
constexpr std::string_view kRaces[] = {"人間", "妖怪", "霊魂", "神", "器物", "妖獣", "無生物", "自然"};
constexpr std::string_view kMovements[] = {"プレイヤー追尾基本型", "プレイヤー追尾消極的型", "積極行動型",
                                           "気まぐれ型"};
// Fifteen entries, 0 to 14; conditions 15 and up fall outside the table and give the empty text.
constexpr std::string_view kConditions[] = {"通常", "パワーアップ", "パワーダウン", "不動",   "時間停止",
                                            "毒",   "幻視",         "暗闇",         "混乱",   "睡眠",
                                            "睡眠", "封印",         "加速",         "のろい", "凍結"};
constexpr std::string_view kSkillTypes[] = {"パッシブ", "アクティブ", "プレイヤー"};

// N comes from the array itself, so the bound always matches the table; a negative value or one at
// N or above gives an empty view and reads nothing from the table.
template <std::size_t N> std::string_view wordOf(const std::string_view (&words)[N], int value) {
    return value >= 0 && value < static_cast<int>(N) ? words[value] : std::string_view();
}

} // namespace

std::string_view ElementWord(int element) { return wordOf(kElements, element); }
std::string_view SeasonWord(int season) { return wordOf(kSeasons, season); }
std::string_view LightWord(int light) { return wordOf(kLights, light); }
std::string_view RaceWord(int race) { return wordOf(kRaces, race); }
std::string_view MovementWord(int moveType) { return wordOf(kMovements, moveType); }
std::string_view ConditionWord(int condition) { return wordOf(kConditions, condition); }
std::string_view SkillTypeWord(int skillType) { return wordOf(kSkillTypes, skillType); }

} // namespace vesk
