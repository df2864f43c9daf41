#pragma once

#include "canvas.h"
#include "recipe.h"

// Pictures drawn on the ground round an actor.

// The spell aura, 480 x 288: 15 cells of 96 x 96, 5 across. The game plays cells 8 to 13 once per
// cast (the circle opens, blazes and fades); the other cells hold the circle at a steady glow.
Canvas makeSpellAura(const RecipeSection& recipe);

// The attribute-match marks, 192 x 64: element, season and light, each a ring of symbols round the
// middle of its 64 x 64 cell. They are added onto the floor, so they are bright colour on clear black.
Canvas makeMatchMarks(const RecipeSection& recipe);
