/*
 * Drives the field's item menu through FieldGame one frame at a time and checks its pages, cursor
 * rows, the commands offered for each kind and place of item, sorting, and the box, slot,
 * explanation and selling actions reached from it. The helpers in the unnamed namespace turn a
 * button into a press-and-release pair, open the menu, and read or pick the labels of the active
 * CChoice, so most tests just call openMenu, tap and choose in that order. Items are placed with
 * giveItem, which returns an inventory slot, or with dropItem, which returns an instance index;
 * results are then read back through the game's context.
 */
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "support/field_game.h"
#include "support/monsters.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesk;
using namespace vesk::test;

namespace {

// The player starts on the @ tile, with floor on every side, so items can lie underfoot and next
// to the player.
const std::vector<std::string> kRoom = {
    "#######", //
    "#.....#", //
    "#..@..#", //
    "#.....#", //
    "#######",
};

// These are definition rows used throughout; CommandsByKindAndPlace shows that each one brings its
// own command list, e.g. three labels for kFood and five for kSmallBox.
constexpr int kWeapon = 8, kShield = 2, kHerb = 400, kFood = 100, kFilm = 500;
constexpr int kSmallBox = 120; // two places

// A press and a release: the menu reacts to the first frame of a press.
void tap(FieldGame& g, int button) {
    g.frame({button});
    // The empty frame releases the button, so a following tap of the same button counts as a new
    // press rather than as one held down.
    g.frame();
}

void openMenu(FieldGame& g) {
    tap(g, V);
    // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
    // running after a failure here.
    ASSERT_EQ(g.ctx().mode, MODE_ITEMMENU);
}

std::vector<std::string> offered(FieldGame& g) {
    const CChoice& c = *g.ctx().choice;
    std::vector<std::string> labels;
    // Nothing is read unless the choice is active, so an empty list means no command list is
    // showing; each label is read as a C string.
    for (int i = 0; c.active && i < c.count; ++i) labels.emplace_back(c.texts[static_cast<std::size_t>(i)].data());
    return labels;
}

// Picks the offered command with this label.
void choose(FieldGame& g, const std::string& label) {
    std::vector<std::string> labels = offered(g);
    auto at = std::find(labels.begin(), labels.end(), label);
    ASSERT_NE(at, labels.end()) << label;
    // Steps down from the first label, so this presumes the choice opens with its cursor on row 0;
    // e.g. the third label takes two Down taps before the Z tap.
    for (auto i = labels.begin(); i != at; ++i) tap(g, Down);
    tap(g, Z);
}

using Labels = std::vector<std::string>;

} // namespace

TEST(ItemMenu, PagesFollowWhatIsCarriedAndWhatLiesUnderfoot) {
    FieldGame g(PL_TESSA, kRoom);
    for (int i = 0; i < 10; ++i) g.giveItem(kHerb);
    openMenu(g);
    // This reference is used again after the menu is closed and reopened, so the test relies on
    // itemMenu staying the same object.
    CXMenu& m = *g.ctx().itemMenu;
    tap(g, Right);
    EXPECT_EQ(m.page, 0) << "ten items and nothing underfoot: one page";
    tap(g, X);
    ASSERT_EQ(g.ctx().mode, MODE_FIELD);

    // From here 15 herbs are carried and a food lies on the player's tile: two pages of ten
    // carried rows plus a page for what lies underfoot, which is why Right visits 1, then 2, then
    // wraps to 0.
    g.dropItem(kFood, g.px(), g.py());
    for (int i = 0; i < 5; ++i) g.giveItem(kHerb);
    openMenu(g);
    std::vector<int> pages;
    for (int i = 0; i < 3; ++i) tap(g, Right), pages.push_back(m.page);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0}));
    pages.clear();
    // Left walks the same three pages backwards, wrapping from 0 to the last page, 2.
    for (int i = 0; i < 3; ++i) tap(g, Left), pages.push_back(m.page);
    EXPECT_EQ(pages, (std::vector<int>{2, 1, 0}));
}

TEST(ItemMenu, RowsWrapWithinThePage) {
    FieldGame g(PL_TESSA, kRoom);
    // Thirteen herbs put slots 10, 11 and 12 on page 1 as rows 0 to 2, so Up from row 0 wraps to
    // row 2 and Down from row 2 wraps back to row 0.
    for (int i = 0; i < 13; ++i) g.giveItem(kHerb);
    openMenu(g);
    CXMenu& m = *g.ctx().itemMenu;
    tap(g, Right);
    ASSERT_EQ(m.page, 1);
    tap(g, Up);
    EXPECT_EQ(m.row, 2);
    tap(g, Down);
    EXPECT_EQ(m.row, 0);
}

