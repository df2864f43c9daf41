#pragma once
#include <optional>

namespace vesk {

class Platform;

// Asks in the window, drawn with the game's own font, whether to go on in full
// screen ("フルスクリーンモードで起動しますか？"). Yes or no; nothing when the
// window was closed instead.
std::optional<bool> askFullScreenAtStart(Platform& platform);

} // namespace vesk
