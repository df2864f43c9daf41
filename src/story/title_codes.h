#pragma once

namespace vesk {

struct GameContext;

// Goes to the title screen from wherever the game is: the run under way is
// left, the title reads the save again and starts from its first frame.
void EnterTitle(GameContext& ctx);

// The action codes of the title and the ending: continue, the delete question
// and its answers, the ending, quitting and the way back to the title. False
// for any other code.
bool DispatchTitleCode(GameContext& ctx, int code);

} // namespace vesk
