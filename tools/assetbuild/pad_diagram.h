#pragma once

#include "canvas.h"
#include "recipe.h"

// The pad configuration's diagram (640 x 480, clear round the drawing): a joypad with a line from
// each of its buttons to a label and a white box at the point where the game writes the number of
// the pad button assigned to it.
Canvas makePadDiagram(const RecipeSection& recipe);

// Where the game writes the six numbers (the top left of the text), in the order it assigns them:
// decide (Z), cancel (X), menu (V), the C button, diagonal moves (Shift), the encyclopedia (Ctrl).
struct PadPoint {
    int x, y;
};
constexpr PadPoint kPadPoints[6] = {{577, 175}, {603, 285}, {578, 133}, {592, 347}, {168, 112}, {569, 99}};
// The box round each number: from the point, this far left and up, this wide and high.
constexpr int kPadBoxLeft = 5, kPadBoxUp = 3, kPadBoxW = 30, kPadBoxH = 22;
