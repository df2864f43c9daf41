#pragma once

namespace vesk {

struct GameContext;

// The three modes in which the player types: a name for the kind of the item
// at the item menu's cursor, a free line of single-byte text, and a fortune
// number that becomes the next run's seed. Opening one makes its entry and
// enters its mode; the mode's update and draw run it until it is confirmed
// or cancelled.
void openItemNameEntry(GameContext& ctx);
// Refused with a line in the log while the player carries anything.
void openFreeTextEntry(GameContext& ctx);
void openFortuneEntry(GameContext& ctx);

bool isEntryMode(int mode);
// One frame of the open entry, and what its mode does once it ends.
void updateEntryMode(GameContext& ctx);
// The entry's window, the entry, and the line that says a character was refused.
void drawEntryMode(GameContext& ctx);
// An entry lives only in its mode: one left behind by a change of mode is closed.
void closeStrayEntry(GameContext& ctx);

} // namespace vesk
