#pragma once

#include "../recipe.h"

#include <vector>

// One sound effect made from its recipe block: voices and melodies mixed, an optional echo, then
// scaled so its loudest sample sits at the recipe's peak level.
struct Effect {
    int rate = 44100;
    std::vector<float> samples; // mono, -1..1
};

Effect makeEffect(const RecipeSection& recipe);