TEST(ItemMenu, WithNothingCarriedTheCursorSitsUnderfoot) {
    FieldGame g(PL_TESSA, kRoom);
    g.dropItem(kHerb, g.px(), g.py());
    openMenu(g);
    // With an empty inventory the cursor starts on the underfoot entry rather than on slot 0.
    EXPECT_EQ(g.ctx().itemMenu->cursorIndex(), CCharaPlayer::kUnderfoot);
}

TEST(ItemMenu, CommandsByKindAndPlace) {
    struct Case {
        int character, def;
        bool underfoot, somethingUnderfoot;
        Labels want;
    };
    const Case cases[] = {
        {PL_TESSA, kWeapon, false, true, {"装備", "投げる", "置く", "交換", "撃つ", "能力", "挿す"}},
        {PL_TESSA, kShield, false, false, {"装備", "投げる", "置く", "能力", "挿す"}},
        {PL_TESSA, kHerb, false, false, {"飲む", "投げる", "置く", "名前"}},
        {PL_TESSA, kFood, false, false, {"食べる", "投げる", "置く"}},
        {PL_TESSA, kFilm, false, false, {"撮影", "投げる", "置く"}},
        {PL_TESSA, kSmallBox, false, false, {"入れる", "出す", "閉める", "投げる", "置く"}},
        {PL_TESSA, kHerb, true, true, {"拾う", "投げる", "飲む"}},
        {PL_TESSA, kWeapon, true, true, {"拾う", "投げる", "撃つ"}},
        {PL_OMBRA, kWeapon, true, true, {"拾う", "投げる"}},
        {PL_TESSA, kSmallBox, true, true, {"拾う", "投げる"}},
    };
    for (const Case& c : cases) {
        FieldGame g(c.character, kRoom);
        // Every case runs with the herb kind unidentified, so the carried herb's list, with its
        // fourth label, is checked in that state.
        g.ctx().items->definition(kHerb).known = 0;
        // Each case places exactly one item of its own: lying on the player's tile, or carried in
        // slot 0.
        if (c.underfoot)
            g.dropItem(c.def, g.px(), g.py());
        else
            g.giveItem(c.def);
        // Only the first case carries an item while something else lies underfoot, and its list is
        // also the only carried one that holds the exchange label.
        if (c.somethingUnderfoot && !c.underfoot) g.dropItem(kFood, g.px(), g.py());
        openMenu(g);
        // A carried item sits on the cursor's first row; an underfoot item is reached because the
        // empty inventory puts the cursor underfoot.
        tap(g, Z);
        EXPECT_EQ(offered(g), c.want) << "item " << c.def << (c.underfoot ? " underfoot" : " carried");
    }
}

TEST(ItemMenu, SortingOrdersByRowAndTheHandsFollow) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    // Slots start as rows 300, 100, 300 with the shield on slot 2; sorting by row gives 100, 300,
    // 300, so the shield's instance stays on slot 2 only if the two equal rows keep their order.
    g.giveItem(300);
    g.giveItem(kFood);
    int shield = g.giveItem(300);
    p.shieldSlot = shield;
    int shieldItem = p.inventory[static_cast<std::size_t>(shield)];
    openMenu(g);
    tap(g, C);
    auto rows = [&] {
        std::vector<int> r;
        for (int i = 0; i < 3; ++i) r.push_back(g.ctx().items->defOf(p.inventory[static_cast<std::size_t>(i)]));
        return r;
    };
    EXPECT_EQ(rows(), (std::vector<int>{100, 300, 300}));
    EXPECT_EQ(p.shieldSlot, 2);
    // Checks that the hand still points at the same instance, not merely at the same index.
    EXPECT_EQ(p.inventory[2], shieldItem);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU) << "sorting keeps the menu open";
}

TEST(ItemMenu, EatingFromTheMenuSpendsTheTurn) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    p.fullness = 50;
    g.giveItem(kFood);
    openMenu(g);
    tap(g, Z);
    choose(g, "食べる");
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    // Fullness of 50 plus the 25 this food gives (see the Foods row-100 case) makes 75; the food
    // is used up and one turn is counted.
    EXPECT_EQ(p.fullness, 75);
    EXPECT_EQ(p.carriedCount(), 0);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);
}

