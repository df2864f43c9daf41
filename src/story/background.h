#pragma once

namespace vesk {

// The full-screen picture shown over the floor. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CBackground {};

} // namespace vesk
