// The built tables as the game reads them, checked against what its rules
// need of them. A failure names the table, the row and the reason.

#include "data/constants.h"
#include "data/monster_table.h"
#include "data/table_text.h"
#include "items/item_records.h"
#include "items/item_store.h"
#include "support/context.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vesk;

namespace {

// Keeps each line's fields as text and the byte count of the text read, so a test can check the
// file itself next to the records the game loads from it.
struct RawTable {
    // A row number with no entry here is what the tests report as missing.
    std::map<int, std::vector<std::string>> rows; // row -> fields, for every non-empty line
    std::size_t bytes = 0;
};

// Reads at most `limit` bytes and passes `maxRows` through to the line walk, then splits each
// visited line into fields. `bytes` is the size of the text actually returned.
RawTable readRaw(const char* file, std::size_t limit, int maxRows) {
    RawTable t;
    std::string text = readTableText(file, limit);
    t.bytes = text.size();
    forEachTableLine(text, maxRows, [&](int n, std::string_view line) {
        std::vector<std::string> fields;
        for (auto f : splitFields(line)) fields.emplace_back(f);
        // Plain assignment, so a line number visited twice keeps only its last fields.
        t.rows[n] = fields;
    });
    return t;
}

// Points the working directory at the game folder while each test runs, so relative paths such as
// "vesk\\enemy.csv" and `load()` find the built files.
struct TablesContent : ::testing::Test {
    test::ScopedCurrentPath inGame{VESK_GAME_DIR};
};

// Prefix for failure messages; for example, where("enemy.csv", 5) gives "enemy.csv row 5: ".
std::string where(const char* table, int row) { return std::string(table) + " row " + std::to_string(row) + ": "; }

} // namespace

TEST_F(TablesContent, MonsterTable) {
    // The raw fields carry the text checks, and the loaded table supplies the hit points and
    // names.
    RawTable raw = readRaw("vesk\\enemy.csv", kMonsterFileLimit, kMonsterRows);
    MonsterTable table;
    table.load();
    const std::set<std::string> races = {"人間", "妖怪", "霊魂", "神", "器物", "妖獣", "無生物", "自然"};
    // Field 7 holds three two-byte characters: element, season and light. Each pair is looked up
    // in its own string.
    const std::string elements = "火水木金土", seasons = "春夏秋冬", lights = "日月星";
    std::set<std::string> names;
    // Every row from 0 through 224 must be present. The ASSERT ends the test at the first missing
    // one, because the later checks would index an absent row.
    for (int row = 0; row <= 224; ++row) {
        ASSERT_TRUE(raw.rows.count(row)) << where("enemy.csv", row) << "missing";
        const auto& f = raw.rows[row];
        EXPECT_EQ(f.size(), 23u) << where("enemy.csv", row) << "fields (a comma inside a text?)";
        // The field reads below go up to f[22], so a short row is skipped after its count is
        // reported.
        if (f.size() < 23) continue;
        EXPECT_FALSE(f[0].empty()) << where("enemy.csv", row) << "no name";
        EXPECT_LE(f[0].size(), 19u) << where("enemy.csv", row) << "name too long";
        // `insert` returns false as its second member when the name is already in the set.
        EXPECT_TRUE(names.insert(f[0]).second) << where("enemy.csv", row) << "name used twice";
        EXPECT_LE(f[9].size(), 95u) << where("enemy.csv", row) << "encyclopedia text too long";
        EXPECT_EQ(f[7].size(), 6u) << where("enemy.csv", row) << "attributes are three characters";
        if (f[7].size() == 6) {
            EXPECT_NE(elements.find(f[7].substr(0, 2)), std::string::npos) << where("enemy.csv", row) << "element";
            EXPECT_NE(seasons.find(f[7].substr(2, 2)), std::string::npos) << where("enemy.csv", row) << "season";
            EXPECT_NE(lights.find(f[7].substr(4, 2)), std::string::npos) << where("enemy.csv", row) << "light";
        }
        EXPECT_TRUE(races.count(f[8])) << where("enemy.csv", row) << "race word";
        // Steps k = 14, 16, 18 and 20, the four skill fields. An empty field means no skill, and
        // LookupSkill answers -1 for a name it does not know.
        for (int k = 14; k <= 20; k += 2)
            if (!f[k].empty()) {
                EXPECT_NE(LookupSkill(f[k]), -1) << where("enemy.csv", row) << "skill " << f[k];
            }
        // The lookup writes through its reference. Starting at -1 makes the check fail unless the
        // lookup sets a value.
        int movement = -1;
        LookupMovement(f[22], movement);
        EXPECT_NE(movement, -1) << where("enemy.csv", row) << "movement " << f[22];
        EXPECT_GT(table.record(row).hpBase, 0) << where("enemy.csv", row) << "no hit points";
    }
    // Names the rules test as text.
    EXPECT_STREQ(table.record(30).name, "ジキトリ");
    EXPECT_STREQ(table.record(31).name, "ダラシ");
    EXPECT_STREQ(table.record(32).name, "ヒダル神");
    EXPECT_STREQ(table.record(0).name, "槌の子");
    bool luckyRock = false;
    // This passes if any one of rows 57, 58 or 59 carries the name.
    for (int row = 57; row <= 59; ++row) luckyRock = luckyRock || std::string(table.record(row).name) == "福岩";
    EXPECT_TRUE(luckyRock) << "one of the rocks is 福岩";
    for (const char* ghost : {"幽霊", "妄霊", "幻霊"}) {
        EXPECT_TRUE(names.count(ghost)) << "no monster is called " << ghost;
    }
    // The final boss is the strongest.
    for (int row = 0; row < 224; ++row) {
        EXPECT_LE(table.record(row).hpBase, table.record(224).hpBase) << row;
    }
}

