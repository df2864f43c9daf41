#pragma once

#include "canvas.h"
#include "recipe.h"

// The headings of the item explanation view, 64 x 48: three 64 x 16 cells in one column, above the
// item's name, its own ability and its slot abilities. Each is a bar fading to the right with a small
// picture and a word on it. Needs TTF_Init.
Canvas makeExplainHeadings(const RecipeFile& recipes);
