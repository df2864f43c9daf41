#pragma once

namespace vesk {

struct GameContext;

// Points the ranking exchanges and the dungeon screen at the hosts of the
// online settings: called once the settings are read (the ranking's hosts, for
// the start-up account check) and again once the screens exist.
void UseOnlineSettings(GameContext& ctx);

} // namespace vesk
