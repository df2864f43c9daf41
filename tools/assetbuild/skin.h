#pragma once

#include "canvas.h"
#include "recipe.h"

// One band of the window skin, 160 x 96: the nine 16 x 16 frame pieces in its top-left 48 x 48,
// the choice cursor at (48, 0), the "next" mark at (48, 16) and the 96 x 96 emblem at (64, 0).
Canvas makeSkinBand(const RecipeSection& recipe);
