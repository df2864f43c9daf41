#pragma once

#include "canvas.h"
#include "recipe.h"

// The pictures the weather lays over the 480 x 480 play area. The game tiles the two big ones at
// 480-pixel steps as they drift, so both repeat without a seam.

// Drifting mist: soft white wisps over clear gaps, drawn by the game at half strength.
Canvas makeMistTile(const RecipeSection& recipe);

// The dream veil: an opaque marbled pattern in shifting colours, faded in and out by the game.
Canvas makeDreamTile(const RecipeSection& recipe);

// One petal of the shower: pale, so the game's tint gives it its colour; clear round its edges.
Canvas makePetal(const RecipeSection& recipe);
