#pragma once

#include "canvas.h"
#include "recipe.h"

// The staircase drawn over a floor tile (48 x 48, transparent around it).
Canvas makeStairs(const RecipeSection& recipe);

// The loading screen (640 x 480, opaque): the game's emblem over a dark ground, with an optional caption.
Canvas makeLoading(const RecipeSection& recipe, const RecipeSection& emblem);

// The icon (48 x 48 for the window, other sizes for the desktop): the emblem on a small plate.
Canvas makeIcon(const RecipeSection& recipe, const RecipeSection& emblem, int size = 48);
