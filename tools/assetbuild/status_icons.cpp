/*
 * Draws the sixteen condition icons into one 256 x 16 strip. makeStatusIcons reads from the recipe
 * an outline colour plus a light and a dark colour per condition, keyed by kNames and the same
 * name with dark appended. drawIcon paints the icon for a code into its own 16 x 16 canvas from
 * distance shapes and lines. Each icon is outlined before it is copied to x = 16 times its code.
 */
#include "status_icons.h"

#include "condition_marks.h"
#include "shapes.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 16;

// Indexed by condition code; each name is also the recipe key of that icon's light colour.
constexpr const char* kNames[16] = {"none",  "up",      "down",  "stun", "stop",    "poison",    "phantom", "dark",
                                    "chaos", "dormant", "sleep", "seal", "speedup", "speeddown", "ice",     "spare"};

const Rgba kWhite{1, 1, 1, 1};

// Fills with a diagonal gradient: light where x + y is 4 or less, dark from 26, so from top left
// to bottom right.
void shape(Canvas& c, const Distance& d, Rgba light, Rgba dark) {
    fillShape(c, d, [=](float x, float y) { return lerp(light, dark, smoothstep(4, 26, x + y)); });
}

void arrow(Canvas& c, bool up, Rgba light, Rgba dark) {
    // An upward arrow in the 16-unit cell with its tip at (8, 1.5); the down arrow mirrors it as y
    // becomes 16 - y.
    std::vector<Point> a{{8, 1.5f}, {14, 8}, {10.5f, 8}, {10.5f, 14.5f}, {5.5f, 14.5f}, {5.5f, 8}, {2, 8}};
    if (!up) {
        for (auto& [x, y] : a) {
            y = 16 - y;
        }
    }
    shape(
        c, [&](float x, float y) { return polygonDistance(a, x, y); }, light, dark);
}

void chevrons(Canvas& c, bool forward, Rgba light, Rgba dark) {
    // Two right-pointing chevrons starting at x 2.5 and 8; the backward pair is mirrored as x
    // becomes 16 - x.
    for (float x0 : {2.5f, 8.0f}) {
        std::vector<Point> v{{x0, 3}, {x0 + 3, 3}, {x0 + 7, 8}, {x0 + 3, 13}, {x0, 13}, {x0 + 4, 8}};
        if (!forward) {
            for (auto& [x, y] : v) {
                x = 16 - x;
            }
        }
        shape(
            c, [&](float x, float y) { return polygonDistance(v, x, y); }, light, dark);
    }
}

void letterZ(Canvas& c, float x0, float y0, float s, Rgba colour) {
    // The stroke is 26 percent of the size; the ten vertices trace the top bar, diagonal and
    // bottom bar as one outline, with the diagonal's ends set in by 1.4 times the stroke.
    const float t = s * 0.26f;
    const std::vector<Point> z{
        {x0, y0},         {x0 + s, y0}, {x0 + s, y0 + t}, {x0 + t * 1.4f, y0 + s - t}, {x0 + s, y0 + s - t},
        {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0 + s - t}, {x0 + s - t * 1.4f, y0 + t}, {x0, y0 + t}};
    fillShape(
        c, [&](float x, float y) { return polygonDistance(z, x, y); }, colour);
}

