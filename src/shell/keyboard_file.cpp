/*
 * Maps the ten game buttons to platform key codes, refuses keys the game keeps for itself or that
 * another button already holds, and reads and writes the "keyboard.cfg" text form of a layout.
 * assignKey and parseKeyboardFile both turn a key name into a code through codeOfValue and ask
 * refusal for the same two checks, so a key one path refuses is refused by the other too.
 * parseKeyboardFile gathers the valid lines first and applies them only afterwards, so a file can
 * swap keys between buttons. readKeyboardFile loads at most kKeyboardFileLimit bytes, parses them
 * and prints every problem to standard error. buildKeyboardFile writes one "button = key" line per
 * named key.
 */
#include "shell/keyboard_file.h"

#include "platform/files.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "shell/text_lines.h"

#include <algorithm>
#include <cstdio>

namespace vesk {

namespace {

// Entry i is the default key of the button named at index i of kButtonNames; "default" in a line
// or in assignKey resolves through this table.
constexpr KeyboardLayout kDefaultKeys = {key::Down, key::Left, key::Right, key::Up,        key::Z,
                                         key::X,    key::C,    key::V,     key::LeftShift, key::LeftCtrl};

// A button's number is its position here, so this order must match kDefaultKeys and every caller
// indexing a KeyboardLayout.
constexpr std::string_view kButtonNames[kKeyboardButtons] = {"down",   "left", "right", "up",       "decide",
                                                             "cancel", "turn", "menu",  "diagonal", "encyclopedia"};

// Keys the game keeps for itself, whatever the buttons are.
struct KeptKey {
    int code;
    std::string_view job;
};
// refusal checks these before the other buttons, so a reserved key is refused with its job even if
// some button also holds it.
constexpr KeptKey kKeptKeys[] = {
    {key::Escape, "asks whether to quit"},
    {key::F11, "switches to and from full screen"},
    {key::P, "takes a snapshot"},
    {key::L, "writes the state dump"},
    {key::N, "makes a new developer floor"},
    {key::T, "makes a developer floor of the next tile set"},
};

} // namespace

KeyboardLayout defaultKeyboardLayout() { return kDefaultKeys; }

std::string_view buttonName(int button) {
    // Any index outside 0..kKeyboardButtons-1 gives an empty view instead of reading past the
    // table.
    return button >= 0 && button < kKeyboardButtons ? kButtonNames[button] : std::string_view();
}

int buttonOfName(std::string_view name) {
    // The match is exact and case-sensitive: "decide" gives 4, while "Decide" or " decide" gives
    // -1.
    auto found = std::find(std::begin(kButtonNames), std::end(kButtonNames), name);
    return found == std::end(kButtonNames) ? -1 : static_cast<int>(found - std::begin(kButtonNames));
}

namespace {

// Why the key cannot be the button's, given the keys the others have; nullopt when it can.
std::optional<std::string> refusal(const KeyboardLayout& layout, int button, int code) {
    for (const KeptKey& kept : kKeptKeys)
        if (kept.code == code) return std::string(keyNameOf(code)) + " " + std::string(kept.job);
    // Skipping the button itself lets a button be given the key it already has: assigning X to
    // cancel while cancel holds X passes.
    for (int other = 0; other < kKeyboardButtons; ++other)
        if (other != button && layout[static_cast<size_t>(other)] == code)
            return std::string(keyNameOf(code)) + " is already the key of " + std::string(buttonName(other));
    return std::nullopt;
}

int codeOfValue(int button, std::string_view keyName) {
    // The button indexes kDefaultKeys unchecked, so callers must pass one in range; a negative
    // result means the name is no key.
    return keyName == "default" ? kDefaultKeys[static_cast<size_t>(button)] : keyCodeOfName(keyName);
}

constexpr const char* kNotAKey = "expects a key name such as z, enter, space, left-shift or f5, or default";

} // namespace

std::optional<std::string> assignKey(KeyboardLayout& layout, int button, std::string_view keyName) {
    // Checked before codeOfValue, which indexes kDefaultKeys by the button.
    if (button < 0 || button >= kKeyboardButtons) return "no such button";
    int code = codeOfValue(button, keyName);
    if (code < 0) return kNotAKey;
    // On any refusal the layout is left exactly as it was.
    if (auto why = refusal(layout, button, code)) return why;
    layout[static_cast<size_t>(button)] = code;
    return std::nullopt;
}

// The file may swap two buttons' keys, so a line is checked against the keys
// the other lines give, not against the defaults they replace: buttons the
// file names start without a key, take theirs in line order, and a button
// whose line was not taken falls back to its own key when no other has it.
KeyboardLayout parseKeyboardFile(std::string_view text, std::vector<std::string>& problems) {
    struct Line {
        std::string where;
        int button;
        int code;
    };
    std::vector<Line> lines;
    int lineNumber = 0;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        // Counted before the skips, so blank and "#" lines still advance the number and messages
        // match the file's own lines.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string where = "keyboard.cfg line " + std::to_string(lineNumber) + ": ";
        auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + "expected button = key");
            continue;
        }
        int button = buttonOfName(trimLine(line.substr(0, equals)));
        if (button < 0) {
            problems.push_back(where + "no such button");
            continue;
        }
        int code = codeOfValue(button, trimLine(line.substr(equals + 1)));
        if (code < 0) {
            problems.push_back(where + std::string(buttonName(button)) + ": " + kNotAKey);
            continue;
        }
        // A later line for the same button replaces an earlier one.
        std::erase_if(lines, [&](const Line& l) { return l.button == button; });
        lines.push_back({where, button, code});
    }
    KeyboardLayout layout = kDefaultKeys;
    // Clearing every named button first is what makes swaps work: with "decide = x" and "cancel =
    // z" both are -1, decide takes X and cancel takes Z with no clash.
    for (const Line& l : lines) layout[static_cast<size_t>(l.button)] = -1;
    for (const Line& l : lines) {
        // A refused line leaves its button at -1, for the fallback loop below.
        if (auto why = refusal(layout, l.button, l.code))
            problems.push_back(l.where + std::string(buttonName(l.button)) + ": " + *why);
        else
            layout[static_cast<size_t>(l.button)] = l.code;
    }
    // Only buttons left at -1 by a refused line reach the fallback. With "decide = x" alone,
    // cancel still holds X, so decide is refused and falls back to its free Z. With "decide = x"
    // and "cancel = x", decide takes X, cancel is refused, and its default X is decide's, so
    // cancel reports no key and stays -1.
    for (int button = 0; button < kKeyboardButtons; ++button) {
        auto b = static_cast<size_t>(button);
        if (layout[b] != -1) continue;
        if (!refusal(layout, button, kDefaultKeys[b]))
            layout[b] = kDefaultKeys[b];
        else
            problems.push_back("keyboard.cfg: " + std::string(buttonName(button)) + " has no key");
    }
    return layout;
}

