#pragma once

#include "canvas.h"
#include "recipe.h"

// Where the title's four entries stand (quit, continue, new game, pad configuration): the game
// centres its cursor on x = 208 + 74 k, y = 360.
constexpr int kTitleEntries = 4;
constexpr int kTitleEntryX = 208, kTitleEntryStep = 74, kTitleEntryY = 360;

// The title (640 x 480): the game's name and the four entries, clear elsewhere, since the game draws
// it over the flyers rising from the bottom of the screen.
Canvas makeTitle(const RecipeSection& recipe);

// The title's cursor: a frame round one entry, clear in the middle so the entry shows through.
Canvas makeTitleCursor(const RecipeSection& recipe);
