#pragma once

namespace vesk {

// The in-dungeon display beside the floor. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CInformation {};

} // namespace vesk