// Each icon in its own 16 x 16 canvas; the outline is added afterwards.
void drawIcon(Canvas& c, int code, Rgba light, Rgba dark) {
    // The dark colour passed through shade with 0.35, used for eyes and marks drawn over a body.
    const Rgba detail = shade(dark, 0.35f);
    // Code 15, and any code past it, takes the default sparkle.
    switch (code) {
    case 0: // none: a calm green leaf-shaped drop
        fillBall(c, 8, 8.5f, 5, light, dark);
        break;
    case 1:
        arrow(c, true, light, dark);
        break;
    case 2:
        arrow(c, false, light, dark);
        break;
    case 3: // stun: a bright burst
        shape(
            c, [](float x, float y) { return starDistance(8, 8.5f, 7, x, y); }, light, dark);
        break;
    case 4: // stop: a dark square with pause bars
        // Subtracting 1 from the box distance grows the square by a pixel with rounded corners, to
        // 1.5..14.5; the white pause bars are 2 wide and 6 tall.
        shape(
            c, [](float x, float y) { return boxDistance(2.5f, 2.5f, 13.5f, 13.5f, x, y) - 1; }, light, dark);
        fillShape(
            c, [](float x, float y) { return boxDistance(5, 5, 7, 11, x, y); }, kWhite);
        fillShape(
            c, [](float x, float y) { return boxDistance(9, 5, 11, 11, x, y); }, kWhite);
        break;
    case 5: // poison: a violet drop
        shape(
            c,
            [](float x, float y) {
                // A circle joined with a triangle whose tip points to small y makes the drop; min
                // gives the union of the two distances.
                return std::min(circleDistance(8, 10, 4.8f, x, y),
                                polygonDistance({{8, 1.5f}, {12.3f, 8.5f}, {3.7f, 8.5f}}, x, y));
            },
            light, dark);
        // A small translucent white spot as a highlight.
        fillShape(c, [](float x, float y) { return circleDistance(6.5f, 9.5f, 1.2f, x, y); }, {1, 1, 1, 0.8f});
        break;
    case 6: // phantom: a small ghost
        shape(
            c,
            [](float x, float y) {
                // A wavy bottom cuts the box by max: below y 12.5 the edge follows 12.5 + 2|sin((x
                // - 3.5)π/3)|. Over the 9-wide box that makes three scallops reaching the box's
                // foot at 14.5. min then joins the head circle.
                const float body =
                    std::max(boxDistance(3.5f, 7, 12.5f, 14.5f, x, y),
                             y > 12.5f ? -std::abs(std::sin((x - 3.5f) * kPi / 3)) * 2 + (y - 12.5f) : -1.0f);
                return std::min(circleDistance(8, 7, 4.5f, x, y), body);
            },
            light, dark);
        fillShape(
            c, [](float x, float y) { return circleDistance(6.3f, 7, 0.9f, x, y); }, detail);
        fillShape(
            c, [](float x, float y) { return circleDistance(9.7f, 7, 0.9f, x, y); }, detail);
        break;
    case 7: // dark: a closed eye, its lid a curve with lashes, on a dark disc
        shape(
            c, [](float x, float y) { return circleDistance(8, 8, 6.5f, x, y); }, light, dark);
        // Eight segments along a half ellipse round (8, 6), with radii 4.6 and 3.2, from 0.15π to
        // 0.85π; positive sine moves the arc toward larger y.
        for (int k = 0; k < 8; ++k) {
            const float a0 = kPi * (0.15f + 0.7f * k / 8), a1 = kPi * (0.15f + 0.7f * (k + 1) / 8);
            c.line(8 - 4.6f * std::cos(a0), 6 + 3.2f * std::sin(a0), 8 - 4.6f * std::cos(a1), 6 + 3.2f * std::sin(a1),
                   1.2f, kWhite);
        }
        // Three lashes start on that arc; each runs 2 units further in y and leans away from the
        // centre by the cosine.
        for (float a : {0.3f, 0.5f, 0.7f}) {
            const float x = 8 - 4.6f * std::cos(a * kPi), y = 6 + 3.2f * std::sin(a * kPi);
            c.line(x, y, x - 1.2f * std::cos(a * kPi), y + 2.0f, 0.9f, kWhite);
        }
        break;
    case 8: // chaos: a spiral
        // Forty segments over 4.2π, just over two turns, as the radius grows from 0.8 to 6.8 and
        // the colour goes from light to dark outward.
        for (int k = 0; k < 40; ++k) {
            const float t0 = k / 40.0f, t1 = (k + 1) / 40.0f;
            const float a0 = t0 * 4.2f * kPi, a1 = t1 * 4.2f * kPi, r0 = 0.8f + 6 * t0, r1 = 0.8f + 6 * t1;
            c.line(8 + r0 * std::cos(a0), 8 + r0 * std::sin(a0), 8 + r1 * std::cos(a1), 8 + r1 * std::sin(a1), 1.6f,
                   lerp(light, dark, t0));
        }
        break;
    case 9: // dormant: a small grey z
        // Dormant's z is 7 wide at (4.5, 4.5) and sleep's is 10 wide at (3, 3); both are centred
        // on (8, 8).
        letterZ(c, 4.5f, 4.5f, 7, light);
        break;
    case 10: // sleep: a large blue Z
        letterZ(c, 3, 3, 10, light);
        break;
    case 11: // seal: a paper charm
        fillShape(
            c, [](float x, float y) { return boxDistance(4.5f, 1.5f, 11.5f, 14.5f, x, y); }, light);
        // Two dark strokes and a dark circle on the paper, which is flat light with no gradient.
        c.line(8, 3.5f, 8, 9, 1.2f, detail);
        c.line(6, 5, 10, 5.5f, 1.0f, detail);
        fillShape(
            c, [](float x, float y) { return circleDistance(8, 11.8f, 1.7f, x, y); }, dark);
        break;
    case 12:
        chevrons(c, true, light, dark);
        break;
    case 13:
        chevrons(c, false, light, dark);
        break;
    case 14: // ice: a faceted crystal
        shape(
            c,
            [](float x, float y) {
                return polygonDistance({{8, 1.5f}, {13, 7}, {8, 14.5f}, {3, 7}}, x, y);
            },
            light, dark);
        // Translucent white facet lines across the widest point and down the middle.
        c.line(3.5f, 7, 12.5f, 7, 0.8f, {1, 1, 1, 0.8f});
        c.line(8, 2, 8, 14, 0.8f, {1, 1, 1, 0.6f});
        break;
    default: // a spare: a white sparkle
        // The same star as stun, with radius 6 instead of 7.
        shape(
            c, [](float x, float y) { return starDistance(8, 8.5f, 6, x, y); }, light, dark);
        break;
    }
}

} // namespace

Canvas makeStatusIcons(const RecipeSection& recipe) {
    const Params p = recipe.params();
    // Names every key the section may hold: the outline, plus a light and a dark colour for each
    // of the sixteen names.
    p.allowOnly({"outline",       "none",      "nonedark", "up",       "updark",    "down",        "downdark",
                 "stun",          "stundark",  "stop",     "stopdark", "poison",    "poisondark",  "phantom",
                 "phantomdark",   "dark",      "darkdark", "chaos",    "chaosdark", "dormant",     "dormantdark",
                 "sleep",         "sleepdark", "seal",     "sealdark", "speedup",   "speedupdark", "speeddown",
                 "speeddowndark", "ice",       "icedark",  "spare",    "sparedark"});
    // Icons sit side by side, code k at x = 16k.
    Canvas strip(16 * kSize, kSize);
    for (int code = 0; code < 16; ++code) {
        // Each icon gets its own canvas, so the outline pass sees only that icon and stays inside
        // its 16 x 16 cell.
        Canvas icon(kSize, kSize);
        const std::string name = kNames[code];
        // Each code takes the colour named after it and the one with dark appended, for example
        // poison and poisondark.
        drawIcon(icon, code, p.color(name), p.color(name + "dark"));
        outlineSprite(icon, p.color("outline"));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                strip.at(code * kSize + x, y) = icon.at(x, y);
            }
        }
    }
    return strip;
}
