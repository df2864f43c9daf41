#pragma once
#include "platform/platform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Buttons for a headless run, frame by frame: lines "COUNT BUTTONS", where
// BUTTONS is "-" or names joined by "+"; after the script no key is down.
class ScriptedInput {
public:
    using Keys = std::array<bool, key::Count>;

    // A script longer than this (some five centuries at 60 frames a second) is
    // refused, so that its running frame total always fits.
    static constexpr long long kMaxFrames = 1'000'000'000'000;

    static std::optional<ScriptedInput> parse(std::string_view text, std::string& error);

    Keys keysAt(long long frame) const;
    long long length() const { return total_; }

private:
    struct Run {
        long long end; // the first frame after the run
        Keys keys;
    };
    std::vector<Run> runs_;
    long long total_ = 0;
};

} // namespace vesk
