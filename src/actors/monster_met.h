#pragma once

namespace vesk {

struct GameContext;

// Marks a monster-table row as met. The flags cover the species rows only:
// the named characters' rows, and any row outside the table, mark nothing.
void MarkMonsterMet(GameContext& ctx, int record);

} // namespace vesk
