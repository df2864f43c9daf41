#pragma once

namespace vesk {

struct GameContext;

// Carries out an action code: every menu choice, choice-box decision and
// script command ends here.
void dispatch(GameContext& ctx, int code);

} // namespace vesk
