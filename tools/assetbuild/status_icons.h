#pragma once

#include "canvas.h"
#include "recipe.h"

// The strip of small condition icons, 256 x 16: one 16 x 16 icon per condition code 0..15 (none, power
// up, power down, stun, stop, poison, phantom, dark, chaos, dormant, sleep, seal, speed up, speed
// down, ice, and a spare sparkle).
Canvas makeStatusIcons(const RecipeSection& recipe);
