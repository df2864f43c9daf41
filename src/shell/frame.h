#pragma once

namespace vesk {

struct GameContext;

// One frame's game logic, in its fixed order.
void update(GameContext& ctx);
// One frame's picture, in its fixed order, into the back buffer.
void draw(GameContext& ctx);

} // namespace vesk
