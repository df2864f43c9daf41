#pragma once

#include "canvas.h"
#include "recipe.h"

// Full-screen darkness with a clear square around the player's tile and, in its top-left tile,
// the half-dark square the game cuts out as the shadow over unseen room tiles.
Canvas makeVision(const RecipeSection& recipe);
