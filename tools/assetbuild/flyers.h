#pragma once

#include "canvas.h"
#include "recipe.h"
#include "scene_figures.h"

#include <vector>

// The title's flyers: 73 pictures of 64 x 64 that rise and tumble behind the title, each a thing of
// the game's world (white feathers, maple and ginkgo leaves, petals, the item icons, little
// monsters), clear round it so it can spin. `icons` is the item icon sheet, 24 x 24 a kind.
constexpr int kFlyerCount = 73;
constexpr int kFlyerSize = 64;
std::vector<Canvas> makeFlyers(const RecipeSection& recipe, Cast& cast, const Canvas& icons);
