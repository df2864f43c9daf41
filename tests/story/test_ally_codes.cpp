// What the player does with the ally in front: trading places, turning it back
// into a photo, collecting what it made and taking its item back.
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "support/field_game.h"
#include "support/monsters.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vesk;
using namespace vesk::test;

namespace {

// kRoom is a shared open room from the support code, and the tile in front of the player must be
// free, because the photo and every item handed back are laid there.
const std::vector<std::string>& kRoom = kMiddleRoom7x5;
// A corridor with no tile left for an item: the player, the ally, and a wall.
const std::vector<std::string> kPocket = {"####", "#@.#", "####"};

// kFilm is the def the photo must carry (checked at 83); kHerb only serves to cover floor tiles so
// that nothing else can be laid on them.
constexpr int kFilm = 500, kHerb = 400;
constexpr int kFirstRow = 0;
// kTakeBack is also the code the collect choice puts behind its first option (checked at 153), so
// dispatching it directly stands in for that answer.
constexpr int kSwap = 106, kBackIntoPhoto = 107, kCollect = 108, kTakeBack = 109;
// Row 310 becomes row 311 after 16 upkeeps; row 412 is made into nothing.
constexpr int kMakeable = 310, kMadeFrom = 311, kUnmakeable = 412, kIdle = 65536;

// An ally of level 5 in NPC slot 0 in front of the player (facing +x).
CCharaNpc& allyInFront(FieldGame& g) {
    // With facing 0 the cell in front is (px + 1, py), the same cell addMonster fills, and every
    // dispatched code here acts on that cell.
    g.player().facing = 0;
    return addMonster(g, 0, kFirstRow, g.px() + 1, g.py(), true, true, 5);
}

// Scans every instance slot and counts those in use with the given def; null and freed slots are
// skipped, so an item freed by the photo round trip would not be counted.
int instancesOf(FieldGame& g, int def) {
    int n = 0;
    for (int i = 0; i < CItem::kInstances; ++i) {
        const ItemInstance* it = g.ctx().items->instance(i);
        if (it && it->inUse && it->def == def) ++n;
    }
    return n;
}

// floorItemAt gives a floor record index or a negative value; the record is mapped to its instance
// id so it can be compared with what createItem returned, and -1 means the tile is bare.
int itemOn(FieldGame& g, int x, int y) {
    int record = g.ctx().items->floorItemAt(x, y);
    return record < 0 ? -1 : g.ctx().items->floorItems[static_cast<std::size_t>(record)].instance;
}

} // namespace

TEST(AllyCodes, SwapTradesPlacesWithTheActorInFront) {
    FieldGame g(PL_TESSA, kRoom);
    int x = g.px(), y = g.py();
    CCharaNpc& ally = allyInFront(g);
    // A swap moves the player onto the ally's cell and the ally onto the player's old cell, so
    // both positions are checked against x.
    dispatch(g.ctx(), kSwap);
    EXPECT_EQ(g.px(), x + 1);
    EXPECT_EQ(static_cast<int>(ally.x), x);
    EXPECT_EQ(static_cast<int>(ally.y), y);
    // Nobody in front: nothing moves.
    g.player().facing = 6;
    dispatch(g.ctx(), kSwap);
    EXPECT_EQ(g.px(), x + 1);
}

TEST(AllyCodes, AnAllyGoesBackIntoAPhotoAndComesOutTheSame) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& ally = allyInFront(g);
    int fx = g.px() + 1, fy = g.py();
    // These four values must reappear, in this order, in the photo's first four slots (record, 33,
    // held, 12), while slot 4 stays -1.
    int record = ally.Record();
    ally.allyExp = 33;
    int held = g.ctx().items->createItem(kMakeable, 0, false, false);
    ally.heldItem = held;
    ally.makeCounter = 12;
    dispatch(g.ctx(), kBackIntoPhoto);
    // The NPC slot is emptied rather than the ally being kept and hidden.
    EXPECT_EQ(g.ctx().npcs[0], nullptr);
    int photo = itemOn(g, fx, fy);
    ASSERT_GE(photo, 0) << "laid on the cell in front";
    const ItemInstance& it = *g.ctx().items->instance(photo);
    EXPECT_EQ(it.def, kFilm);
    EXPECT_EQ(it.bonus, 5) << "its level";
    EXPECT_EQ((std::array{it.slotValues[0], it.slotValues[1], it.slotValues[2], it.slotValues[3]}),
              (std::array{record, 33, held, 12}));
    EXPECT_EQ(it.slotValues[4], -1);

    // Picked up and released again: the same ally with the same item.
    g.ctx().items->liftFromFloor(g.ctx().items->floorItemAt(fx, fy));
    g.player().inventory[0] = photo;
    UseItem(g.ctx(), 0, true);
    auto* back = dynamic_cast<CCharaNpc*>(g.ctx().npcs[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->allyLevel, 5);
    EXPECT_EQ(back->allyExp, 33);
    EXPECT_EQ(back->heldItem, held);
    EXPECT_EQ(back->makeCounter, 12 + 1) << "and one upkeep of the turn the release used";
    // Exactly one instance means the held item travelled with the ally instead of being copied.
    EXPECT_EQ(instancesOf(g, kMakeable), 1);
}

