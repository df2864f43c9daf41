#pragma once

namespace vesk {

// The message log, portraits and cut-ins. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CMessage {};

} // namespace vesk
