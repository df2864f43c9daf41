#pragma once
#include <cstdint>

namespace vesk {

struct GameContext;
class CTitle;

// The title's joypad assignment: the player presses, one at a time, the pad
// buttons for decide, cancel, the menu command, facing, and the two log
// buttons; the sixth completes it and writes "key.cfg". The X key abandons it.
void startPadSetup(GameContext& ctx, CTitle& title);
void updatePadSetup(GameContext& ctx, CTitle& title);
void drawPadSetup(GameContext& ctx, const CTitle& title);

// The joypad bit pressed alone in this state; -1 for none, several, or a direction.
int singlePadButton(uint32_t state);

} // namespace vesk
