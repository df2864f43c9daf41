#pragma once
#include "platform/graphics.h"

#include <vector>

namespace vesk {

struct GameContext;
class CChara;

// Where the centre of an actor's tile shows on screen: the player's tile is
// centred at (240, 240), bodies stand 8 pixels higher, and while the player
// steps the whole view slides with it. False when the player cannot see the
// actor's tile or it lies more than 5 tiles away on either axis.
bool PlaceOnScreen(const GameContext& ctx, const CChara& actor, float& sx, float& sy);

// Draws an actor's body centred at (sx, sy) the way every actor is drawn: the
// frame column by animation kind (idle, step, lunge, spell, hit blink), the
// still pose of the held conditions, the tints, then the condition marks.
// cells holds the body cells; row is the first cell of the facing's row of three.
void DrawBody(GameContext& ctx, const CChara& actor, const std::vector<Image>& cells, int row, float sx, float sy);

} // namespace vesk
