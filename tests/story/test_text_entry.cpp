// Typing into the game's three text entries through the headless platform,
// as the keyboard and its input method would: a name for an unidentified
// kind, the free line, and the fortune number.
#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "platform/graphics.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/text_entry.h"
#include "support/field_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {
    "########", //
    "#@.....#", //
    "#......#", //
    "########",
};
constexpr int kWoodenSword = 0, kWeed = 400, kPurifyingHerb = 401;
using Key = Keystroke::Kind;

std::u8string times(int n, std::u8string_view text) {
    std::u8string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

std::string times(int n, std::string_view text) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

const CTextEntry& entry(FieldGame& g) { return *g.ctx().textEntry; }

// Types and lets the frame take it.
void typeIn(FieldGame& g, std::u8string_view text) {
    g.type(text);
    g.frame();
}

void press(FieldGame& g, Key key) {
    g.press(key);
    g.frame();
}

// Opens the item menu with the menu button and moves its cursor down by rows.
void openMenuAt(FieldGame& g, int rows) {
    g.frame({V});
    g.frame();
    for (int i = 0; i < rows; ++i) {
        g.frame({Down});
        g.frame();
    }
}

// A game whose herbs are not identified, carrying a sword and then a weed.
struct Naming : ::testing::Test {
    FieldGame g{PL_TESSA, kRoom};
    int weed = -1;
    void SetUp() override {
        g.ctx().items->shuffleAppearances(ITEM_HERB);
        g.giveItem(kWoodenSword);
        weed = g.player().inventory[static_cast<size_t>(g.giveItem(kWeed))];
        openMenuAt(g, 1);
        ASSERT_EQ(g.ctx().mode, MODE_ITEMMENU);
        ASSERT_EQ(g.ctx().itemMenu->cursorIndex(), 1);
    }
    const char* userName() { return g.ctx().items->definition(kWeed).userName; }
};

} // namespace

TEST_F(Naming, TheConfirmedNameBecomesTheKindsNameAndTheMenuComesBack) {
    dispatch(g.ctx(), DISPOSE_NAME);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMNAME);
    typeIn(g, u8"にがい草");
    EXPECT_EQ(entry(g).text(), "にがい草");
    press(g, Key::Confirm);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
    EXPECT_EQ(g.ctx().textEntry, nullptr);
    EXPECT_STREQ(userName(), "にがい草");
    EXPECT_EQ(g.ctx().items->displayName(weed), "草：にがい草");
    int another = g.ctx().items->createItem(kWeed, 0, false, false);
    EXPECT_EQ(g.ctx().items->displayName(another), "草：にがい草") << "the name is the kind's";
    EXPECT_STREQ(g.ctx().items->definition(kPurifyingHerb).userName, "");

    // Cancelled, the entry names nothing and also returns to the menu.
    dispatch(g.ctx(), DISPOSE_NAME);
    typeIn(g, u8"あまい草");
    press(g, Key::Cancel);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
    EXPECT_EQ(g.ctx().textEntry, nullptr);
    EXPECT_STREQ(userName(), "にがい草");
}

// The entry takes at most 32 characters, and no more bytes than the kind's
// name field holds besides its terminating zero: 42 - 1 = 41. The 21st
// full-width character would need bytes 41 and 42, so 32 of them keep 20.
TEST_F(Naming, PlayedBackARecordedRunCancelsTheEntryAtOnce) {
    // Recorded runs keep buttons, not typed text: the entry must not wait for ever.
    g.ctx().replay.playing = true;
    dispatch(g.ctx(), DISPOSE_NAME);
    typeIn(g, u8"にがい草");
    g.frame();
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
    EXPECT_STREQ(userName(), "");
}

TEST_F(Naming, ANameIsCutAtACharacterBoundaryToWhatTheNameFieldHolds) {
    struct Case {
        std::u8string typed;
        std::string kept;
    };
    const Case cases[] = {
        {times(40, u8"a"), times(32, "a")},
        {times(32, u8"あ"), times(20, "あ")},
        {u8"a" + times(32, u8"あ"), "a" + times(20, "あ")},
        {u8"ab" + times(32, u8"あ"), "ab" + times(19, "あ")},
        {times(19, u8"あ") + u8"ｱあい", times(19, "あ") + "ｱあ"},
    };
    for (const Case& c : cases) {
        dispatch(g.ctx(), DISPOSE_NAME);
        typeIn(g, c.typed);
        EXPECT_EQ(entry(g).text(), c.kept);
        press(g, Key::Confirm);
        EXPECT_EQ(std::string(userName()), c.kept);
        EXPECT_LE(std::strlen(userName()), 41u);
    }
}

