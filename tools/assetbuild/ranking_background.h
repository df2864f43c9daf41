#pragma once

#include "canvas.h"
#include "recipe.h"

// The ranking screen's background, 640 x 480 and opaque; see content/art/book_and_ranking.txt.
Canvas makeRankingBackground(const Params& p);
