/*
 * Tests the choice box's cursor, decide and cancel handling, and the frame-by-frame alpha of the
 * fade transition. The Choices fixture shares one interface context, and frame() sets the buttons
 * down for one frame and then runs one update of the box, so each call is a frame of input. For
 * the fades, each test lowers the counter itself and reads alpha: a fade out rises in equal steps
 * to 256, a fade in starts at 256 and reaches 0 at counter 0.
 */
#include "story/choice.h"
#include "story/transition.h"
#include "support/interface.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

struct Choices : ::testing::Test {
    test::InterfaceContext c;
    // Codes that do nothing: this box holds no world for them to act on.
    const int codes[3] = {DISPOSE_NON, DISPOSE_NON, DISPOSE_NON};
    const char* const texts[3] = {"はい", "いいえ", "新しく"};
    // Returns the context's own choice box, so what open and update change is what the tests read.
    CChoice& box() { return *c->choice; }
    void frame(std::initializer_list<int> down) {
        c.buttons(down);
        box().update(*c);
    }
};

} // namespace

TEST_F(Choices, OpenSizesTheBox) {
    box().open(1, codes, texts, 3);
    EXPECT_TRUE(box().active);
    EXPECT_EQ(box().height, 128);
    EXPECT_EQ(box().y, 16);
}

TEST_F(Choices, CursorWrapsBothWays) {
    box().open(-1, codes, texts, 3);
    // From cursor 0, button 3 wraps to the last option, 2; later, button 0 wraps from 2 back to 0.
    frame({3});
    EXPECT_EQ(box().cursor, 2);
    frame({});
    frame({0});
    EXPECT_EQ(box().cursor, 0);
    EXPECT_TRUE(c.audio.wasPlayed("vesk\\cursor.wav"));
}

// Up and decide in the same frame on the first option take the last option,
// never an index outside the list.
TEST_F(Choices, UpAndDecideInOneFrameTakeTheWrappedOption) {
    box().open(-1, codes, texts, 3);
    // The move is applied before the decide, so the box closes on the wrapped cursor 2.
    frame({3, 4});
    EXPECT_FALSE(box().active);
    EXPECT_EQ(box().cursor, 2);
}

TEST_F(Choices, CancelWithoutACancelOptionClosesSilently) {
    box().open(-1, codes, texts, 3);
    frame({5});
    EXPECT_FALSE(box().active);
    EXPECT_TRUE(c.audio.wasPlayed("vesk\\cancel.wav"));
    // open's first argument becomes cancelIndex.
    box().open(1, codes, texts, 3);
    EXPECT_EQ(box().cancelIndex, 1);
}

TEST(Transition, FadeAlphaFrameByFrame) {
    CTransition t;
    t.fadeOut(4, TP_BLACK);
    std::vector<int> alphas;
    while (t.running()) {
        --t.counter;
        // With a length of 4, counter values 3, 2, 1, 0 give 256 × (4 − counter) / 4, that is 64
        // to 256.
        alphas.push_back(t.alpha());
    }
    EXPECT_EQ(alphas, (std::vector<int>{64, 128, 192, 256}));
    t.fadeIn(4);
    EXPECT_EQ(t.alpha(), 256);
    t.counter = 0;
    EXPECT_EQ(t.alpha(), 0);
}

TEST(Transition, ZeroFrameFadesEndAtOnce) {
    CTransition t;
    t.fadeOut(0, TP_BLACK);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.alpha(), 256) << "covered, no division by zero";
    t.fadeIn(0);
    EXPECT_EQ(t.alpha(), 0);
    // A negative length acts like zero: covered at once.
    t.fadeOut(-3, TP_WHITE);
    EXPECT_EQ(t.alpha(), 256);
}