TEST(Boxes, FillingABoxThroughTheMenu) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int box = p.inventory[static_cast<std::size_t>(g.giveItem(kSmallBox))];
    int herb = p.inventory[static_cast<std::size_t>(g.giveItem(kHerb))];
    openMenu(g);
    tap(g, Z);
    choose(g, "入れる");
    // Down then moves the cursor from slot 0, the box itself, to slot 1, the herb.
    ASSERT_EQ(g.ctx().itemMenu->insertMode, CXMenu::kIntoBox);
    tap(g, Down);
    tap(g, Z);
    EXPECT_TRUE(g.logged("アイテムを匣の中に入れた。"));
    // Each place of a box holds an instance index, and -1 marks an empty place, as the take-out
    // below shows.
    EXPECT_EQ(g.ctx().items->instance(box)->slotValues[0], herb);
    EXPECT_EQ(p.carriedCount(), 1);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_EQ(g.ctx().turn->turnCount, 1);

    // Taken out again into the inventory.
    openMenu(g);
    tap(g, Z);
    choose(g, "出す");
    // The herb returns to slot 1 because only the box, in slot 0, was still carried.
    EXPECT_EQ(p.inventory[1], herb);
    EXPECT_EQ(g.ctx().items->instance(box)->slotValues[0], -1);
}

TEST(Boxes, RefusalsOfABox) {
    struct Case {
        int boxBase;   // the box row's capacity for this case
        int chosenDef; // what is put in
        bool shopStock;
        const char* line;
        bool turnSpent;
    };
    const Case cases[] = {
        {0, kHerb, false, "匣がもういっぱいだ。", false},
        {2, kSmallBox, false, "匣に匣は入れられない。", true},
        {2, kHerb, true, "店の物は入れられない。", true},
    };
    for (const Case& c : cases) {
        FieldGame g(PL_TESSA, kRoom);
        // A base of 0 leaves no place at all, so the first case is refused as full; the other two
        // cases have two places.
        g.ctx().items->definition(kSmallBox).base = c.boxBase;
        int box = g.giveItem(kSmallBox);
        int chosen = g.giveItem(c.chosenDef);
        // Set in every case, so only the third case's chosen item is shop stock.
        g.ctx().items->instance(g.player().inventory[static_cast<std::size_t>(chosen)])->shopStock = c.shopStock;
        // Opens the chooser directly on the box's slot without going through the command list;
        // Down then selects slot 1, the chosen item.
        g.ctx().mode = MODE_ITEMMENU;
        g.ctx().itemMenu->beginInsert(g.ctx(), box);
        tap(g, Down);
        tap(g, Z);
        EXPECT_TRUE(g.logged(c.line)) << c.line;
        // A full box costs no turn, while refusing a box inside a box, or refusing shop stock,
        // still spends one.
        EXPECT_EQ(g.ctx().turn->turnCount, c.turnSpent ? 1 : 0) << c.line;
        EXPECT_EQ(g.player().carriedCount(), 2) << "nothing went in";
    }
}

TEST(Boxes, ABoxOfTwelvePlacesHoldsEight) {
    FieldGame g(PL_TESSA, kRoom);
    // Twelve places are asked for, but the test passes only if every entry of slotValues is filled
    // after eight insertions and the ninth is refused as full.
    g.ctx().items->definition(kSmallBox).base = 12;
    int box = g.player().inventory[static_cast<std::size_t>(g.giveItem(kSmallBox))];
    for (int i = 0; i < 9; ++i) {
        // Each herb that goes in leaves the inventory, so every new herb lands in slot 1 beside
        // the box in slot 0, and slot 1 is the one the Down tap selects.
        g.giveItem(kHerb);
        g.ctx().mode = MODE_ITEMMENU;
        g.ctx().itemMenu->beginInsert(g.ctx(), 0);
        tap(g, Down);
        tap(g, Z);
    }
    EXPECT_TRUE(g.logged("匣がもういっぱいだ。"));
    for (int v : g.ctx().items->instance(box)->slotValues) EXPECT_NE(v, -1);
}

TEST(Boxes, EmptyingABoxThatListsItselfOrAGoneItemGivesNothingOfThem) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int box = p.inventory[static_cast<std::size_t>(g.giveItem(kSmallBox))];
    // The instance is freed at once, so the box lists an index that no longer names an item.
    int gone = g.ctx().items->createItem(kHerb, 0, false, false);
    g.ctx().items->freeInstance(gone);
    g.ctx().items->instance(box)->slotValues[0] = box;
    g.ctx().items->instance(box)->slotValues[1] = gone;
    openMenu(g);
    tap(g, Z);
    choose(g, "出す");
    // Only the box is still carried: the take-out handed out neither the box itself nor the freed
    // instance.
    EXPECT_EQ(p.carriedCount(), 1);
    EXPECT_EQ(g.ctx().items->instance(box)->slotValues[0], -1);
}

