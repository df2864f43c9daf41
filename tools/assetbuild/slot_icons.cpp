#include "slot_icons.h"

#include "shapes.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 24;
constexpr float kMid = 12;
// The gem reaches under the bezel, so the bezel's inner lip is what frames it.
constexpr float kOpening = 6.2f, kBezel = 9.6f, kGem = 7.2f, kTable = 3.4f;

// Light falls from the top left: 1 on a face turned towards it, 0 on one turned away.
float lit(float angle) { return 0.5f + 0.5f * std::cos(angle - 1.25f * kPi); }

// A golden ring, lit on its outer top left and, being a raised lip, on its inner bottom right.
void drawBezel(Canvas& c, Rgba light, Rgba dark) {
    fillShape(
        c,
        [](float x, float y) {
            const float r = std::hypot(x - kMid, y - kMid);
            return std::max(r - kBezel, kOpening - r);
        },
        [=](float x, float y) {
            const float r = std::hypot(x - kMid, y - kMid), a = std::atan2(y - kMid, x - kMid);
            const float across = clamp01((r - kOpening) / (kBezel - kOpening));
            const float outer = lit(a), inner = 1 - outer;
            return lerp(dark, light, inner + (outer - inner) * smoothstep(0.2f, 0.8f, across));
        });
}

// The empty socket: a hollow whose far side catches the light and whose near side lies in shadow.
void drawHollow(Canvas& c, Rgba deep, Rgba floor) {
    fillShape(
        c, [](float x, float y) { return circleDistance(kMid, kMid, kOpening + 0.8f, x, y); },
        [=](float x, float y) { return lerp(deep, floor, smoothstep(-8, 8, (x - kMid) + (y - kMid))); });
}

// A cut gem seen from above: an octagonal table in the middle and eight facets round it, each as
// bright as it faces the light, with a glint on the table.
void drawGem(Canvas& c, Rgba light, Rgba dark, Rgba glint) {
    auto ring = [](float r) {
        std::vector<Point> points;
        for (int k = 0; k < 8; ++k) {
            const float a = (k + 0.5f) * kPi / 4;
            points.push_back({kMid + r * std::cos(a), kMid + r * std::sin(a)});
        }
        return points;
    };
    const std::vector<Point> outer = ring(kGem), table = ring(kTable);
    for (int k = 0; k < 8; ++k) {
        const int n = (k + 1) % 8;
        const std::vector<Point> facet{outer[k], outer[n], table[n], table[k]};
        const Rgba tone = lerp(dark, light, lit((k + 1) * kPi / 4));
        fillShape(
            c, [&](float x, float y) { return polygonDistance(facet, x, y); }, tone);
    }
    fillShape(
        c, [&](float x, float y) { return polygonDistance(table, x, y); },
        [=](float x, float y) { return lerp(light, lerp(light, dark, 0.45f), smoothstep(-4, 4, x + y - 2 * kMid)); });
    fillShape(
        c, [](float x, float y) { return circleDistance(kMid - 2, kMid - 2, 1.3f, x, y); }, glint);
}

} // namespace

Canvas makeSlotIcons(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"bezel", "bezeldark", "hollow", "hollowfloor", "weapon", "weapondark", "shield", "shielddark", "glint",
                 "outline"});
    Canvas sheet(3 * kSize, kSize);
    for (int cell = 0; cell < 3; ++cell) {
        Canvas c(kSize, kSize);
        if (cell == 0) {
            drawHollow(c, p.color("hollow"), p.color("hollowfloor"));
        } else {
            const std::string gem = cell == 1 ? "weapon" : "shield";
            drawGem(c, p.color(gem), p.color(gem + "dark"), p.color("glint"));
        }
        drawBezel(c, p.color("bezel"), p.color("bezeldark"));
        outlineSprite(c, p.color("outline"));
        sheet.copy(c, 0, 0, kSize, kSize, cell * kSize, 0);
    }
    return sheet;
}
