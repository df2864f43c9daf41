#pragma once

#include "canvas.h"
#include "portrait_faces.h"
#include "recipe.h"

#include <string>

struct Look;

// What every portrait shares: how large the figure is drawn and from where, and its lines.
struct PortraitStyle {
    float scale = 12; // pixels per unit of the body
    float pitch = 0;  // how far the view looks down, radians
    float turn = 0;   // how far the figure turns toward the viewer's right, radians
    float top = 46;   // the height above the ground, in body units, seen at the picture's top edge
    float outlineWidth = 3, inkWidth = 2;
    Rgba outline, ink;
    std::string font; // for the question mark

    static constexpr int kWidth = 320, kHeight = 480;
};

// Reads [portrait] of portraits.txt; the figures' outline and ink come from [figure] of players.txt.
PortraitStyle readPortraitStyle(const RecipeSection& portrait, const RecipeSection& figure);
// The same style with the picture's top edge elsewhere, for a group with a tall hat.
PortraitStyle withTop(PortraitStyle style, double top, const Location& where);

// One portrait cell, 320 x 480: the figure built from its look as on its walking sheet, standing,
// seen large from the front and cut off by the picture's bottom edge, with the face's expression.
Canvas drawPortrait(const Look& look, const Face& face, const PortraitStyle& style);
