#pragma once
#include "platform/platform.h"

#include <array>

namespace vesk {

struct GameContext;

// A simple player for making recordings: it picks up what lies on the floor,
// fights whatever stands beside it, heads for the stairs and takes them. It
// only reads the game and answers keys, so its runs replay like any other.
class Autopilot {
public:
    std::array<bool, key::Count> keys(const GameContext& ctx);

private:
    long long frame_ = 0;
};

} // namespace vesk
