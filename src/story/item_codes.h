#pragma once

namespace vesk {

struct GameContext;

// The action codes of the item menu: use, equip, throw, pick up, put down,
// shoot, exchange, the box commands, insertion and the explanation view, and
// the spent turn. False for any other code.
bool DispatchItemCode(GameContext& ctx, int code);

} // namespace vesk
