#pragma once

namespace vesk {

// The ending sequence. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CEnding {};

} // namespace vesk
