#pragma once

#include "canvas.h"
#include "recipe.h"
#include "scene_figures.h"

// The ending's slides, one opaque photograph each (400 x 300, so it stays on the screen turned by
// up to 20 degrees): a scene of the journey drawn from its recipe block, with the game's people and
// monsters standing in it, in a white photo border.
constexpr int kSlideCount = 10;
constexpr int kSlideWidth = 400, kSlideHeight = 300;
Canvas makeSlide(const RecipeSection& scene, const RecipeSection& common, Cast& cast);