TEST_F(TablesContent, SkillTable) {
    // The skill file is read under the same byte limit as the monster file.
    RawTable raw = readRaw("vesk\\skill.csv", kMonsterFileLimit, kSkillRows);
    for (int row = 0; row <= 104; ++row) {
        ASSERT_TRUE(raw.rows.count(row)) << where("skill.csv", row) << "missing";
        const auto& f = raw.rows[row];
        // This is an ASSERT rather than an EXPECT because f[1] and f[2] are read straight after.
        ASSERT_EQ(f.size(), 3u) << where("skill.csv", row) << "fields";
        EXPECT_FALSE(f[0].empty());
        EXPECT_LE(f[0].size(), 35u) << where("skill.csv", row) << "name too long";
        EXPECT_LE(f[2].size(), 163u) << where("skill.csv", row) << "text too long";
        int type = -1;
        LookupSkillType(f[1], type);
        EXPECT_NE(type, -1) << where("skill.csv", row) << "type " << f[1];
    }
}

TEST_F(TablesContent, ItemTable) {
    RawTable raw = readRaw("vesk\\item.csv", CItem::kTableFileLimit, CItem::kDefinitions);
    // The whole text read must stay below 65535 bytes.
    EXPECT_LT(raw.bytes, 65535u);
    test::BareContext c;
    CItem store(*c);
    // Walks only the rows the file has. Gaps are allowed here, unlike in the monster and skill
    // tables.
    for (const auto& [row, f] : raw.rows) {
        EXPECT_EQ(f.size(), 10u) << where("item.csv", row) << "fields (a comma inside a text?)";
        if (f.size() < 10) continue;
        EXPECT_LE(f[0].size(), 43u) << where("item.csv", row) << "name too long";
        EXPECT_LE(f[9].size(), 163u) << where("item.csv", row) << "description too long";
        // ITEM_OTHER is what an unrecognised kind word comes back as.
        EXPECT_NE(LookupItemKind(f[1]), ITEM_OTHER) << where("item.csv", row) << "kind " << f[1];
        for (int k = 6; k <= 8; ++k)
            if (!f[k].empty()) {
                EXPECT_NE(LookupAbility(f[k]), -1) << where("item.csv", row) << "ability " << f[k];
            }
    }
    // Ranges are inclusive, so expectKind(100, 108, ITEM_FOOD) checks nine rows. Each row must be
    // defined and of that kind.
    auto expectKind = [&](int from, int to, int kind) {
        for (int row = from; row <= to; ++row) {
            EXPECT_TRUE(store.isDefined(row)) << where("item.csv", row) << "missing";
            EXPECT_EQ(store.definition(row).kind, kind) << where("item.csv", row) << "kind";
        }
    };
    expectKind(100, 108, ITEM_FOOD);
    expectKind(200, 216, ITEM_ROD);
    expectKind(246, 268, ITEM_WEAPON);
    expectKind(300, 321, ITEM_SCROLL);
    expectKind(400, 421, ITEM_HERB);
    expectKind(500, 500, ITEM_FILM);
    expectKind(600, 600, ITEM_MONEY);
    expectKind(72, 72, ITEM_WEAPON);
    expectKind(170, 171, ITEM_WEAPON);
    expectKind(57, 57, ITEM_SHIELD);
    // Each listed row must be defined and be either a weapon or a shield.
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}) {
        int kind = store.definition(row).kind;
        EXPECT_TRUE(store.isDefined(row) && (kind == ITEM_WEAPON || kind == ITEM_SHIELD)) << where("item.csv", row);
    }
    for (int row : {80, 371, 389}) {
        EXPECT_TRUE(store.isDefined(row)) << where("item.csv", row) << "revival item";
    }
    EXPECT_STREQ(store.definition(412).name, "永寿草");
    // Rows 246 to 268 are the weapon rows set above. Each needs a base of at least 1 and a name
    // containing 「.
    for (int row = 246; row <= 268; ++row) {
        EXPECT_GE(store.definition(row).base, 1) << where("item.csv", row) << "a spell needs attack";
        EXPECT_NE(std::string(store.definition(row).name).find("「"), std::string::npos) << where("item.csv", row);
    }
    int boxes = 0;
    for (int row = 0; row < CItem::kDefinitions; ++row) {
        const ItemDefinition& d = store.definition(row);
        if (!store.isDefined(row)) continue;
        // A box's base must lie from 1 to 8.
        if (d.kind == ITEM_BOX) {
            ++boxes;
            EXPECT_GE(d.base, 1) << where("item.csv", row) << "box capacity";
            EXPECT_LE(d.base, 8) << where("item.csv", row) << "box capacity";
        }
        // Weapons and shields may have up to 7 slots. Items whose own ability is AA_KISEKI or
        // AA_JUNBI may have at most 6.
        if (d.kind == ITEM_WEAPON || d.kind == ITEM_SHIELD) {
            EXPECT_LE(d.slots, 7) << where("item.csv", row) << "slots";
        }
        if (d.ownAbility == AA_KISEKI || d.ownAbility == AA_JUNBI) {
            EXPECT_LE(d.slots, 6) << where("item.csv", row) << "the hit counter needs slot 8";
        }
    }
    EXPECT_GT(boxes, 0) << "no box";
    // Every item the first dungeons stock.
    for (int row :
         {10,  1,   2,   3,   4,   11,  6,   7,   5,   9,   8,   20,  26,  23,  31,  33,  32,  100, 101, 102, 103,
          104, 105, 106, 107, 108, 214, 215, 216, 300, 302, 303, 304, 305, 306, 307, 309, 310, 311, 312, 313, 314,
          315, 316, 317, 318, 319, 320, 321, 410, 411, 412, 413, 414, 415, 416, 418, 419, 420, 421, 600, 500})
        EXPECT_TRUE(store.isDefined(row)) << where("item.csv", row) << "stocked by a dungeon";
}

