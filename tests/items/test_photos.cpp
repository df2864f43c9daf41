// Photographing a weakened monster, carrying it as a photo and releasing it
// beside the player as an ally, on small floors drawn by hand.
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/dispatcher.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string>& kRoom = kMiddleRoom7x5;

constexpr int kFilm = 500;
constexpr int kFirstRow = 0; // the monster table's first species
constexpr int kHerb = 400;

// A photo carried in the first free slot with these slot values and level.
int carryPhoto(FieldGame& g, int level, int species, int exp, int held, int counter) {
    int slot = g.giveItem(kFilm);
    ItemInstance* it = g.ctx().items->instance(g.player().inventory[static_cast<std::size_t>(slot)]);
    it->bonus = static_cast<int8_t>(level);
    it->slotValues[0] = species, it->slotValues[1] = exp, it->slotValues[2] = held, it->slotValues[3] = counter;
    return slot;
}

int photosOnTheFloor(FieldGame& g) {
    int n = 0;
    for (const FloorItem& f : g.ctx().items->floorItems)
        if (f.inUse && g.ctx().items->defOf(f.instance) == kFilm) ++n;
    return n;
}

} // namespace

TEST(PhotoRelease, TheMonsterComesBackBesideThePlayerWithWhatThePhotoKept) {
    FieldGame g(PL_BRENNA, kRoom);
    CCharaPlayer& p = g.player();
    p.facing = 0;
    g.ctx().dungeon->floorNumber = 7;
    g.ctx().storyFlags[9] = 1; // the photo's lesson was had before
    CCharaNpc& m = addMonster(g, 3, kFirstRow, g.px() + 1, g.py());
    // Brenna photographs below half of the maximum HP.
    m.SetHp(m.GetMaxHp() / 2 - 1);
    int monsterHeld = g.ctx().items->createItem(kHerb, 0, false, false);
    m.heldItem = monsterHeld;
    UseItem(g.ctx(), g.giveItem(kFilm), true);
    EXPECT_EQ(g.ctx().npcs[3], nullptr);
    EXPECT_FALSE(g.ctx().items->instance(monsterHeld)->inUse) << "what it held goes with it";
    int record = g.ctx().items->floorItemAt(g.px() + 1, g.py());
    ASSERT_GE(record, 0);
    int photo = g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance;
    const ItemInstance& it = *g.ctx().items->instance(photo);
    EXPECT_EQ(it.bonus, 7) << "the floor it was taken on";
    EXPECT_EQ((std::array{it.slotValues[0], it.slotValues[1], it.slotValues[2], it.slotValues[3]}),
              (std::array{kFirstRow, 0, -1, -1}));

    // Walked onto and picked up; given experience, an item and a making
    // counter of its own (as an ally turned back into a photo has them), and
    // released from the item menu.
    g.settle();
    int from = g.px();
    for (int f = 0; f < 30 && g.px() == from; ++f) g.frame({Right});
    g.settle();
    ASSERT_EQ(p.inventory[0], photo) << "picked up on the way";
    int held = g.ctx().items->createItem(310, 0, false, false);
    ItemInstance& carried = *g.ctx().items->instance(photo);
    carried.slotValues[1] = 40, carried.slotValues[2] = held, carried.slotValues[3] = 5;
    g.ctx().mode = MODE_ITEMMENU;
    g.ctx().itemMenu->page = 0, g.ctx().itemMenu->row = 0;
    dispatch(g.ctx(), DISPOSE_USEITEM);
    auto* ally = dynamic_cast<CCharaNpc*>(g.ctx().npcs[0].get());
    ASSERT_NE(ally, nullptr);
    EXPECT_TRUE(ally->isAlly);
    EXPECT_EQ(ally->Record(), kFirstRow);
    EXPECT_EQ(ally->allyLevel, 7);
    EXPECT_EQ(ally->allyExp, 40);
    EXPECT_EQ(ally->heldItem, held);
    // The release used the player's turn, in which the ally kept up its making once and took its step.
    EXPECT_EQ(ally->makeCounter, 5 + 1);
    // Direction 0 (+x) is the first free neighbour: where it stood before its step.
    EXPECT_EQ(static_cast<int>(ally->prevX), g.px() + 1);
    EXPECT_EQ(static_cast<int>(ally->prevY), g.py());
    EXPECT_EQ(ally->condition, 0);
    EXPECT_EQ(p.carriedCount(), 0) << "the photo is used";
    EXPECT_TRUE(g.ctx().items->instance(held)->inUse) << "the ally holds it now";
}

