#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

constexpr int kKeyboardButtons = 10;
constexpr std::size_t kKeyboardFileLimit = 4096;

// The keys of the ten assigned buttons, by the key codes the platform's key
// test takes: down, left, right, up, decide (Z), cancel (X), turn (C), menu
// (V), diagonal (left Shift) and encyclopedia (left Ctrl).
using KeyboardLayout = std::array<int, kKeyboardButtons>;
KeyboardLayout defaultKeyboardLayout();

// The buttons' names in "keyboard.cfg" and in vesk-config ("key-" + name).
std::string_view buttonName(int button);
int buttonOfName(std::string_view name); // -1 for none

// Gives the button another key ("default" for its own); nullopt when taken,
// otherwise why not: a key no keyboard has, one the window keeps for itself,
// or one another button already has.
std::optional<std::string> assignKey(KeyboardLayout& layout, int button, std::string_view keyName);

// "keyboard.cfg": lines "button = key", "#" comments and blank lines skipped.
// A line that cannot be taken leaves the button as it was and adds one line
// to `problems`.
KeyboardLayout parseKeyboardFile(std::string_view text, std::vector<std::string>& problems);
std::string buildKeyboardFile(const KeyboardLayout& layout);

// Start-up: "keyboard.cfg" if it is there, telling standard error of the lines not taken.
KeyboardLayout readKeyboardFile();

} // namespace vesk
