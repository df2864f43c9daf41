#pragma once

#include "canvas.h"
#include "recipe.h"

// Marks drawn round the player.

// The eight direction arrows, 384 x 48: cell d points in direction d (0 right, then clockwise in
// eighths), from the middle of its 48 x 48 cell outward.
Canvas makeDirectionArrows(const RecipeSection& recipe);

// The "new record" mark shown beside a ranking entry.
Canvas makeNewRecordMark(const RecipeSection& recipe);
