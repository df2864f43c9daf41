#pragma once

#include "canvas.h"
#include "recipe.h"

#include <string>

// Builds texture `name` of a texture recipe file: a `base` colour, then each `layer = kind k=v ...`
// line applied in order. Every layer repeats at the given size, so the result tiles without a seam.
Canvas makeTexture(const RecipeFile& textures, const std::string& name, int width, int height);
