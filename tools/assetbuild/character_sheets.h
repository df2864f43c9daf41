#pragma once

#include "canvas.h"
#include "figure.h"

#include <string>

// A single character's sheet with cells of `cellWidth` x 64, 3 across and 4 down: rows facing right,
// down, left and up, columns the walking frames 0, 1, 2 (1 standing). Each cell is the middle of the
// generator's 64 x 64 frame, which must hold the whole figure clear of the cell's edge.
Canvas makeCharacterSheet(const FigureMaker& maker, const Look& look, int cellWidth, const std::string& name);