TEST_F(Naming, BackspaceTakesBackAWholeCharacter) {
    dispatch(g.ctx(), DISPOSE_NAME);
    // ソ and 表 end in the byte of a backslash, ｱ is a single byte.
    typeIn(g, u8"aソ表ｱb");
    EXPECT_EQ(entry(g).text(), "aソ表ｱb");
    const char* const after[] = {"aソ表ｱ", "aソ表", "aソ", "a", "", ""};
    for (const char* text : after) {
        press(g, Key::Erase);
        EXPECT_EQ(entry(g).text(), text);
    }
    // Typing, taking back and typing again in one frame keeps their order.
    g.type(u8"ab");
    g.press(Key::Erase);
    g.type(u8"c");
    g.frame();
    EXPECT_EQ(entry(g).text(), "ac");
}

TEST_F(Naming, WithNoItemAtTheCursorNothingIsNamed) {
    g.player().inventory[1] = -1;
    dispatch(g.ctx(), DISPOSE_NAME);
    typeIn(g, u8"なし");
    press(g, Key::Confirm);
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
    for (int def = 0; def < CItem::kDefinitions; ++def)
        EXPECT_STREQ(g.ctx().items->definition(def).userName, "") << def;
}

// What an entry refuses it leaves out and says so for a while; what it takes
// goes on after it. Entries of single-byte characters take an input
// method's full-width letters, digits and spaces as their half-width forms.
TEST(TextEntry, CharactersAnEntryCannotTakeAreRefusedWithAShortLine) {
    struct Case {
        int code;
        std::u8string typed;
        std::string kept;
        bool refused;
    };
    const Case cases[] = {
        {DISPOSE_NAME, u8"a😀b", "ab", true},       // no Shift-JIS form
        {DISPOSE_NAME, u8"한글", "", true},        // none either
        {DISPOSE_NAME, u8"〜①髙", "～①髙", false}, // all in Shift-JIS (CP932)
        {DISPOSE_NAME, u8"a\tb", "ab", true},      // a control character
        {kFreeTextEntry, u8"aあb", "ab", true},    // full-width in a single-byte entry
        {kFreeTextEntry, u8"ＡＢ１　ｱ!", "AB1 ｱ!", false},
        {kFortuneEntry, u8"12a3", "123", true},
        {kFortuneEntry, u8"１２３", "123", false},
        {kFortuneEntry, u8"ｱ-", "", true},
    };
    FieldGame g(PL_TESSA, kRoom);
    for (const Case& c : cases) {
        dispatch(g.ctx(), c.code);
        ASSERT_NE(g.ctx().textEntry, nullptr);
        typeIn(g, c.typed);
        EXPECT_EQ(entry(g).text(), c.kept) << c.code;
        EXPECT_EQ(entry(g).notice(), c.refused ? "その文字は使えない。" : "") << c.code;
        g.frames(CTextEntry::kNoticeFrames);
        EXPECT_EQ(entry(g).notice(), "") << "the line goes after a while";
        press(g, Key::Cancel);
    }
}

