// Typing as the platform gathers it (from the desktop's input method or from
// a script) and as a headless run's button script asks for it.
#include "platform/text_codec.h"
#include "platform/typing.h"
#include "shell/scripted_input.h"
#include "support/game_dir.h"
#include "support/run.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vesk;
using Kind = Keystroke::Kind;
namespace fs = std::filesystem;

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

// The game itself, typing from its --input script: a fortune number entered
// and confirmed shows the fortune's line in the log, one cancelled does not.
// The entry waits for the opening floor's change to end before it takes
// what was typed.
TEST(ScriptedInput, AHeadlessRunTypesIntoTheEntry) {
    vesk::test::TempFolder out("typing");
    auto logArea = [&](const char* key) {
        fs::path script = out.path() / (std::string(key) + ".txt");
        fs::path shot = out.path() / (std::string(key) + ".bmp");
        std::ofstream(script) << "type 42\n1 -\npress " << key << "\n2 -\n";
        int code = vesk::test::runVesk("--root " VESK_GAME_DIR " --headless --frames 300 --seed 1 --enter 18 --input " +
                                       script.string() + " --screenshot 299:" + shot.string());
        EXPECT_EQ(code, 0) << key;
        std::vector<uint32_t> pixels;
        SDL_Surface* loaded = SDL_LoadBMP(shot.c_str());
        if (!loaded) return pixels;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        for (int y = 340; y < 470; ++y)
            for (int x = 0; x < 480; ++x)
                pixels.push_back(static_cast<const uint32_t*>(image->pixels)[y * image->pitch / 4 + x]);
        SDL_FreeSurface(image);
        return pixels;
    };
    std::vector<uint32_t> confirmed = logArea("enter"), cancelled = logArea("escape");
    ASSERT_EQ(confirmed.size(), cancelled.size());
    ASSERT_FALSE(confirmed.empty());
    int differing = 0;
    for (size_t i = 0; i < confirmed.size(); ++i) differing += confirmed[i] != cancelled[i];
    EXPECT_GT(differing, 5000) << "the fortune's line shows in the log";
}

// N makes a new, empty floor; while the player types it is only a letter, so
// the floor keeps its items.
TEST(ScriptedInput, TheNewFloorKeyIsALetterWhileAnEntryIsOpen) {
    vesk::test::TempFolder out("letters");
    fs::path script = out.path() / "n.txt";
    std::ofstream(script) << "250 -\n1 n\n5 -\n";
    auto floorItems = [&](const std::string& enter) {
        fs::path dump = out.path() / "state.log";
        EXPECT_EQ(vesk::test::runVesk("--root " VESK_GAME_DIR " --headless --render none --frames 260 --seed 1" +
                                      enter + " --input " + script.string() + " --dump-state " + dump.string()),
                  0);
        std::ifstream in(dump, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        auto block = text.find("■床アイテム");
        return block == std::string::npos ? std::string() : text.substr(block);
    };
    EXPECT_EQ(floorItems("").find("床("), std::string::npos) << "N made a new floor";
    EXPECT_NE(floorItems(" --enter 17").find("床("), std::string::npos) << "typing N left the floor as it was";
}