TEST_F(TablesContent, AbilityTable) {
    RawTable raw = readRaw("vesk\\ability.csv", CItem::kTableFileLimit, CItem::kAbilities);
    test::BareContext c;
    CItem store(*c);
    int collectable = 0;
    // Rows 0 through 362 must all exist with exactly three fields.
    for (int row = 0; row <= 362; ++row) {
        ASSERT_TRUE(raw.rows.count(row)) << where("ability.csv", row) << "missing";
        const auto& f = raw.rows[row];
        ASSERT_EQ(f.size(), 3u) << where("ability.csv", row) << "fields";
        EXPECT_FALSE(f[0].empty()) << where("ability.csv", row) << "no label";
        EXPECT_LE(f[0].size(), 40u) << where("ability.csv", row) << "label too long";
        EXPECT_LE(f[1].size(), 22u) << where("ability.csv", row) << "short name too long";
        // maxStack comes from the loaded store, not from the raw third field.
        int maxStack = store.ability(row).maxStack;
        EXPECT_GE(maxStack, 0) << where("ability.csv", row);
        EXPECT_LE(maxStack, 3) << where("ability.csv", row) << "a list name shows at most three copies";
        // Counts abilities with a nonzero maxStack. The total may not exceed kCollectionFlags.
        collectable += maxStack != 0;
    }
    EXPECT_LE(collectable, CItem::kCollectionFlags);
    // These rows, and 170 to 192 below, must have maxStack 0.
    for (int row : {13, 14, 15, 16, 38, 39, 103, 167, 263, 265, 275, 276, 277, 338, 356})
        EXPECT_EQ(store.ability(row).maxStack, 0) << where("ability.csv", row) << "an ability with no effect";
    for (int row = 170; row <= 192; ++row) {
        EXPECT_EQ(store.ability(row).maxStack, 0) << where("ability.csv", row);
    }
    // AA_DOUBLESPEEDUP must stack at least twice.
    EXPECT_GE(store.ability(AA_DOUBLESPEEDUP).maxStack, 2);
}
