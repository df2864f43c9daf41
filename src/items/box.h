#pragma once

namespace vesk {

struct GameContext;

// A box (匣) keeps the instances of the items inside it in its slot values and
// is closed while bit 0x40 of its bonus is set.

// Takes everything out of the box at the cursor index into free inventory
// slots; what does not fit is laid down near the player. False when the index
// holds no box.
bool EmptyBox(GameContext& ctx, int index);
// Opens or closes the box at the cursor index; false when it holds no box.
bool SetBoxClosed(GameContext& ctx, int index, bool closed);

} // namespace vesk
