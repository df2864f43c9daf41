#pragma once

#include "canvas.h"
#include "recipe.h"

// The marks drawn over an actor in a condition, each read from its block of actors.txt.

// Ice laid over a frozen body (48 x 64, the size of a body cell).
Canvas makeIceBlock(const RecipeSection& recipe);
// Sleep (32 x 32).
Canvas makeSleepMark(const RecipeSection& recipe);
// Confusion (32 x 32); the game turns it about its middle.
Canvas makeChaosMark(const RecipeSection& recipe);
// Seal (24 x 32), a paper charm over the body.
Canvas makeSealMark(const RecipeSection& recipe);
// Phantom (48 x 48); the game grows it from nothing to twice its size while it fades.
Canvas makePhantomMark(const RecipeSection& recipe);
// Power up or down (24 x 24): an arrow pointing up or down.
Canvas makeArrowMark(const RecipeSection& recipe, bool up);

// A five-pointed star's outline, point up, for the marks and icons.
float starDistance(float cx, float cy, float radius, float x, float y);