// The free line has no reader: Enter or Escape ends it, and the game goes on.
TEST(TextEntry, TheFreeLineEndsOnEnterAndOnEscape) {
    FieldGame g(PL_TESSA, kRoom);
    for (Key key : {Key::Confirm, Key::Cancel}) {
        dispatch(g.ctx(), kFreeTextEntry);
        EXPECT_EQ(g.ctx().mode, MODE_TEXTENTRY);
        typeIn(g, u8"hello");
        EXPECT_EQ(entry(g).text(), "hello");
        press(g, key);
        EXPECT_EQ(g.ctx().mode, MODE_FIELD);
        EXPECT_EQ(g.ctx().textEntry, nullptr);
    }
    g.frame({Right});
    g.settle();
    EXPECT_EQ(g.px(), 2) << "the player walks again";

    // It stays at most 16 characters.
    dispatch(g.ctx(), kFreeTextEntry);
    typeIn(g, u8"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(entry(g).text(), "abcdefghijklmnop");
}

// Another screen taking over closes an entry, so that typing stops with it;
// an entry mode without its entry ends as a cancel does.
TEST(TextEntry, AnEntryLivesOnlyInItsMode) {
    FieldGame g(PL_TESSA, kRoom);
    dispatch(g.ctx(), kFortuneEntry);
    g.ctx().mode = MODE_FIELD;
    g.frame();
    EXPECT_EQ(g.ctx().textEntry, nullptr);
    g.ctx().mode = MODE_FORTUNENUMBER;
    g.frame();
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    g.ctx().mode = MODE_ITEMNAME;
    g.frame();
    EXPECT_EQ(g.ctx().mode, MODE_ITEMMENU);
}

TEST(TextEntry, TheFreeLineIsRefusedWhileCarryingAnything) {
    FieldGame g(PL_TESSA, kRoom);
    g.giveItem(kWeed);
    dispatch(g.ctx(), kFreeTextEntry);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_EQ(g.ctx().textEntry, nullptr);
    EXPECT_TRUE(g.logged("アイテムを持っていると出来ない。"));
}

// At most six digits, read as a decimal number.
TEST(TextEntry, TheFortuneNumberBecomesTheRunSeed) {
    struct Case {
        std::u8string typed;
        int seed;
    };
    const Case cases[] = {{u8"000123", 123}, {u8"1234567", 123456}, {u8"999999", 999999}, {u8"7", 7}};
    FieldGame g(PL_TESSA, kRoom);
    for (const Case& c : cases) {
        g.ctx().runSeed = -1;
        g.ctx().message->clear();
        dispatch(g.ctx(), kFortuneEntry);
        EXPECT_EQ(g.ctx().mode, MODE_FORTUNENUMBER);
        typeIn(g, c.typed);
        press(g, Key::Confirm);
        EXPECT_EQ(g.ctx().runSeed, c.seed);
        EXPECT_EQ(g.ctx().mode, MODE_FIELD);
        EXPECT_EQ(g.ctx().textEntry, nullptr);
        EXPECT_TRUE(g.logged("その番号のおみくじを引きました。\n結果はダンジョンへ出てみましょう。"));
    }
}

TEST(TextEntry, ACancelledFortuneLeavesTheSeedAndWhatFollowsEnterIsNotTaken) {
    FieldGame g(PL_TESSA, kRoom);
    g.ctx().runSeed = 55;
    dispatch(g.ctx(), kFortuneEntry);
    typeIn(g, u8"12");
    press(g, Key::Cancel);
    EXPECT_EQ(g.ctx().runSeed, 55);
    EXPECT_EQ(g.ctx().mode, MODE_FIELD);
    EXPECT_FALSE(g.logged("その番号のおみくじを引きました。"));

    dispatch(g.ctx(), kFortuneEntry);
    g.type(u8"12");
    g.press(Key::Confirm);
    g.type(u8"3");
    g.frame();
    EXPECT_EQ(g.ctx().runSeed, 12);
}

// The entry shows in its window over the floor, the typed digits in it, and
// a refused character opens the line beneath. The caret blinks, so every
// frame compared is drawn at the same point of its blinking.
TEST(TextEntry, TheEntryShowsInItsWindow) {
    FieldGame g(PL_TESSA, kRoom);
    auto shot = [&](std::u8string_view typed) {
        g.type(typed);
        g.ctx().frameCounter = 0;
        g.frame();
        return g.ctx().gfx->readScreen();
    };
    auto count = [](const std::vector<uint32_t>& screen, int x1, int y1, int x2, int y2, auto test) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += test(screen[static_cast<size_t>(y) * 640 + x], x, y);
        return n;
    };
    auto differing = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x1, int y1, int x2,
                         int y2) {
        return count(a, x1, y1, x2, y2,
                     [&](uint32_t p, int x, int y) { return p != b[static_cast<size_t>(y) * 640 + x]; });
    };
    auto bright = [](uint32_t p, int, int) { return (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200; };

    std::vector<uint32_t> field = shot(u8"");
    dispatch(g.ctx(), kFortuneEntry);
    std::vector<uint32_t> open = shot(u8"");
    EXPECT_GT(differing(open, field, 90, 224, 390, 256), 300 * 32 / 2) << "the window covers the floor";
    EXPECT_EQ(differing(open, field, 90, 258, 390, 290), 0) << "nothing beneath yet";

    std::vector<uint32_t> typed = shot(u8"123");
    EXPECT_GT(count(typed, 106, 228, 374, 252, bright), count(open, 106, 228, 374, 252, bright) + 30)
        << "the digits show";

    std::vector<uint32_t> refused = shot(u8"x");
    EXPECT_GT(differing(refused, typed, 90, 258, 390, 290), 300 * 32 / 2) << "the refusal shows beneath";
}
