#pragma once

#include "canvas.h"
#include "recipe.h"

// The item icon sheet, 240 x 24: one 24 x 24 icon per item kind, weapon to film, in kind order.
Canvas makeItemIcons(const RecipeFile& recipes);
