#pragma once

#include "canvas.h"
#include "recipe.h"

// A full-screen opaque backdrop drawn behind floating floors: `kind = sky`, `aurora` or `stars`.
Canvas makeBackdrop(const RecipeSection& recipe);
