#pragma once

namespace vesk {

// The custom-dungeon selection screen. Its rules are not built yet: the game
// owns one so that the start-up and shutdown orders stand as they will.
class CSelectDungeon {};

} // namespace vesk
