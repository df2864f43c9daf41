#pragma once

#include "canvas.h"
#include "recipe.h"

constexpr int kTile = 48;
constexpr int kTileSets = 28;
constexpr int kSetsPerBand = 7;

// The map sheet: tile set t is a block of 3 x 5 cells of 48 x 48 at ((t mod 7) x 144, (t div 7) x 240).
// Every set of 0..27 must have a [set t] block in the set recipes; textures are named from there.
Canvas makeTileSheet(const RecipeFile& sets, const RecipeFile& textures);
