#pragma once

namespace vesk {

// The logical buttons, read from the keyboard and the joypad once a frame. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CInput {};

} // namespace vesk
