/*
 * Exercises the monster and skill text loaders and the field helpers they share. Rows are indexed
 * by line number, and blank or malformed lines still occupy their row. Unknown codes fall back to
 * defaults, names are cut only at whole characters, and numbers parse leniently and saturate on
 * overflow.
 */
#include "data/constants.h"
#include "data/monster_table.h"
#include "data/table_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;

namespace {
// After the name, the fields read in order as hp 10, attack 3, defence 5 and exp 2, then the
// attribute and race columns and four columns of 100. Skill/value pairs follow: the given skill
// with 5, an empty pair, SK_2SPEED with 10, and another empty pair, before the movement name.
std::string monsterLine(const std::string& name, const std::string& attributes, const std::string& race,
                        const std::string& skill = "SK_FIRE") {
    return name + ",10,3,5,2,1,1," + attributes + "," + race + ",説明,100,100,100,100," + skill +
           ",5,,0,SK_2SPEED,10,,0,MV_ATTACK";
}
} // namespace

TEST(MonsterTable, RowsAreLineNumbersAndFieldsReadAsWritten) {
    // The first row ends in CRLF and must still read cleanly. The empty line after it takes row 1,
    // which pushes the next two lines to rows 2 and 3.
    std::string text = monsterLine("槌の子", "水冬月", "人間") + "\r\n" + "\n" + // a blank line keeps its row number
                       monsterLine("岩", "土夏星", "無生物", "SK_UNKNOWN") + "\n" +
                       monsterLine("誤記", "水", "にんげん") + "\n";
    MonsterTable table;
    table.loadText(text);
    const MonsterRecord& a = table.record(0);
    EXPECT_STREQ(a.name, "槌の子");
    EXPECT_EQ(a.hpBase, 10);
    EXPECT_EQ(a.attackBase, 3);
    EXPECT_EQ(a.defenceBase, 5);
    EXPECT_EQ(a.expBase, 2);
    // The attribute column sets element, season and light from its characters in turn, and 人間
    // gives race 0.
    EXPECT_EQ(a.element, 1);
    EXPECT_EQ(a.season, 3);
    EXPECT_EQ(a.light, 1);
    EXPECT_EQ(a.race, 0);
    EXPECT_EQ(a.skillCode[0], SK_FIRE);
    EXPECT_EQ(a.skillValue[0], 5);
    // An empty skill field reads as -1, not 0.
    EXPECT_EQ(a.skillCode[1], -1);
    EXPECT_EQ(a.skillCode[2], SK_2SPEED);
    EXPECT_EQ(a.moveType, MV_ATTACK);
    EXPECT_EQ(a.growthHp, 100);
    EXPECT_EQ(a.allyExpFactor, 100);

    EXPECT_STREQ(table.record(1).name, "") << "the blank line defines nothing";
    EXPECT_STREQ(table.record(2).name, "岩");
    EXPECT_EQ(table.record(2).race, 6);
    EXPECT_EQ(table.record(2).skillCode[0], -1) << "an unknown skill is no skill";
    // A short attribute column sets only what it has; a misspelt race leaves 0.
    EXPECT_EQ(table.record(3).element, 1);
    EXPECT_EQ(table.record(3).season, 0);
    EXPECT_EQ(table.record(3).race, 0);
    // Out-of-range indices, negative or large, read as a zeroed record rather than failing.
    EXPECT_EQ(table.record(-1).hpBase, 0);
    EXPECT_EQ(table.record(256).hpBase, 0);
}

TEST(MonsterTable, BrokenDataStaysInsideItsRecords) {
    std::string text = "とても長い名前の妖怪がここにいる,1\n" // name longer than 19 bytes, line of two fields
                       "a\n";
    for (int i = 2; i < 300; ++i) text += "row" + std::to_string(i) + ",7\n";
    MonsterTable table;
    table.loadText(text);
    // The name buffer holds at most 19 bytes plus the terminator. Each character here is three
    // bytes in UTF-8, so six whole characters fill 18 bytes, and a seventh would need 21.
    EXPECT_EQ(std::string(table.record(0).name).size(), 18u) << "cut before the character that does not fit";
    EXPECT_EQ(table.record(0).hpBase, 1);
    EXPECT_EQ(table.record(0).skillCode[3], -1);
    // The one-field line still fills its row and does not shift the rows after it.
    EXPECT_STREQ(table.record(1).name, "a");
    EXPECT_STREQ(table.record(255).name, "row255");
}

TEST(SkillTable, ReadsNameTypeAndText) {
    SkillTable table;
    // The second line is blank and the third has an unknown type, so row 2 holds 回避 with its type
    // falling back to ST_PASSIVE. The first row's trailing carriage return must not end up in its
    // text.
    table.loadText("暗闇,ST_ACTIVE,攻撃が当たりにくくなる。\r\n\n回避,ST_BOGUS,よける\n");
    EXPECT_STREQ(table.record(0).skillName, "暗闇");
    EXPECT_EQ(table.record(0).skillType, ST_ACTIVE);
    EXPECT_STREQ(table.record(0).skillText, "攻撃が当たりにくくなる。");
    EXPECT_EQ(table.record(2).skillType, ST_PASSIVE);
}

TEST(TableText, NumbersAndTexts) {
    struct Case {
        const char* field;
        int value;
    } numbers[] = {{"12", 12}, {"  -7x", -7}, {"+3", 3}, {"x5", 0}, {"", 0}, {"99999999999", 2147483647}};
    // Parsing skips leading spaces, accepts a sign and stops at the first non-digit. It gives 0
    // when no digit leads and saturates overflow at 2147483647.
    for (const Case& c : numbers) EXPECT_EQ(readTableNumber(c.field), c.value) << c.field;
    char field[5];
    // A 5-byte buffer leaves room for 4 bytes: a, b and the three-byte 草 fill it exactly, so c is
    // dropped.
    copyBounded(field, sizeof field, "ab草c");
    EXPECT_STREQ(field, "ab草");
    // Here a and one 草 take 4 bytes. The second 草 would need 3 more, so it is left out whole.
    copyBounded(field, sizeof field, "a草草");
    EXPECT_STREQ(field, "a草") << "never half a character";
}
