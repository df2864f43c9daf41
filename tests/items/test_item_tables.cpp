/*
 * Feeds raw text to CItem's loadItems and loadAbilities and checks how each line becomes a row:
 * the order of fields, the fallbacks for unknown or missing fields, line endings, blank lines, the
 * limit on rows, and ability collection indices. Each test gets a fresh store on a bare context
 * from the fixture.
 */
#include "items/item_records.h"
#include "items/item_store.h"
#include "support/context.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {
struct ItemTables : ::testing::Test {
    test::BareContext c;
    std::unique_ptr<CItem> store = std::make_unique<CItem>(*c);
};
} // namespace

TEST_F(ItemTables, ItemRowsFollowTheirLineNumbers) {
    std::string text = "木の棒,ITEM_WEAPON,PL_ENEMY,3,2,100,AA_ATK3,,DA_DEF3,ただの棒。\n"
                       "鉄の杖,ITEM_ROD,PL_ENEMY,0,0,500,,,,振ると何か起こる。\r\n"
                       "草,ITEM_HERB ,PL_NOBODY,0,0,10,AA_BOGUS,,,説明\n"
                       "\n"
                       "四番,ITEM_FOOD,PL_SABEL,1,0,5,,,,\n";
    text += std::string(406, '\n'); // rows 5 to 410 are empty
    text += "霊草,ITEM_HERB,PL_ENEMY,0,0,300,,,,ファイルの説明\n";
    store->loadItems(text);
    // An empty ability field reads -1, and this weapon row starts out known.
    const ItemDefinition& weapon = store->definition(0);
    EXPECT_STREQ(weapon.name, "木の棒");
    EXPECT_EQ(weapon.kind, ITEM_WEAPON);
    EXPECT_EQ(weapon.base, 3);
    EXPECT_EQ(weapon.slots, 2);
    EXPECT_EQ(weapon.price, 100);
    EXPECT_EQ(weapon.ownAbility, AA_ATK3);
    EXPECT_EQ(weapon.weaponAbility, -1);
    EXPECT_EQ(weapon.shieldAbility, DA_DEF3);
    EXPECT_EQ(weapon.known, 1);

    const ItemDefinition& rod = store->definition(1);
    EXPECT_EQ(rod.kind, ITEM_ROD);
    EXPECT_EQ(rod.price, 500);
    EXPECT_EQ(rod.ownAbility, -1);
    EXPECT_STREQ(rod.description, "振ると何か起こる。\r") << "the carriage return stays in the last field";

    EXPECT_EQ(store->definition(2).kind, ITEM_OTHER) << "a trailing blank is part of the name";
    // Unknown words fall back to defaults: PL_NOBODY reads as PL_ENEMY and AA_BOGUS reads as -1.
    EXPECT_EQ(store->definition(2).character, PL_ENEMY);
    EXPECT_EQ(store->definition(2).ownAbility, -1);
    EXPECT_STREQ(store->definition(3).name, "");
    EXPECT_EQ(store->definition(4).character, PL_SABEL);
    // Row 411 keeps its name from the file, but the description it holds is a fixed text, not the
    // file's.
    EXPECT_STREQ(store->definition(411).name, "霊草");
    EXPECT_STREQ(store->definition(411).description, "飲むと霊力が25上がる。");
}

TEST_F(ItemTables, AbilityCollectionIndicesCountCollectableRows) {
    store->loadAbilities("一,壱,1\n二,弐,0\n三,参,3\n");
    // Only rows whose third field is above 0 are counted: maximums of 1, 0 and 3 give indices 0,
    // -1 and 1.
    EXPECT_EQ(store->collectionIndexOf(0), 0);
    EXPECT_EQ(store->collectionIndexOf(1), -1);
    EXPECT_EQ(store->collectionIndexOf(2), 1);
    EXPECT_STREQ(store->ability(2).shortName, "参");
    EXPECT_EQ(store->ability(2).maxStack, 3);
}

// More collectable abilities than flags: the ones past the flags can still be
// inserted, but set no flag outside the table.
TEST_F(ItemTables, AbilitiesBeyondTheCollectionFlagsSetNothing) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "a,b,1\n";
    store->loadAbilities(text);
    store->loadItems("剣,ITEM_WEAPON,PL_ENEMY,5,3,10,,,,\n");
    EXPECT_EQ(store->collectionIndexOf(299), 299);
    int sword = store->createItem(0, 0, false, false);
    // This sword row has three slots, so both insertions fit.
    ASSERT_TRUE(store->insertAbility(sword, 299));
    ASSERT_TRUE(store->insertAbility(sword, 7));
    EXPECT_EQ(c->abilityCollected[7], 1);
    for (int flag : c->abilityCollected) EXPECT_LE(flag, 1);
}

TEST_F(ItemTables, OverlongFilesAndRowsAreBounded) {
    std::string text;
    for (int i = 0; i < 1100; ++i) text += "名,ITEM_FOOD,PL_ENEMY,1,0," + std::to_string(i) + ",,,,\n";
    store->loadItems(text);
    // Only the first 1024 lines are read: row 1023 has price 1023, while row 1024 keeps 0.
    EXPECT_EQ(store->definition(1023).price, 1023);
    EXPECT_EQ(store->definition(1024).price, 0);
    std::string shortLine = "ただ名前だけ\n";
    // A line with only a name sets the name and leaves the own ability at -1.
    store->loadItems(shortLine);
    EXPECT_STREQ(store->definition(0).name, "ただ名前だけ");
    EXPECT_EQ(store->definition(0).ownAbility, -1);
}
