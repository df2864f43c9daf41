/*
 * Builds two small sprites from recipe parameters. One is a strip of eight 48 x 48 arrow frames;
 * the other is a 96 x 32 "new record" word with a thick rim, a vertical colour gradient and two
 * star glints. Both allow only their own parameter names before reading them.
 */
#include "player_marks.h"

#include "condition_marks.h"
#include "shapes.h"
#include "text.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

} // namespace

Canvas makeDirectionArrows(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"light", "dark", "outline"});
    const Rgba light = p.color("light"), dark = p.color("dark");
    Canvas sheet(8 * 48, 48);
    // Frame d turns the arrow by d times 45 degrees about the cell centre and is copied into the
    // strip at x = d * 48.
    for (int d = 0; d < 8; ++d) {
        Canvas c(48, 48);
        const Frame f{24, 24, d * kPi / 4};
        // A broad arrowhead on a short shaft, drawn along its direction; lit from the top left
        // whichever way it points.
        const std::vector<Point> arrow =
            f.at({{-10, -3.5f}, {1, -3.5f}, {1, -9}, {13, 0}, {1, 9}, {1, 3.5f}, {-10, 3.5f}});
        fillShape(
            c, [&](float x, float y) { return polygonDistance(arrow, x, y); },
            [&](float x, float y) { return lerp(light, dark, smoothstep(28, 68, x + y)); });
        outlineSprite(c, p.color("outline"));
        sheet.copy(c, 0, 0, 48, 48, d * 48, 0);
    }
    return sheet;
}

Canvas makeNewRecordMark(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"text", "font", "size", "fill", "fill2", "outline", "glint"});
    const std::string text = p.text("text"), font = p.text("font");
    const int size = p.integer("size", 26);
    Canvas c(96, 32);
    // A thick outline: the text stamped round a small circle, then the filled text over it.
    Canvas rim(96, 32);
    // Sixteen copies of the text, 22.5 degrees apart, 2.2 pixels off centre, form the rim.
    for (int k = 0; k < 16; ++k) {
        const float a = k * kPi / 8;
        drawTextCentred(rim, font, size, text, 48 + 2.2f * std::cos(a), 16 + 2.2f * std::sin(a), p.color("outline"));
    }
    c.draw(rim, 0, 0);
    Canvas letters(96, 32);
    drawTextCentred(letters, font, size, text, 48, 16, {1, 1, 1, 1});
    const Rgba top = p.color("fill"), bottom = p.color("fill2");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x) {
            // The white letters' alpha serves only as coverage for blending the gradient, which
            // turns from fill to fill2 between rows 8 and 26.
            c.blend(x, y, lerp(top, bottom, smoothstep(8, 26, float(y))), letters.at(x, y).a);
        }
    }
    const Rgba glint = p.color("glint");
    for (const auto& [gx, gy, r] : {std::tuple{14.0f, 7.0f, 3.5f}, {84.0f, 24.0f, 2.8f}}) {
        fillShape(
            c,
            [=](float x, float y) {
                const float dx = std::abs(x - gx), dy = std::abs(y - gy);
                // The union of a tall thin shape and a wide thin one gives a four-armed star. With
                // r 3.5, each arm reaches 3.5 pixels and is 1 pixel wide on each side.
                return std::min(std::max(dx * 3.5f, dy) - r, std::max(dy * 3.5f, dx) - r) / 2;
            },
            glint);
    }
    return c;
}
