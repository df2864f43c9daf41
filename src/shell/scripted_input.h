#pragma once
#include "platform/platform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Buttons for a headless run, frame by frame: lines "COUNT BUTTONS", where
// BUTTONS is "-" or names joined by "+" (the buttons' default keys, or any key
// by its name as the keyboard settings name it); after the script no key is down.
// Typing into a text entry takes no frames of its own: "type TEXT" (UTF-8)
// and "press enter", "press escape" or "press backspace" arrive in the frame
// where the next run of buttons begins.
class ScriptedInput {
public:
    using Keys = std::array<bool, key::Count>;

    // A script longer than this (some five centuries at 60 frames a second) is
    // refused, so that its running frame total always fits.
    static constexpr long long kMaxFrames = 1'000'000'000'000;

    static std::optional<ScriptedInput> parse(std::string_view text, std::string& error);

    Keys keysAt(long long frame) const;
    // Hands what is typed in this frame to the queue.
    void typeAt(long long frame, TypingQueue& queue) const;
    long long length() const { return total_; }

private:
    struct Run {
        long long end; // the first frame after the run
        Keys keys;
    };
    struct Typed {
        long long frame;
        Keystroke::Kind key; // Text: the text below
        std::string text;
    };
    std::vector<Run> runs_;
    std::vector<Typed> typed_;
    long long total_ = 0;
};

} // namespace vesk