TEST(AllyCodes, WithNoTileForThePhotoTheAllyStaysWithItsItem) {
    // In kPocket the player stands at (1, 1) and the ally at (2, 1); herbs on both tiles leave no
    // tile for the photo.
    FieldGame g(PL_TESSA, kPocket);
    CCharaNpc& ally = allyInFront(g);
    g.dropItem(kHerb, 1, 1), g.dropItem(kHerb, 2, 1);
    int held = g.ctx().items->createItem(kMakeable, 0, false, false);
    ally.heldItem = held;
    dispatch(g.ctx(), kBackIntoPhoto);
    // This is the same object, not a recreated ally, and no film instance is made.
    EXPECT_EQ(g.ctx().npcs[0].get(), &ally);
    EXPECT_EQ(ally.heldItem, held);
    EXPECT_TRUE(g.ctx().items->instance(held)->inUse);
    EXPECT_EQ(instancesOf(g, kFilm), 0);
}

TEST(AllyCodes, CollectingWhatIsMadeHandsItOver) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& maker = allyInFront(g);
    int made = g.ctx().items->createItem(kMadeFrom, 0, false, false);
    maker.heldItem = made;
    // With the counter at kIdle, collecting hands the item over at once: it is laid in front,
    // heldItem becomes -1 and no choice opens.
    maker.makeCounter = kIdle;
    dispatch(g.ctx(), kCollect);
    EXPECT_EQ(itemOn(g, g.px() + 1, g.py()), made);
    EXPECT_EQ(maker.heldItem, -1);
    EXPECT_TRUE(g.logged("アイテムを受け取った。"));
    EXPECT_FALSE(g.ctx().choice->active);
}

TEST(AllyCodes, CollectingTooSoonTellsTheTurnsAndOffersTheItemBack) {
    struct Case {
        int def, counter;
        const char* line;
    } cases[] = {
        // 16 upkeeps for row 310, 10 done: 6 left.
        {kMakeable, 10, "加工が完了するまであと6ターンです。\n返してもらいますか？"},
        // A photo's fresh ally starts at -1: 17 left.
        {kMakeable, -1, "加工が完了するまであと17ターンです。\n返してもらいますか？"},
        {kUnmakeable, 10, "このアイテムは加工できません。\n返してもらいますか？"},
    };
    // Each case builds its own game, so the open choice and the log of one case cannot leak into
    // the next.
    for (const Case& c : cases) {
        FieldGame g(PL_TESSA, kRoom);
        CCharaNpc& maker = allyInFront(g);
        int held = g.ctx().items->createItem(c.def, 0, false, false);
        maker.heldItem = held;
        maker.makeCounter = c.counter;
        dispatch(g.ctx(), kCollect);
        EXPECT_TRUE(g.logged(c.line)) << c.line;
        EXPECT_EQ(maker.heldItem, held) << "still held until the player says so";
        const CChoice& ch = *g.ctx().choice;
        ASSERT_TRUE(ch.active);
        EXPECT_EQ(ch.count, 2);
        EXPECT_STREQ(ch.texts[0].data(), "はい");
        EXPECT_STREQ(ch.texts[1].data(), "いいえ");
        // The second option carries code 0, and cancelIndex -1 means that cancelling picks neither
        // option.
        EXPECT_EQ((std::array{ch.codes[0], ch.codes[1]}), (std::array{kTakeBack, 0}));
        EXPECT_EQ(ch.cancelIndex, -1);

        // はい: the item comes back.
        dispatch(g.ctx(), kTakeBack);
        EXPECT_EQ(itemOn(g, g.px() + 1, g.py()), held);
        EXPECT_EQ(maker.heldItem, -1);
        EXPECT_TRUE(g.logged("アイテムを受け取った。"));
    }
}

TEST(AllyCodes, TakingBackWithNoTileLeftKeepsTheItemHeld) {
    FieldGame g(PL_TESSA, kPocket);
    CCharaNpc& maker = allyInFront(g);
    g.dropItem(kHerb, 1, 1), g.dropItem(kHerb, 2, 1);
    int held = g.ctx().items->createItem(kMakeable, 0, false, false);
    maker.heldItem = held;
    maker.makeCounter = kIdle;
    // Both the bare take-back and the collect find no free tile, so the item stays held and still
    // in use, and nothing is logged.
    dispatch(g.ctx(), kTakeBack);
    dispatch(g.ctx(), kCollect);
    EXPECT_EQ(maker.heldItem, held);
    EXPECT_TRUE(g.ctx().items->instance(held)->inUse);
    EXPECT_FALSE(g.logged("アイテムを受け取った。"));
}

TEST(AllyCodes, AMakerWhoseItemIsGoneHandsOverNothing) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaNpc& maker = allyInFront(g);
    int held = g.ctx().items->createItem(kMakeable, 0, false, false);
    maker.heldItem = held;
    maker.makeCounter = kIdle;
    // heldItem still names the freed instance; collect and take back must then lay nothing, clear
    // heldItem to -1 and open no choice.
    g.ctx().items->freeInstance(held);
    dispatch(g.ctx(), kCollect);
    dispatch(g.ctx(), kTakeBack);
    EXPECT_EQ(itemOn(g, g.px() + 1, g.py()), -1);
    EXPECT_EQ(maker.heldItem, -1);
    EXPECT_FALSE(g.ctx().choice->active);
    // Nobody in front: nothing at all.
    g.player().facing = 4;
    // Every code, with nobody in front, must leave the choice closed.
    for (int code : {kSwap, kBackIntoPhoto, kCollect, kTakeBack}) dispatch(g.ctx(), code);
    EXPECT_FALSE(g.ctx().choice->active);
}
