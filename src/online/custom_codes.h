#pragma once

namespace vesk {

struct GameContext;

// The action codes of the custom dungeons: the choice between the folder and
// the net, and opening the selection screen on either. False for any other code.
bool DispatchCustomDungeonCode(GameContext& ctx, int code);

} // namespace vesk
