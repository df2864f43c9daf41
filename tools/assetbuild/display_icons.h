#pragma once

#include "canvas.h"
#include "recipe.h"

// The display's icon sheet, 288 x 48: 24 cells of 24 x 24, 12 across. Cells 0..3 are the item
// icons of the weapon, shield, food and money (from ui.txt), 4 a heart, 5 a spirit flame; 6..11
// stay clear; 12..23 are the dial's medallions: five elements, four seasons, three times of day.
Canvas makeInfoIcons(const RecipeFile& display, const RecipeFile& ui);

// The dial's labels, 288 x 24: twelve words of 24 x 24 in one row, set over the medallions.
// Needs TTF_Init.
Canvas makeDialLabels(const RecipeSection& recipe);