TEST(Slots, InsertingAnAbilityUsesTheItemUp) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int weapon = p.inventory[static_cast<std::size_t>(g.giveItem(kWeapon))];
    g.giveItem(kHerb); // gives its weapon ability when inserted into a weapon
    openMenu(g);
    tap(g, Z);
    choose(g, "挿す");
    ASSERT_EQ(g.ctx().itemMenu->insertMode, CXMenu::kIntoSlot);
    tap(g, Down);
    tap(g, Z);
    EXPECT_TRUE(g.logged("スロットに差し込んだ。"));
    // The weapon's first place takes the herb row's weaponAbility code, and the herb itself is
    // used up.
    EXPECT_EQ(g.ctx().items->instance(weapon)->slotValues[0], g.ctx().items->definition(kHerb).weaponAbility);
    EXPECT_EQ(p.carriedCount(), 1);
}

TEST(Slots, RefusalsOfASlot) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    int weapon = p.inventory[static_cast<std::size_t>(g.giveItem(kWeapon))];
    // The weapon itself as its own source: refused, and the weapon stays.
    g.ctx().mode = MODE_ITEMMENU;
    g.ctx().itemMenu->beginInsert(g.ctx(), 0);
    // With no Down tap the cursor stays on slot 0, the weapon, so the weapon is offered as its own
    // source.
    tap(g, Z);
    EXPECT_TRUE(g.logged("差し込めなかった。"));
    EXPECT_EQ(p.inventory[0], weapon);

    // An ability the weapon already holds as often as it may: the source is gone all the same.
    int code = g.ctx().items->definition(kHerb).weaponAbility;
    int most = g.ctx().items->ability(code).maxStack;
    // Fills the weapon with maxStack copies of the herb's ability, so no further copy can go in.
    for (int k = 0; k < most; ++k) g.ctx().items->insertAbility(weapon, code);
    g.giveItem(kHerb);
    // Clears the log, so the refusal line checked below cannot be the one left from the first
    // half.
    g.ctx().message->clear();
    g.ctx().mode = MODE_ITEMMENU;
    g.ctx().itemMenu->beginInsert(g.ctx(), 0);
    tap(g, Down);
    tap(g, Z);
    EXPECT_TRUE(g.logged("差し込めなかった。"));
    // The herb is gone even though nothing was inserted; only the weapon is still carried.
    EXPECT_EQ(p.carriedCount(), 1);
}

TEST(ItemMenu, TheExplanationViewOpensAndClosesOnCancel) {
    FieldGame g(PL_TESSA, kRoom);
    g.giveItem(kWeapon);
    openMenu(g);
    tap(g, Z);
    choose(g, "能力");
    EXPECT_TRUE(g.ctx().itemMenu->explaining);
    // Cancelling leaves the explanation view but not the menu.
    tap(g, X);
    EXPECT_FALSE(g.ctx().itemMenu->explaining);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
}

TEST(Shop, SellingBuysWhatLiesInTheKeepersRoomAtHalfPrice) {
    FieldGame g(PL_TESSA, kRoom);
    CCharaPlayer& p = g.player();
    addMonster(g, 31, 108, 1, 1); // the shopkeeper, in the room
    int a = g.dropItem(kHerb, 4, 1), b = g.dropItem(kFood, 5, 3);
    // Prices of 101 and 50 halve to 50 and 25 by integer division, so the keeper pays 75 in all;
    // both sold items become shop stock where they lie.
    g.ctx().items->definition(kHerb).price = 101;
    g.ctx().items->definition(kFood).price = 50;
    int money = p.money;
    dispatch(g.ctx(), DISPOSE_SELL);
    EXPECT_EQ(p.money, money + 50 + 25) << "half of each price, rounded toward zero";
    EXPECT_TRUE(g.ctx().items->instance(a)->shopStock);
    EXPECT_TRUE(g.ctx().items->instance(b)->shopStock);
    EXPECT_TRUE(g.logged("ありがとう。"));
}

TEST(Shop, WithoutAKeeperNothingIsBought) {
    FieldGame g(PL_TESSA, kRoom);
    int item = g.dropItem(kHerb, 4, 1);
    int money = g.player().money;
    // This is the same sale with no shopkeeper added: the money, the stock flag and the log stay
    // unchanged.
    dispatch(g.ctx(), DISPOSE_SELL);
    EXPECT_EQ(g.player().money, money);
    EXPECT_FALSE(g.ctx().items->instance(item)->shopStock);
    EXPECT_FALSE(g.logged("ありがとう。"));
}
