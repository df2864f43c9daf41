// The people and objects of the hub: where they stand, what bumping into them
// does, and that nothing hurts them.
#include "actors/chara.h"
#include "actors/partner.h"
#include "actors/player.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "support/field_game.h"
#include "support/monsters.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#####", "#@..#", "#####"};

// Enters the house (or the village) and waits for its floor to be set up.
void enter(FieldGame& g, int code) {
    // The tests read the npc slots only after these 128 frames have let the new floor set itself
    // up.
    dispatch(g.ctx(), code);
    g.frames(128);
}

// Stands the player beside (x, y), facing it, and bumps into it.
void bump(FieldGame& g, int x, int y) {
    // The player stands one tile below (x, y).
    g.put(g.player(), x, y + 1);
    g.player().facing = 6;
    // Any open choice is closed first, so later checks of choice->active see only what this bump
    // opens.
    g.ctx().choice->active = false;
    g.frame({Z});
}

} // namespace

TEST(Partners, TheHouseAndTheVillageHaveTheirObjects) {
    FieldGame g(PL_TESSA, kRoom);
    enter(g, DISPOSE_IN_SABEL);
    // The house puts its save point in slot 16 at (40, 25); the village fills slots 30 and 31.
    ASSERT_NE(dynamic_cast<CCharaPartnerHint*>(g.ctx().npcs[16].get()), nullptr);
    EXPECT_EQ(g.ctx().npcs[16]->x, 40);
    EXPECT_EQ(g.ctx().npcs[16]->y, 25);
    EXPECT_EQ(g.ctx().npcs[17], nullptr) << "the partners wait only after the story's end";
    enter(g, DISPOSE_IN_TSUGA);
    ASSERT_NE(dynamic_cast<CCharaPartnerHint*>(g.ctx().npcs[30].get()), nullptr);
    ASSERT_NE(dynamic_cast<CCharaPartnerHint*>(g.ctx().npcs[31].get()), nullptr);
    EXPECT_EQ(g.ctx().npcs[31]->x, 40);
    EXPECT_EQ(g.ctx().npcs[31]->y, 12);
}

TEST(Partners, TheSavePointAsks) {
    FieldGame g(PL_TESSA, kRoom);
    enter(g, DISPOSE_IN_SABEL);
    bump(g, 40, 25);
    EXPECT_TRUE(g.logged("セーブしますか？"));
    ASSERT_TRUE(g.ctx().choice->active);
    EXPECT_STREQ(g.ctx().choice->texts[0].data(), "はい");
    EXPECT_EQ(g.ctx().choice->codes[0], DISPOSE_SAVE);
}

TEST(Partners, TalkingToTheOtherCharacterHandsTheGameToHer) {
    FieldGame g(PL_TESSA, kRoom);
    // With both story flags set, slot 17 holds Orla; after the switch it holds Brenna one tile
    // higher, at (41, 26).
    g.ctx().storyFlags[16] = 1;
    g.ctx().storyFlags[20] = 1;
    enter(g, DISPOSE_IN_SABEL);
    ASSERT_NE(dynamic_cast<CCharaPartnerOrla*>(g.ctx().npcs[17].get()), nullptr);
    bump(g, 41, 27);
    g.frames(128);
    EXPECT_EQ(g.ctx().characterIndex, PL_ORLA);
    EXPECT_EQ(g.player().plCode, PL_ORLA);
    ASSERT_NE(dynamic_cast<CCharaPartnerBrenna*>(g.ctx().npcs[17].get()), nullptr)
        << "playing Orla, the house shows Brenna";
    EXPECT_EQ(g.ctx().npcs[17]->x, 41);
    EXPECT_EQ(g.ctx().npcs[17]->y, 26);
}

TEST(Partners, TheShrineAndTheBookshelf) {
    FieldGame g(PL_TESSA, kRoom);
    // Shrine and shelf are the same class and answer differently only by where they stand; neither
    // is put in an npc slot.
    auto shrine = std::make_unique<CCharaPartnerHint>(g.ctx());
    g.put(*shrine, 25, 22);
    shrine->Talk(g.ctx());
    EXPECT_EQ(g.ctx().choice->count, 2);
    g.ctx().choice->active = false;
    // Story flag 15 adds a third choice, おみくじ, and is cleared again before the shelf is tried.
    g.ctx().storyFlags[15] = 1;
    shrine->Talk(g.ctx());
    EXPECT_EQ(g.ctx().choice->count, 3);
    EXPECT_STREQ(g.ctx().choice->texts[2].data(), "おみくじ");

    auto shelf = std::make_unique<CCharaPartnerHint>(g.ctx());
    g.put(*shelf, 36, 25);
    g.ctx().storyFlags[15] = 0;
    shelf->Talk(g.ctx());
    EXPECT_TRUE(g.logged("本が散らかっている。"));
}

TEST(Partners, NothingHurtsThem) {
    FieldGame g(PL_TESSA, {"######", "#@...#", "######"});
    auto hint = std::make_unique<CCharaPartnerHint>(g.ctx());
    CCharaPartnerHint& h = *hint;
    // The hint goes into slot 20 so it is on the floor within reach of the chaotic monster's
    // attack.
    g.ctx().npcs[20] = std::move(hint);
    g.put(h, 3, 1);
    CCharaNpc& m = addMonster(g, 3, 2, 4, 1);
    m.SetCondition(COND_CHAOS, 20);
    m.HostileAttack(g.ctx());
    g.settle();
    // Hit points stay at 255 and the slot is not emptied; 1000 experience brings GetLevel to 100.
    EXPECT_EQ(h.GetHp(), 255);
    EXPECT_NE(g.ctx().npcs[20], nullptr);
    h.AddExperience(1000);
    EXPECT_EQ(h.GetLevel(), 100);
}
