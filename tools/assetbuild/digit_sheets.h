#pragma once

#include "canvas.h"
#include "recipe.h"

// The item list's numbers, drawn from pixel glyphs written in the recipe so that they stay crisp at
// their small size. Each digit is filled top to bottom from a light to a dark tone, lit on its top
// and left edges, and ringed with a dark outline so it reads over the dark window.

// Shop prices, 80 x 16: digits 0..9 in cells of 8 x 16, drawn 8 pixels apart.
Canvas makePriceDigits(const RecipeSection& recipe);

// Equipment numbers, 80 x 42: three rows of digits 0..9 in cells of 8 x 14, for a weapon's strength,
// a shield's strength and the number of filled slots. The game draws two digits 6 pixels apart and
// the slot count 8 pixels below the strength, so every outlined digit keeps to the cell's 6 x 8 box
// at (0, 3).
Canvas makeStatDigits(const RecipeSection& recipe);
