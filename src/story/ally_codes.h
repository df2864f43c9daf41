#pragma once

namespace vesk {

struct GameContext;

// The action codes for the actor in front of the player, offered by an ally's
// menu: trading places, turning it back into a photo, and the item it works on.
constexpr int kSwapWithFront = 106;
constexpr int kBackIntoPhoto = 107;
constexpr int kCollectMade = 108;
constexpr int kTakeItemBack = 109;

// Carries out one of the codes above; false for any other code.
bool DispatchAllyCode(GameContext& ctx, int code);

} // namespace vesk
