/*
 * Parses a text script into runs of held keys, each ending at a running frame total, and typed
 * entries stamped with that total. keysAt and typeAt then answer by binary search over these
 * lists, which stay sorted because the total only grows. Parsing stops at the first bad line and
 * puts its number in the error.
 */
#include "shell/scripted_input.h"

#include "platform/key_names.h"
#include "shell/text_lines.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vesk {

namespace {

// The names stand for the keys the buttons have by default.
constexpr std::pair<std::string_view, int> kNames[] = {
    {"down", key::Down},     {"left", key::Left}, {"right", key::Right},
    {"up", key::Up},         {"z", key::Z},       {"x", key::X},
    {"c", key::C},           {"v", key::V},       {"shift", key::LeftShift},
    {"ctrl", key::LeftCtrl}, {"p", key::P},       {"l", key::L},
    {"n", key::N},           {"t", key::T},
};

// Keys of a text entry, named after "press"; any other name is refused.
constexpr std::pair<std::string_view, Keystroke::Kind> kEntryKeys[] = {
    {"enter", Keystroke::Kind::Confirm},
    {"escape", Keystroke::Kind::Cancel},
    {"backspace", Keystroke::Kind::Erase},
};

} // namespace

std::optional<ScriptedInput> ScriptedInput::parse(std::string_view text, std::string& error) {
    ScriptedInput script;
    int lineNumber = 0;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        ++lineNumber;
        // Blank lines and "#" lines still count toward the line numbers of errors.
        if (line.empty() || line.front() == '#') continue;
        auto space = line.find_first_of(" \t");
        std::string_view countText = line.substr(0, space);
        std::string_view buttons = space == std::string_view::npos ? std::string_view() : trimLine(line.substr(space));
        // An entry takes the total so far, so after "30 -" a "type abc" arrives in frame 30.
        if (countText == "type" || countText == "press") {
            Typed typed{script.total_, Keystroke::Kind::Text, std::string(buttons)};
            if (countText == "press") {
                auto key = std::find_if(std::begin(kEntryKeys), std::end(kEntryKeys),
                                        [&](const auto& k) { return k.first == buttons; });
                if (key == std::end(kEntryKeys)) {
                    error = "line " + std::to_string(lineNumber) + ": expected press enter, escape or backspace";
                    return std::nullopt;
                }
                typed.key = key->second;
                typed.text.clear();
            } else if (buttons.empty()) {
                error = "line " + std::to_string(lineNumber) + ": expected type TEXT";
                return std::nullopt;
            }
            script.typed_.push_back(std::move(typed));
            continue;
        }
        Run run{0, {}};
        long long count = 0;
        // Trailing characters, a negative count or a missing button part are refused. A count of 0
        // adds a run whose end equals the one before, which no frame reaches.
        auto [ptr, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (ec != std::errc() || ptr != countText.data() + countText.size() || count < 0 || buttons.empty()) {
            error = "line " + std::to_string(lineNumber) + ": expected COUNT BUTTONS";
            return std::nullopt;
        }
        // "-" leaves every key up for the run.
        if (buttons != "-") {
            while (!buttons.empty()) {
                auto plus = buttons.find('+');
                std::string_view name = buttons.substr(0, plus);
                // For "z+right" the names are "z" then "right"; each sets its key in the same run.
                buttons = plus == std::string_view::npos ? std::string_view() : buttons.substr(plus + 1);
                bool known = false;
                // The table is checked before the keyboard settings' names, so its short names
                // win.
                for (auto [n, code] : kNames) {
                    if (n == name) {
                        run.keys[static_cast<size_t>(code)] = true;
                        known = true;
                    }
                }
                // Any other key by its name, as the keyboard settings name keys.
                if (int code = known ? -1 : keyCodeOfName(name); code >= 0) {
                    run.keys[static_cast<size_t>(code)] = true;
                    known = true;
                }
                if (!known) {
                    error = "line " + std::to_string(lineNumber) + ": unknown button '" + std::string(name) + "'";
                    return std::nullopt;
                }
            }
        }
        // The running total counts frames to come; a count that would carry it
        // past what a frame number holds is a mistake, not a long wait.
        if (count > kMaxFrames - script.total_) {
            error = "line " + std::to_string(lineNumber) + ": the count makes the script longer than " +
                    std::to_string(kMaxFrames) + " frames";
            return std::nullopt;
        }
        // With "30 z" and "10 -", the runs end at 30 and 40 and the length is 40.
        script.total_ += count;
        run.end = script.total_;
        script.runs_.push_back(run);
    }
    return script;
}

ScriptedInput::Keys ScriptedInput::keysAt(long long frame) const {
    // upper_bound finds the first run ending after the frame: frame 29 gives the z run, 30 the
    // next, and 40 and beyond give no keys.
    auto run = std::upper_bound(runs_.begin(), runs_.end(), frame, [](long long f, const Run& r) { return f < r.end; });
    return run == runs_.end() ? Keys{} : run->keys;
}

void ScriptedInput::typeAt(long long frame, TypingQueue& queue) const {
    // Several entries in one frame are handed over in the order the script gives them.
    auto t = std::lower_bound(typed_.begin(), typed_.end(), frame,
                              [](const Typed& typed, long long f) { return typed.frame < f; });
    for (; t != typed_.end() && t->frame == frame; ++t) {
        if (t->key == Keystroke::Kind::Text)
            queue.type(t->text);
        else
            queue.press(t->key);
    }
}

} // namespace vesk
