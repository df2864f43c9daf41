#pragma once

#include "canvas.h"
#include "recipe.h"

// The monster book's pictures, each 640 x 480 and opaque; see content/art/book_and_ranking.txt.
Canvas makeBookCover(const Params& p);
Canvas makeBookPages(const Params& p);
Canvas makeBookClosing(const Params& p);

// A moon-and-stars emblem in tooled gold: a ring, a crescent inside it and eight stars round it.
void drawMoonEmblem(Canvas& c, float cx, float cy, float radius, Rgba gold, Rgba dark, float alpha);
