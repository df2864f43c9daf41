#pragma once
#include "platform/platform.h"

#include <array>

namespace vesk {

struct GameContext;

// A simple player for making recordings: it picks up what lies on the floor,
// fights whatever stands beside it, heads for the stairs and takes them; told
// to, it also opens the item menu now and then and uses or throws a carried
// item. It only reads the game and answers keys, so its runs replay like any other.
class Autopilot {
public:
    explicit Autopilot(bool usesItems = false) : usesItems_(usesItems) {}
    std::array<bool, key::Count> keys(const GameContext& ctx);

private:
    // Keys for the item menu, or false when the menu is not open.
    bool menuKeys(const GameContext& ctx, std::array<bool, key::Count>& k);

    long long frame_ = 0;
    bool usesItems_ = false;
    int uses_ = 0;         // item-menu visits so far
    int wantedSlot_ = 0;   // the carried item this visit is for
    int wantedOption_ = 0; // its command: 0 the first (use), 1 throw
    int menuFrames_ = 0;   // frames spent in the menu this visit
};

} // namespace vesk
