/*
 * Drives the message log one frame at a time through a shared interface context. Messages are
 * pushed with a kind and a frame count, and each update call advances the message being shown. The
 * tests read showing, current, the queue, the pending-wait count and the history to check timing,
 * dismissal, history length and cutting, and they also check the text painter's wrap.
 */
#include "story/message.h"
#include "story/text_painter.h"
#include "support/interface.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

struct Messages : ::testing::Test {
    test::InterfaceContext c;
    CMessage& log() { return *c->message; }
    // Runs frames with the buttons up and answers for how many the current text stayed.
    int framesShowing(const char* text, int limit = 400) {
        int frames = 0;
        // Buttons are released on every frame, so a waiting message is never dismissed while this
        // counts.
        for (int i = 0; i < limit; ++i) {
            c.buttons({});
            log().update(*c);
            if (log().showing && std::string(log().current.text) == text) ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(Messages, TwoPlainMessagesInOneFrame) {
    log().push("一つ目", MSG_PLAIN, 15);
    log().push("二つ目", MSG_PLAIN, 15);
    std::vector<std::string> shown;
    for (int i = 0; i < 400; ++i) {
        log().update(*c);
        shown.push_back(log().showing ? log().current.text : "");
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "一つ目"), 16);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "二つ目"), 180);
}

TEST_F(Messages, AWaitingMessageBehindAPlainOneWaitsForAFreshDecide) {
    log().push("ふつう", MSG_PLAIN, 15);
    log().push("待つ", MSG_WAITKEY, 15);
    // Only the waiting message is counted as pending, not the plain one ahead of it.
    EXPECT_EQ(log().pendingWaits, 1);
    // The decide button is held from the start: that does not dismiss it.
    for (int i = 0; i < 100; ++i) {
        c.buttons({4});
        log().update(*c);
    }
    EXPECT_TRUE(log().showing);
    EXPECT_STREQ(log().current.text, "待つ");
    EXPECT_TRUE(log().holdsGame());
    // A release followed by a fresh press of the decide button dismisses the message and plays the
    // confirm sound.
    c.buttons({});
    log().update(*c);
    c.buttons({4});
    log().update(*c);
    EXPECT_FALSE(log().showing);
    EXPECT_EQ(log().pendingWaits, 0);
    EXPECT_TRUE(c.audio.wasPlayed("vesk\\ok.wav"));
}

TEST_F(Messages, TimedMessagesShowForTheirFrames) {
    log().push("時間", MSG_TIMED, 42);
    EXPECT_EQ(framesShowing("時間"), 42);
    EXPECT_EQ(log().pendingWaits, 0);
}

TEST_F(Messages, HistoryKeepsTheLastFourAndClearForgetsTheQueue) {
    for (const char* t : {"1", "2", "3", "4", "5"}) log().push(t, MSG_WAITKEY, 15);
    // The history is kept newest first and holds four texts, so "1" has been dropped.
    EXPECT_STREQ(log().history[0].data(), "5");
    EXPECT_STREQ(log().history[3].data(), "2");
    log().clear();
    EXPECT_TRUE(log().queue.empty());
    EXPECT_EQ(log().pendingWaits, 0);
    EXPECT_STREQ(log().history[0].data(), "5") << "the history stays";
}

TEST_F(Messages, OverlongTextsAreCutAtACharacterBoundary) {
    // 161 letters and two characters: the history is cut to 160 bytes, while the queue keeps 163,
    // which is 161 letters and one two-byte character.
    std::string text(161, 'a');
    text += "霊霊";
    log().push(text, MSG_PLAIN, 15);
    EXPECT_EQ(std::string(log().history[0].data()).size(), 160u);
    EXPECT_EQ(std::string(log().queue.back().text).size(), 163u);
    // With 162 letters there is no room for the character's two bytes, so the whole character is
    // dropped.
    std::string odd(162, 'b');
    odd += "霊";
    log().push(odd, MSG_PLAIN, 15);
    EXPECT_EQ(std::string(log().queue.back().text).size(), 162u) << "never half a character";
}

TEST(TextPainter, WrapTextTwentyAlwaysGivesFourLines) {
    std::string name;
    for (int i = 0; i < 25; ++i) name += "あ";
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "あ";
    // Twenty characters fit on a line, and three newlines always follow, even for empty text.
    EXPECT_EQ(wrapText20(name), twenty + "\n" + "あああああ" + "\n\n");
    EXPECT_EQ(wrapText20("abc"), "abc\n\n\n");
    EXPECT_EQ(wrapText20(""), "\n\n\n");
}
