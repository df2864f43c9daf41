/*
 * Checks that a button script parses into one set of held keys per frame, and that malformed lines
 * or frame counts too large to add up are refused with an error naming a line. It also checks that
 * the launch arguments fill their options, including the repeated screenshot option, the resume
 * point with its optional character, and the carried item list. Each case builds its input as text
 * or as an argv array and inspects the parsed result or the error string.
 */
#include "shell/launch_options.h"
#include "shell/scripted_input.h"

#include <gtest/gtest.h>

using namespace vesk;

TEST(ScriptedInput, RunsOfButtonsFrameByFrame) {
    std::string error;
    // The comment line and the blank line add no frames, and the CRLF ending is accepted. The
    // total is 2 frames of right, 1 of z with shift, and 3 of "-", which makes 6.
    auto script = ScriptedInput::parse("# walk\n2 right\n\n1 z+shift\r\n3 -\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->length(), 6);
    EXPECT_TRUE(script->keysAt(0)[key::Right]);
    EXPECT_TRUE(script->keysAt(1)[key::Right]);
    EXPECT_FALSE(script->keysAt(2)[key::Right]);
    EXPECT_TRUE(script->keysAt(2)[key::Z] && script->keysAt(2)[key::LeftShift]);
    // A count followed by "-" holds frames in which no key is down.
    EXPECT_EQ(script->keysAt(3), ScriptedInput::Keys{});
    EXPECT_EQ(script->keysAt(1000), ScriptedInput::Keys{}) << "after the script no key is down";
}

TEST(ScriptedInput, BadLinesAreReportedWithTheirNumber) {
    // These are a count that is not a number, a count with no keys, a negative count, and an
    // unknown key name after + on the second line.
    for (const char* text : {"x right\n", "1\n", "-3 z\n", "1 -\n2 z+jump\n"}) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::parse(text, error)) << text;
        EXPECT_NE(error.find("line "), std::string::npos);
    }
}

// Counts whose running total would not fit are refused, not wrapped round
// into frames that come before the ones already scripted.
TEST(ScriptedInput, CountsThatDoNotFitAreRefused) {
    // The accepted case below totals exactly this many frames, so it is the largest script
    // allowed.
    const long long most = ScriptedInput::kMaxFrames;
    struct Case {
        std::string text;
        bool accepted;
    };
    // most-1 frames plus 1 lands exactly on the limit and is accepted. One more frame is refused.
    // A single count of the largest signed 64-bit value is refused as well, and so is any count
    // whose sum with the frames before it would go past that value.
    const Case cases[] = {
        {"9223372036854775807 z\n", false},
        {"1 -\n9223372036854775807 z\n", false},
        {"9223372036854775808 z\n", false}, // does not even read as a number
        {std::to_string(most - 1) + " z\n1 x\n", true},
        {std::to_string(most) + " z\n1 x\n", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = ScriptedInput::parse(c.text, error);
        EXPECT_EQ(script.has_value(), c.accepted) << c.text;
        if (script) {
            EXPECT_EQ(script->length(), most);
        } else {
            EXPECT_NE(error.find("line "), std::string::npos) << c.text;
        }
    }
}

// Screenshots may repeat and keep their order as "frame:file". The seed may be negative, and
// --dump-floor takes two values, a seed and a count.
TEST(LaunchOptions, ReadsEveryOption) {
    const char* argv[] = {
        "vesk",         "--root",       "g",        "--headless",   "--frames",     "120",    "--input",
        "k.txt",        "--screenshot", "60:a.bmp", "--screenshot", "0:b.bmp",      "--seed", "-5",
        "--dump-state", "s.log",        "--render", "none",         "--dump-floor", "9",      "3"};
    std::string error;
    auto o = parseLaunchOptions(static_cast<int>(std::size(argv)), const_cast<char**>(argv), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->root, "g");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->inputFile, "k.txt");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].frame, 60);
    EXPECT_EQ(o->screenshots[1].file, "b.bmp");
    EXPECT_EQ(o->seed, -5);
    EXPECT_EQ(o->dumpStateFile, "s.log");
    EXPECT_EQ(o->render, RenderChoice::None);
    EXPECT_EQ(o->dumpFloorSeed, 9);
    EXPECT_EQ(o->dumpFloorCount, 3);
}

TEST(LaunchOptions, AResumePointNamesADungeonAFloorAndALevel) {
    auto parse = [](const char* value, std::string& error) {
        const char* argv[] = {"vesk", "--resume-at", value};
        return parseLaunchOptions(3, const_cast<char**>(argv), error);
    };
    std::string error;
    auto o = parse("5:45:70", error);
    ASSERT_TRUE(o && o->resumeAt) << error;
    EXPECT_EQ(o->resumeAt->dungeon, 5);
    EXPECT_EQ(o->resumeAt->floor, 45);
    EXPECT_EQ(o->resumeAt->level, 70);
    // With only three parts the character is left at -1.
    EXPECT_EQ(o->resumeAt->character, -1) << "the starting character";
    o = parse("1:2:3:9", error);
    ASSERT_TRUE(o && o->resumeAt) << error;
    EXPECT_EQ(o->resumeAt->character, 9);
    const char* withItems[] = {"vesk", "--resume-at", "1:2:3:9", "--carry", "246,247,1023"};
    o = parseLaunchOptions(5, const_cast<char**>(withItems), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->carry, (std::vector<int>{246, 247, 1023}));
    // Each of these must make parsing fail: a trailing, leading or doubled comma, 1024, or -1.
    for (const char* bad : {"246,", ",246", "1024", "-1", "246,,247"}) {
        const char* argv[] = {"vesk", "--carry", bad};
        error.clear();
        EXPECT_FALSE(parseLaunchOptions(3, const_cast<char**>(argv), error)) << bad;
    }
    // These are too few or too many parts, a dungeon of 0 or 9, a floor or level of 0, empty or
    // non-numeric parts, and a character of 17 or -1.
    for (const char* bad : {"5:45", "0:1:1", "9:1:1", "5:0:1", "5:1:0", "5::1", "a:b:c", "5:45:70:17", "5:45:70:-1",
                            "5:45:70:1:1", "5:45:70:"}) {
        error.clear();
        EXPECT_FALSE(parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
