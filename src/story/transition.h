#pragma once

namespace vesk {

// Screen fades. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CTransition {};

} // namespace vesk
