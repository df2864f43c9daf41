#pragma once

#include "canvas.h"
#include "recipe.h"

// The trap sheet, 480 x 48: ten 48 x 48 tiles in one row, tile k showing trap kind k (needles, a
// flying charm, power drain, a falling washtub, a vine snare, a yellow light, a red light, lilies of
// the valley; the last two are spare plates). The game draws them without transparency over the
// floor, so every tile is a whole, opaque piece of floor with its trap on a sunken plate.
Canvas makeTrapTiles(const RecipeFile& recipes);
