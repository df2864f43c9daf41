#pragma once

namespace vesk {

// The traps of the current floor. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CTrap {};

} // namespace vesk
