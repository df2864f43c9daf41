/*
 * Loads the monster and skill tables into fixed arrays of 256 rows. Each line's number is its row,
 * and each column sits at a fixed position. Numbers are clamped to the ranges in table_limits.
 * Words are stored as their index in the word lists. Names are matched against the constant
 * tables, and unknown movement or skill-type names keep the row's earlier value. Reading a row
 * outside the table gives a shared all-zero record.
 */
#include "data/monster_table.h"

#include "data/constants.h"
#include "data/table_limits.h"
#include "data/table_text.h"

#include <algorithm>
#include <string>

namespace vesk {

namespace {

// A word's position is the value stored, so reordering a list changes every loaded record.
constexpr std::string_view kElements[] = {"火", "水", "木", "金", "土"};
constexpr std::string_view kSeasons[] = {"春", "夏", "秋", "冬"};
constexpr std::string_view kLights[] = {"日", "月", "星"};
constexpr std::string_view kRaces[] = {"人間", "妖怪", "霊魂", "神", "器物", "妖獣", "無生物", "自然"};

// Sets value to the index of the word that equals text; leaves it otherwise.
template <std::size_t N> void matchWord(std::string_view text, const std::string_view (&words)[N], int& value) {
    // The scan goes on after a match; with no duplicate words there is at most one match. When
    // nothing matches, value keeps what it held.
    for (std::size_t i = 0; i < N; ++i)
        if (text == words[i]) value = static_cast<int>(i);
}

// The attribute column holds three two-byte characters; a short column sets
// only the characters it has.
void readAttributes(std::string_view field, MonsterRecord& r) {
    // Slices by bytes at two bytes per character: a column reading 火夏日 gives element 0, season 1
    // and light 0. A four-byte column sets only element and season.
    if (field.size() >= 2) matchWord(field.substr(0, 2), kElements, r.element);
    if (field.size() >= 4) matchWord(field.substr(2, 2), kSeasons, r.season);
    if (field.size() >= 6) matchWord(field.substr(4, 2), kLights, r.light);
}

const MonsterRecord kNoMonster{};
const SkillRecord kNoSkill{};

} // namespace

void MonsterTable::load(std::string_view gamePath) { loadText(readTableText(gamePath, kMonsterFileLimit)); }

void MonsterTable::loadText(std::string_view text) {
    // Lines past 256 are ignored, and carriage returns are removed before the split.
    forEachTableRow(text, kMonsterRows, CarriageReturns::Drop, [&](int n, const std::vector<std::string_view>& f) {
        MonsterRecord& r = rows_[n];
        copyBounded(r.name, sizeof r.name, fieldAt(f, 0));
        // Out-of-range numbers go to the range's end: an HP of 120000 loads as 99999, and a
        // non-numeric field loads as 0.
        r.hpBase = kMonsterHpRange.clamp(readTableNumber(fieldAt(f, 1)));
        r.attackBase = kMonsterAttackRange.clamp(readTableNumber(fieldAt(f, 2)));
        r.defenceBase = kMonsterDefenceRange.clamp(readTableNumber(fieldAt(f, 3)));
        r.expBase = kMonsterExpRange.clamp(readTableNumber(fieldAt(f, 4)));
        r.speedBase = kMonsterSpeedRange.clamp(readTableNumber(fieldAt(f, 5)));
        r.actionsBase = kMonsterActionsRange.clamp(readTableNumber(fieldAt(f, 6)));
        readAttributes(fieldAt(f, 7), r);
        matchWord(fieldAt(f, 8), kRaces, r.race);
        // Column 9 is not read.
        r.growthHp = kAllyGrowthRange.clamp(readTableNumber(fieldAt(f, 10)));
        r.growthAttack = kAllyGrowthRange.clamp(readTableNumber(fieldAt(f, 11)));
        r.growthDefence = kAllyGrowthRange.clamp(readTableNumber(fieldAt(f, 12)));
        r.allyExpFactor = kAllyExpFactorRange.clamp(readTableNumber(fieldAt(f, 13)));
        // Columns 14 to 21 hold four pairs of skill name and value; an unknown name gives code -1,
        // and values are not clamped.
        for (int k = 0; k < 4; ++k) {
            r.skillCode[k] = LookupSkill(fieldAt(f, 14 + 2 * k));
            r.skillValue[k] = readTableNumber(fieldAt(f, 15 + 2 * k));
        }
        // Column 22; an unknown movement name keeps the row's moveType.
        LookupMovement(fieldAt(f, 22), r.moveType);
    });
}

const MonsterRecord& MonsterTable::record(int n) const { return n >= 0 && n < kMonsterRows ? rows_[n] : kNoMonster; }

// The skill file is read under the same byte limit as the monster file.
void SkillTable::load(std::string_view gamePath) { loadText(readTableText(gamePath, kMonsterFileLimit)); }

void SkillTable::loadText(std::string_view text) {
    forEachTableRow(text, kSkillRows, CarriageReturns::Drop, [&](int k, const std::vector<std::string_view>& f) {
        SkillRecord& r = rows_[k];
        copyBounded(r.skillName, sizeof r.skillName, fieldAt(f, 0));
        // An unknown type name keeps the row's previous skillType.
        LookupSkillType(fieldAt(f, 1), r.skillType);
        copyBounded(r.skillText, sizeof r.skillText, fieldAt(f, 2));
    });
}

const SkillRecord& SkillTable::record(int k) const { return k >= 0 && k < kSkillRows ? rows_[k] : kNoSkill; }

} // namespace vesk