std::string buildKeyboardFile(const KeyboardLayout& layout) {
    std::string text = "# The keys of the game's buttons (vesk-config set key-BUTTON KEY writes them).\n";
    for (int button = 0; button < kKeyboardButtons; ++button) {
        // A code with no name, such as -1, gets no line, so a later parse leaves that button at
        // its default.
        std::string_view key = keyNameOf(layout[static_cast<size_t>(button)]);
        if (!key.empty()) text += std::string(buttonName(button)) + " = " + std::string(key) + "\n";
    }
    return text;
}

KeyboardLayout readKeyboardFile() {
    auto bytes = files::readAll("keyboard.cfg", kKeyboardFileLimit);
    // Without the file's bytes the defaults are used and nothing is reported.
    if (!bytes) return kDefaultKeys;
    std::vector<std::string> problems;
    // Reaching the limit is taken as a cut-off, so a file of exactly kKeyboardFileLimit bytes gets
    // the note as well.
    if (bytes->size() >= kKeyboardFileLimit)
        problems.push_back("keyboard.cfg: only its first " + std::to_string(kKeyboardFileLimit) + " bytes are read");
    KeyboardLayout layout =
        parseKeyboardFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), problems);
    // Each problem goes out only after parsing is done, one line each.
    for (const std::string& problem : problems) std::fprintf(stderr, "vesk: %s\n", problem.c_str());
    return layout;
}

} // namespace vesk
