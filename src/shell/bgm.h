#pragma once

namespace vesk {

// The background-music player. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CBGM {};

} // namespace vesk
