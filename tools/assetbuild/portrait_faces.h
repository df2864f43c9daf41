#pragma once

#include "canvas.h"
#include "figure_parts.h"
#include "recipe.h"

#include <string>

// What is drawn beside a portrait's head to carry its mood, as cartoons do.
enum class Mark { None, Question, Anger, Sweat, Sparkle, Dots, Shock };

// One expression of a portrait: the face painted on the head, pink cheeks, a mark beside the head,
// and whether the picture is mirrored (the game draws portraits unmirrored, so a character that
// must look the other way has a cell of its own).
struct Face {
    Expression expression;
    Mark mark = Mark::None;
    bool blush = false;
    bool mirror = false;
};

// Reads a face written as words, e.g. "eyes=happy brows=raised mouth=smile blush=1".
Face readFace(const std::string& words, const Location& where);

// Draws a mark beside a head whose middle is at (x, y) and whose radius is `radius` pixels, with the
// figures' outline colour round it.
void drawMark(Canvas& picture, Mark mark, float x, float y, float radius, Rgba outline, const std::string& font);
