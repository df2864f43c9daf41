#pragma once

#include "canvas.h"
#include "recipe.h"

// The side panel sheet, 320 x 480: two 160 x 480 panels side by side, drawn from the recipe blocks
// [panel left] and [panel right]. Each is a shaded body with plates under the game's texts, dark
// wells for the dial and the minimap, and a crest between them.
Canvas makeSidePanels(const RecipeFile& recipes);
