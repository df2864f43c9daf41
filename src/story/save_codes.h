#pragma once

namespace vesk {

struct GameContext;

// The action codes of the stored files and the storage room: laying the
// storage out and gathering it back, saving, suspending a run, and resuming
// or giving up a suspended one. False for any other code.
bool DispatchSaveCode(GameContext& ctx, int code);

// Empties the storage house in memory, freeing what stored boxes hold (the
// title brings it back from the save).
void ForgetStorage(GameContext& ctx);

} // namespace vesk
