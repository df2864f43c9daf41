#pragma once

#include "canvas.h"
#include "recipe.h"

// The minimap's marks, 80 x 11: ten 3 x 3 marks at (3k, 0) and ten 8 x 8 marks at (8k, 3), in the
// order floor, stairs, player, player blinking, enemy, item, trap, ally; the last two stay clear.
Canvas makeMapMarks(const RecipeSection& recipe);

// The bars' one-pixel pieces, 4 x 8: experience (0, 0) 1 x 2, hit points (1, 0), spirit (2, 0)
// and fullness (3, 0) 1 x 4, and two spare pieces (0, 4) 1 x 2 and (1, 4) 1 x 4.
Canvas makeBarPieces(const RecipeSection& recipe);
