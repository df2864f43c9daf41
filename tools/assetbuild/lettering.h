#pragma once

#include "canvas.h"
#include "recipe.h"

#include <string>
#include <vector>

// Words painted into the title, the pad diagram and the ending: letters shaded from `top` to
// `bottom`, ringed by an outline and, if asked, a soft glow. Keys of a lettering block:
//   font, size      a TrueType font and its size
//   top, bottom     the letters' colours from top to foot
//   outline, outlinewidth   the line round the letters (width 0 for none)
//   glow, glowwidth         a halo outside the outline (width 0 for none)
struct Lettering {
    std::string font;
    int size = 16;
    Rgba top, bottom, outline, glow;
    float outlineWidth = 0, glowWidth = 0;

    // Reads the keys above from `p`; `prefix` picks a family of keys such as `labelfont`, `labelsize`.
    static Lettering read(const Params& p, const std::string& prefix = "");
    static void keys(std::vector<std::string>& out, const std::string& prefix = "");

    // The words, cropped to their ink with room for the outline and glow.
    Canvas draw(const std::string& utf8) const;
    // The largest size not above `size` at which every text's picture is at most `width` wide.
    Lettering fitting(std::initializer_list<std::string> texts, int width) const;
};

// Refuses a key of the block outside `keys`, so a misspelt key fails instead of being ignored.
void allowKeys(const RecipeSection& block, const std::vector<std::string>& keys);

// Draws `picture` centred on (cx, cy).
void drawCentred(Canvas& target, const Canvas& picture, float cx, float cy);
