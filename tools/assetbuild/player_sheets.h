#pragma once

#include "canvas.h"
#include "figure.h"

// A player's walking sheet, 192 x 512: one row of three 64 x 64 frames per facing direction, rows in
// direction order (0 right, then clockwise), columns the walking frames 0, 1, 2 (1 standing).
Canvas makeWalkingSheet(const FigureMaker& maker, const Look& look, const std::string& name);

// The same character as a single, 144 x 256: 48 x 64 frames, rows facing right, down, left and up.
// The 64-pixel frames are cut down to their middle 48 columns, which must hold the whole figure.
Canvas makeSingleSheet(const FigureMaker& maker, const Look& look, const std::string& name);
