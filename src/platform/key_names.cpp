/*
 * Translates between key names and scan codes with two fixed tables. kNames pairs each code with
 * its one name, and kOtherNames maps other spellings, once folded, onto those names. Both
 * directions are linear searches.
 */
#include "platform/key_names.h"

#include <utility>

namespace vesk {

namespace {

// Each code and each name appears once, so for the listed codes the two lookups undo each other; a
// code without an entry has no name.
constexpr std::pair<int, std::string_view> kNames[] = {
    {0x01, "escape"},
    {0x02, "1"},
    {0x03, "2"},
    {0x04, "3"},
    {0x05, "4"},
    {0x06, "5"},
    {0x07, "6"},
    {0x08, "7"},
    {0x09, "8"},
    {0x0a, "9"},
    {0x0b, "0"},
    {0x0c, "minus"},
    {0x0d, "equals"},
    {0x0e, "backspace"},
    {0x0f, "tab"},
    {0x10, "q"},
    {0x11, "w"},
    {0x12, "e"},
    {0x13, "r"},
    {0x14, "t"},
    {0x15, "y"},
    {0x16, "u"},
    {0x17, "i"},
    {0x18, "o"},
    {0x19, "p"},
    {0x1a, "left-bracket"},
    {0x1b, "right-bracket"},
    {0x1c, "enter"},
    {0x1d, "left-ctrl"},
    {0x1e, "a"},
    {0x1f, "s"},
    {0x20, "d"},
    {0x21, "f"},
    {0x22, "g"},
    {0x23, "h"},
    {0x24, "j"},
    {0x25, "k"},
    {0x26, "l"},
    {0x27, "semicolon"},
    {0x28, "apostrophe"},
    {0x29, "grave"},
    {0x2a, "left-shift"},
    {0x2b, "backslash"},
    {0x2c, "z"},
    {0x2d, "x"},
    {0x2e, "c"},
    {0x2f, "v"},
    {0x30, "b"},
    {0x31, "n"},
    {0x32, "m"},
    {0x33, "comma"},
    {0x34, "period"},
    {0x35, "slash"},
    {0x36, "right-shift"},
    {0x37, "keypad-multiply"},
    {0x38, "left-alt"},
    {0x39, "space"},
    {0x3a, "caps-lock"},
    {0x3b, "f1"},
    {0x3c, "f2"},
    {0x3d, "f3"},
    {0x3e, "f4"},
    {0x3f, "f5"},
    {0x40, "f6"},
    {0x41, "f7"},
    {0x42, "f8"},
    {0x43, "f9"},
    {0x44, "f10"},
    {0x57, "f11"},
    {0x58, "f12"},
    {0x9c, "keypad-enter"},
    {0x9d, "right-ctrl"},
    {0xb8, "right-alt"},
    {0xc7, "home"},
    {0xc8, "up"},
    {0xc9, "page-up"},
    {0xcb, "left"},
    {0xcd, "right"},
    {0xcf, "end"},
    {0xd0, "down"},
    {0xd1, "page-down"},
    {0xd2, "insert"},
    {0xd3, "delete"},
};

// SDL's names, once folded as below, where they differ from ours.
constexpr std::pair<std::string_view, std::string_view> kOtherNames[] = {
    {"return", "enter"},
    {"-", "minus"},
    {"=", "equals"},
    {"[", "left-bracket"},
    {"]", "right-bracket"},
    {";", "semicolon"},
    {"'", "apostrophe"},
    {"`", "grave"},
    {"\\", "backslash"},
    {",", "comma"},
    {".", "period"},
    {"/", "slash"},
    {"keypad-*", "keypad-multiply"},
    {"capslock", "caps-lock"},
    {"pageup", "page-up"},
    {"pagedown", "page-down"},
    {"esc", "escape"},
};

// Lower case, with spaces and underscores as "-".
std::string fold(std::string_view name) {
    std::string folded;
    for (char c : name) {
        if (c == ' ' || c == '_') c = '-';
        // Only ASCII letters are lowered; every other byte passes through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        folded += c;
    }
    return folded;
}

} // namespace

int keyCodeOfName(std::string_view name) {
    // "Left Shift" folds straight to "left-shift", while "PageUp" folds to "pageup", which the
    // alias table then turns into "page-up".
    std::string folded = fold(name);
    // A single pass is enough, because no alias target is itself an alias key, so the order of the
    // table does not matter.
    for (auto [other, ours] : kOtherNames)
        if (folded == other) folded = ours;
    for (auto [code, known] : kNames)
        if (folded == known) return code;
    // Also returned for the empty name and for any name that folds to nothing known.
    return -1;
}

std::string_view keyNameOf(int code) {
    for (auto [known, name] : kNames)
        if (known == code) return name;
    // An empty view, which keyCodeOfName turns back into -1.
    return {};
}

} // namespace vesk