TEST(PhotoRelease, AFloorBeyondAByteGivesLevel127) {
    FieldGame g(PL_BRENNA, kRoom);
    g.player().facing = 0;
    g.ctx().dungeon->floorNumber = 130;
    CCharaNpc& m = addMonster(g, 3, kFirstRow, g.px() + 1, g.py());
    m.SetHp(1);
    UseItem(g.ctx(), g.giveItem(kFilm), true);
    int record = g.ctx().items->floorItemAt(g.px() + 1, g.py());
    ASSERT_GE(record, 0);
    int photo = g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance;
    EXPECT_EQ(g.ctx().items->instance(photo)->bonus, 127);
    g.ctx().items->liftFromFloor(record);
    g.player().inventory[0] = photo;
    UseItem(g.ctx(), 0, true);
    ASSERT_NE(g.ctx().npcs[0], nullptr);
    EXPECT_EQ(g.ctx().npcs[0]->GetLevel(), 127);
}

TEST(PhotoRelease, IsRefusedAndThePhotoKeptWhenItCannotBe) {
    struct Case {
        const char* what;
        std::vector<std::string> map;
        int species;
        int alliesAlready;
    } cases[] = {
        {"a species beyond the roster", kRoom, 300, 0},
        {"a species below it", kRoom, -5, 0},
        {"no ally place left", kRoom, kFirstRow, 3},
        {"no free tile beside the player", {"###", "#@#", "###"}, kFirstRow, 0},
    };
    for (const Case& c : cases) {
        FieldGame g(PL_TESSA, c.map);
        for (int k = 0; k < c.alliesAlready; ++k) addMonster(g, k, kFirstRow, 1 + k, 1, true, true);
        int held = g.ctx().items->createItem(kHerb, 0, false, false);
        int slot = carryPhoto(g, 3, c.species, 0, held, 0);
        int photo = g.player().inventory[static_cast<std::size_t>(slot)];
        UseItem(g.ctx(), slot, true);
        EXPECT_EQ(g.player().inventory[static_cast<std::size_t>(slot)], photo) << c.what << ": the photo stays";
        EXPECT_EQ(g.ctx().items->instance(photo)->slotValues[2], held) << c.what << ": with its item";
        for (int k = c.alliesAlready; k < kNpcSlots; ++k)
            EXPECT_EQ(g.ctx().npcs[static_cast<std::size_t>(k)], nullptr) << c.what;
    }
}

TEST(PhotoRelease, ANamedMonsterAlreadyOnTheFloorIsNotReleasedTwice) {
    constexpr int kNamed = 168;
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& there = addMonster(g, 5, kNamed, 1, 1, true, true);
    ASSERT_GE(there.Record(), kNamed);
    int slot = carryPhoto(g, 3, there.Record(), 0, -1, -1);
    UseItem(g.ctx(), slot, true);
    EXPECT_EQ(g.player().carriedCount(), 1) << "the photo stays";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g.ctx().npcs[static_cast<std::size_t>(k)], nullptr);
    // Once the other one is gone, the photo's comes out.
    g.ctx().npcs[5].reset();
    UseItem(g.ctx(), slot, true);
    ASSERT_NE(g.ctx().npcs[0], nullptr);
    EXPECT_EQ(g.player().carriedCount(), 0);
}

TEST(Photographing, AFloorWithNoRoomLosesNoMonsterAndEndsAtOnce) {
    // The monster's tile and every tile round it already hold items.
    FieldGame g(PL_BRENNA, {"#####", "#@..#", "#####"});
    g.player().facing = 0;
    CCharaNpc& m = addMonster(g, 3, kFirstRow, 2, 1);
    m.SetHp(1);
    g.dropItem(kHerb, 1, 1), g.dropItem(kHerb, 2, 1), g.dropItem(kHerb, 3, 1);
    UseItem(g.ctx(), g.giveItem(kFilm), true);
    EXPECT_EQ(g.ctx().npcs[3].get(), &m);
    EXPECT_EQ(photosOnTheFloor(g), 0);
}
