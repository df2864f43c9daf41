#pragma once
#include <array>
#include <string_view>

namespace vesk {

// One row of the monster table: the statistics of one species variant.
struct MonsterRecord {
    char name[20] = {};
    int hpBase = 0;
    int attackBase = 0;
    int defenceBase = 0; // per cent of damage taken away
    int expBase = 0;
    int element = 0; // 火 0, 水 1, 木 2, 金 3, 土 4
    int season = 0;  // 春 0, 夏 1, 秋 2, 冬 3
    int light = 0;   // 日 0, 月 1, 星 2
    int race = 0;    // 人間 0, 妖怪 1, 霊魂 2, 神 3, 器物 4, 妖獣 5, 無生物 6, 自然 7
    int speedBase = 0;
    int actionsBase = 0;
    int growthHp = 0, growthAttack = 0, growthDefence = 0;
    int allyExpFactor = 0;
    int skillCode[4] = {};
    int skillValue[4] = {};
    int moveType = 0;
};

// One row of the skill table: how an SK_ code is named and explained.
struct SkillRecord {
    char skillName[36] = {};
    int skillType = 0;
    char skillText[164] = {};
};

constexpr int kMonsterRows = 256;
constexpr int kSkillRows = 256;
// The reader's buffer holds at most this many bytes of either file.
constexpr std::size_t kMonsterFileLimit = 255'999;

// The monster table, "vesk\\enemy.csv", read once at start-up. Rows are line
// numbers; a row with no line is all zeros.
class MonsterTable {
public:
    void load(std::string_view gamePath = "vesk\\enemy.csv");
    void loadText(std::string_view text);
    // Row n; rows outside the table read as an all-zero record.
    const MonsterRecord& record(int n) const;

private:
    std::array<MonsterRecord, kMonsterRows> rows_{};
};

// The skill table, "vesk\\skill.csv": row k names the SK_ code k.
class SkillTable {
public:
    void load(std::string_view gamePath = "vesk\\skill.csv");
    void loadText(std::string_view text);
    const SkillRecord& record(int k) const;

private:
    std::array<SkillRecord, kSkillRows> rows_{};
};

} // namespace vesk
