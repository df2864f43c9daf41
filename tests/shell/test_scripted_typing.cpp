// Typing as the platform gathers it (from the desktop's input method or from
// a script) and as a headless run's button script asks for it.
#include "platform/text_codec.h"
#include "platform/typing.h"
#include "shell/scripted_input.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;
using Kind = Keystroke::Kind;

namespace {

std::string_view utf8(std::u8string_view s) { return {reinterpret_cast<const char*>(s.data()), s.size()}; }

// The strokes as a line: text in brackets, ! after text that lost a
// character, and E, C and X for Backspace (erase), Enter and Escape.
std::string spelled(const Typing& typing) {
    std::string s;
    for (const Keystroke& k : typing.strokes) {
        switch (k.kind) {
        case Kind::Text:
            s += "[" + k.text + "]" + (k.unwritable ? "!" : "");
            break;
        case Kind::Erase:
            s += "E";
            break;
        case Kind::Confirm:
            s += "C";
            break;
        case Kind::Cancel:
            s += "X";
            break;
        }
    }
    return s;
}

} // namespace

TEST(TypingQueue, TextsBecomeShiftJisCharacterByCharacterInTheOrderTyped) {
    TextCodec codec;
    TypingQueue queue(codec);
    queue.type("lost");
    queue.press(Kind::Confirm);
    EXPECT_EQ(spelled(queue.take()), "") << "nothing gathers while typing is off";

    queue.start();
    queue.type(utf8(u8"あ😀"));
    queue.type(utf8(u8"b"));
    queue.press(Kind::Erase);
    queue.type("\xe3\x81"); // cut short
    queue.type("c\xff"
               "d");
    queue.press(Kind::Confirm);
    EXPECT_EQ(spelled(queue.take()), "[あb]!E[cd]!C");
    EXPECT_EQ(spelled(queue.take()), "") << "taken once";
}

// While the input method composes, Enter, Escape and Backspace are its own.
TEST(TypingQueue, TheEntryKeysWaitWhileTheInputMethodComposes) {
    TextCodec codec;
    TypingQueue queue(codec);
    queue.start();
    queue.compose(utf8(u8"にほん"));
    queue.press(Kind::Erase);
    queue.press(Kind::Confirm);
    Typing typing = queue.take();
    EXPECT_EQ(spelled(typing), "");
    EXPECT_EQ(typing.composing, "にほん");
    queue.compose("");
    queue.type(utf8(u8"日本"));
    queue.press(Kind::Confirm);
    typing = queue.take();
    EXPECT_EQ(spelled(typing), "[日本]C");
    EXPECT_EQ(typing.composing, "");
    queue.stop();
    queue.start();
    EXPECT_EQ(spelled(queue.take()), "");
}

TEST(ScriptedInput, TypingTakesNoFramesAndArrivesWithTheNextButtons) {
    std::string error;
    auto script = ScriptedInput::parse("2 -\ntype  ab c \npress backspace\n1 z\npress enter\npress escape\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->length(), 3);
    TextCodec codec;
    TypingQueue queue(codec);
    queue.start();
    std::string at[4];
    for (int frame = 0; frame < 4; ++frame) {
        script->typeAt(frame, queue);
        at[frame] = spelled(queue.take());
    }
    EXPECT_EQ(at[0], "");
    EXPECT_EQ(at[1], "");
    EXPECT_EQ(at[2], "[ab c]E");
    EXPECT_EQ(at[3], "CX") << "after the last buttons";

    for (const char* bad : {"type\n", "press\n", "press tab\n", "1 -\npress Enter\n"}) {
        EXPECT_FALSE(ScriptedInput::parse(bad, error)) << bad;
        EXPECT_NE(error.find("line "), std::string::npos);
    }
}
