#pragma once

namespace vesk {

// An effect animation; the game waits while one plays. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CAnimation {};

} // namespace vesk
