#pragma once

#include "canvas.h"
#include "recipe.h"

// The ability slot icons, 72 x 24: three 24 x 24 cells, an empty socket, a socket holding a weapon
// gem and one holding a shield gem. The details window shows one per usable slot, 24 pixels apart.
Canvas makeSlotIcons(const RecipeSection& recipe);
