// The tables' numbers are held at load to what the rules can use: a row that
// asks for two billion strikes a turn or a price past any purse is read as
// the range's end, so that no later sum leaves an int. The shipped rows all
// lie inside, so they read as written.
#include "data/monster_table.h"
#include "data/table_limits.h"
#include "data/table_text.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "support/context.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;

namespace {

// A monster row whose numbers are given; the rest as a shipped row has them.
std::string monsterRow(const std::string& hp, const std::string& attack, const std::string& defence,
                       const std::string& exp, const std::string& speed, const std::string& actions,
                       const std::string& growth, const std::string& factor) {
    return "怪," + hp + "," + attack + "," + defence + "," + exp + "," + speed + "," + actions + ",土夏日,妖獣,説明," +
           growth + "," + growth + "," + growth + "," + factor + ",SK_POISON,8,,0,,0,,0,MV_NORMAL";
}

} // namespace

TEST(TableLimits, MonsterNumbersAreHeldToTheirRanges) {
    const std::string most = "2147483647", least = "-2147483648";
    struct Case {
        std::string row;
        int hp, attack, defence, exp, speed, actions, growth, factor;
    };
    const Case cases[] = {
        {monsterRow(most, most, most, most, most, most, most, most), 99'999, 9'999, 100, 99'999, 3, 4, 1'000, 1'000},
        {monsterRow(least, least, least, least, least, least, least, least), 0, 0, 0, 0, 0, 0, 0, 0},
        // Numbers inside stay as written, the ends included.
        {monsterRow("99999", "9999", "100", "99999", "3", "4", "1000", "1000"), 99'999, 9'999, 100, 99'999, 3, 4, 1'000,
         1'000},
        {monsterRow("700", "72", "30", "20000", "0", "2", "150", "85"), 700, 72, 30, 20'000, 0, 2, 150, 85},
    };
    for (const Case& c : cases) {
        MonsterTable table;
        table.loadText(c.row + "\n");
        const MonsterRecord& r = table.record(0);
        SCOPED_TRACE(c.row);
        EXPECT_EQ(r.hpBase, c.hp);
        EXPECT_EQ(r.attackBase, c.attack);
        EXPECT_EQ(r.defenceBase, c.defence);
        EXPECT_EQ(r.expBase, c.exp);
        EXPECT_EQ(r.speedBase, c.speed);
        EXPECT_EQ(r.actionsBase, c.actions);
        EXPECT_EQ(r.growthHp, c.growth);
        EXPECT_EQ(r.growthAttack, c.growth);
        EXPECT_EQ(r.growthDefence, c.growth);
        EXPECT_EQ(r.allyExpFactor, c.factor);
    }
}

TEST(TableLimits, ItemNumbersAreHeldToTheirRanges) {
    test::BareContext c;
    CItem store(*c);
    store.loadItems("剣,ITEM_WEAPON,PL_ENEMY,2147483647,2147483647,2147483647,,,,説明\n"
                    "盾,ITEM_SHIELD,PL_ENEMY,-2147483648,-5,-1,,,,説明\n"
                    "杖,ITEM_ROD,PL_ENEMY,32,6,30000,,,,説明\n");
    struct Want {
        int base, slots, price;
    };
    const Want want[] = {{999, 8, 999'999}, {0, 0, 0}, {32, 6, 30'000}};
    for (int row = 0; row < 3; ++row) {
        const ItemDefinition& d = store.definition(row);
        EXPECT_EQ(d.base, want[row].base) << row;
        EXPECT_EQ(d.slots, want[row].slots) << row;
        EXPECT_EQ(d.price, want[row].price) << row;
    }
}

// Every number of the built tables already lies inside its range: clamping
// changes nothing the game ships, so the rules play as they did.
TEST(TableLimits, TheShippedTablesLieInsideTheRanges) {
    struct Column {
        const char* file;
        std::size_t field;
        NumberRange range;
    };
    const Column columns[] = {
        {"enemy.csv", 1, kMonsterHpRange},      {"enemy.csv", 2, kMonsterAttackRange},
        {"enemy.csv", 3, kMonsterDefenceRange}, {"enemy.csv", 4, kMonsterExpRange},
        {"enemy.csv", 5, kMonsterSpeedRange},   {"enemy.csv", 6, kMonsterActionsRange},
        {"enemy.csv", 10, kAllyGrowthRange},    {"enemy.csv", 11, kAllyGrowthRange},
        {"enemy.csv", 12, kAllyGrowthRange},    {"enemy.csv", 13, kAllyExpFactorRange},
        {"item.csv", 3, kItemBaseRange},        {"item.csv", 4, kItemSlotsRange},
        {"item.csv", 5, kItemPriceRange},
    };
    for (const Column& col : columns) {
        std::string text = readTableText(std::string(VESK_GAME_DIR) + "/vesk/" + col.file, 1 << 20);
        ASSERT_FALSE(text.empty()) << col.file;
        int rows = 0;
        forEachTableRow(text, 1024, CarriageReturns::Keep, [&](int n, const std::vector<std::string_view>& f) {
            int v = readTableNumber(fieldAt(f, col.field));
            EXPECT_EQ(col.range.clamp(v), v) << col.file << " row " << n << " field " << col.field;
            ++rows;
        });
        EXPECT_GT(rows, 200) << col.file;
    }
}
