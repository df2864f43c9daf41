/*
 * Checks how keyboard settings text becomes a KeyboardLayout of scan codes. parseKeyboardFile
 * starts from the defaults, applies each "button = key" line it accepts, and adds one message per
 * refused line. Text from buildKeyboardFile must parse back to the same layout, and keyCodeOfName
 * must undo keyNameOf for every code that has a name.
 */
#include "platform/key_names.h"
#include "shell/keyboard_file.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// DirectInput scan codes, as the game's key tests take them.
constexpr int kDown = 0xd0, kLeft = 0xcb, kRight = 0xcd, kUp = 0xc8, kZ = 0x2c, kX = 0x2d, kC = 0x2e, kV = 0x2f,
              kLShift = 0x2a, kLCtrl = 0x1d, kA = 0x1e, kS = 0x1f, kEnter = 0x1c, kSpace = 0x39;
// The layout that empty text yields. Its order gives the indices used by with(): the cases show
// decide is 4, cancel 5 and menu 7, so "diagonal = Left Shift" changes nothing because index 8
// already holds Left Shift.
constexpr KeyboardLayout kDefaults = {kDown, kLeft, kRight, kUp, kZ, kX, kC, kV, kLShift, kLCtrl};

// Copies the defaults and overwrites only the listed indices, so each case names just what its
// text changes; a code of -1 means the button has no key.
KeyboardLayout with(std::initializer_list<std::pair<int, int>> changes) {
    KeyboardLayout layout = kDefaults;
    for (auto [button, code] : changes) layout[static_cast<size_t>(button)] = code;
    return layout;
}

} // namespace

TEST(KeyboardFile, LinesGiveTheButtonsTheirKeys) {
    struct Case {
        const char* text;
        KeyboardLayout keys;
        size_t problems;
    };
    // "decide = x" alone is refused because cancel still holds X by default, while adding "cancel
    // = z" makes the swap valid. The jump case gives four problems: an unknown button, no equals
    // sign, an unknown key name and an empty button.
    const Case cases[] = {
        {"", kDefaults, 0},
        {"# mine\n\ndecide = a\n", with({{4, kA}}), 0},
        {"decide=a\r\ncancel =   Return  \r\n", with({{4, kA}, {5, kEnter}}), 0},
        {"menu = SPACE\ndiagonal = Left Shift\n", with({{7, kSpace}}), 0},
        // Swapped keys: each line is checked against the other lines, not the defaults they replace.
        {"decide = x\ncancel = z\n", with({{4, kX}, {5, kZ}}), 0},
        {"decide = a\ndecide = s\n", with({{4, kS}}), 0},
        {"decide = a\ndecide = default\n", kDefaults, 0},
        // Lines that are not taken leave the button as it was.
        {"decide = x\n", kDefaults, 1},
        {"decide = a\ncancel = a\n", with({{4, kA}}), 1},
        {"menu = escape\nturn = f11\nup = p\n", kDefaults, 3},
        {"jump = z\ndecide z\ndecide = zz\n= a\n", kDefaults, 4},
        // Cancel's line is refused and its own X is decide's now: it has no key at all.
        {"decide = x\ncancel = x\n", with({{4, kX}, {5, -1}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_EQ(parseKeyboardFile(c.text, problems), c.keys);
        EXPECT_EQ(problems.size(), c.problems);
        // rfind from position 0 only tests a prefix: every message must begin with the file's
        // name.
        for (const std::string& p : problems) EXPECT_EQ(p.rfind("keyboard.cfg", 0), 0u) << p;
    }
}

// The layout differs from the defaults in four buttons, including a swap of decide and cancel,
// which parsing must accept without problems.
TEST(KeyboardFile, WhatIsBuiltReadsBack) {
    KeyboardLayout layout = with({{0, kS}, {4, kX}, {5, kZ}, {9, kSpace}});
    std::vector<std::string> problems;
    EXPECT_EQ(parseKeyboardFile(buildKeyboardFile(layout), problems), layout);
    EXPECT_TRUE(problems.empty());
}

TEST(KeyNames, OursAndSdlsNamesGiveTheScanCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Names match in either case and in both the hyphenated and the spaced form; "enter" and
    // "Return" are one key; unknown and empty names give -1.
    const Case cases[] = {{"z", kZ},
                          {"Z", kZ},
                          {"left-shift", kLShift},
                          {"Left Shift", kLShift},
                          {"Return", kEnter},
                          {"enter", kEnter},
                          {"Keypad Enter", 0x9c},
                          {"PageUp", 0xc9},
                          {"f11", 0x57},
                          {"[", 0x1a},
                          {"jump", -1},
                          {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(keyCodeOfName(c.name), c.code) << c.name;
    // Codes with an empty name are skipped, since there is nothing to look up.
    for (int code = 0; code < 256; ++code) {
        std::string_view name = keyNameOf(code);
        if (!name.empty()) {
            EXPECT_EQ(keyCodeOfName(name), code) << name;
        }
    }
}
