#pragma once

#include "recipe.h"

// A single character's block, made ready for the figure generator: when it names a `player`, that
// player's block from players.txt comes first and its own lines change it, so a playable person
// met in the dungeons is dressed exactly as on the walking sheet unless the block says otherwise.
// The keys only the single sheets use (`player`, `cell`, `scale`) are left out.
RecipeSection dressedLook(const RecipeSection& single, const RecipeFile& players);

// The figure style of players.txt with another size: the boss is drawn larger than everyone else.
RecipeSection styleAtScale(const RecipeSection& style, double scale, const Location& where);
