/*
 * Draws the condition marks as anti-aliased sprites from signed distances, where subtracting a
 * constant widens a shape and abs minus a width turns an edge into a thin ring. Each maker first
 * limits its recipe to its own colour keys. It then fills shapes back to front, so later fills
 * cover earlier ones, and most finish with outlineSprite. starDistance builds a ten-point star
 * outline that other drawings also use.
 */
#include "condition_marks.h"

#include "shapes.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

using Shape = std::vector<Point>;

float inside(const Shape& s, float x, float y) { return polygonDistance(s, x, y); }

// A letter Z as one closed outline, `size` tall, its top left at (x, y).
Shape letterZ(float x, float y, float size) {
    // For size 10 the bars are 8.5 wide and 2.2 thick; the diagonal runs from the top bar's right
    // end to the bottom bar's left end, its ends set 1.3 t in along the bars.
    const float w = size * 0.85f, t = size * 0.22f;
    return {{x, y},
            {x + w, y},
            {x + w, y + t},
            {x + t * 1.3f, y + size - t},
            {x + w, y + size - t},
            {x + w, y + size},
            {x, y + size},
            {x, y + size - t},
            {x + w - t * 1.3f, y + t},
            {x, y + t}};
}

} // namespace

float starDistance(float cx, float cy, float radius, float x, float y) {
    Shape s;
    // Ten vertices lie 36 degrees apart, alternating between the full radius and 0.45 of it, and k
    // = 0 starts at -90 degrees, so the first point is straight up because y grows downward.
    for (int k = 0; k < 10; ++k) {
        const float a = k * kPi / 5 - kPi / 2;
        const float r = k % 2 == 0 ? radius : radius * 0.45f;
        s.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygonDistance(s, x, y);
}

Canvas makeIceBlock(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"face", "side", "top", "edge", "outline", "glint"});
    Canvas c(48, 64);
    // A block of ice seen from above and in front: a top face, and a lit left and a shaded right face.
    const Shape whole{{5, 15}, {15, 7}, {37, 7}, {44, 15}, {44, 55}, {35, 62}, {13, 62}, {4, 55}};
    const Shape top{{5, 15}, {15, 7}, {37, 7}, {44, 15}, {33, 21}, {15, 21}};
    const Shape left{{5, 15}, {15, 21}, {15, 62}, {13, 62}, {4, 55}};
    const Shape front{{15, 21}, {33, 21}, {35, 62}, {15, 62}};
    const Shape right{{33, 21}, {44, 15}, {44, 55}, {35, 62}};
    // A copy of the whole outline grown by 1.2 is drawn first; the faces painted over it leave a
    // dark rim of about that width.
    fillShape(
        c, [&](float x, float y) { return inside(whole, x, y) - 1.2f; }, p.color("outline"));
    fillShape(
        c, [&](float x, float y) { return inside(left, x, y); }, p.color("face"));
    fillShape(
        c, [&](float x, float y) { return inside(front, x, y); },
        [&](float, float y) { return lerp(p.color("face"), p.color("side"), smoothstep(21, 62, y) * 0.5f); });
    fillShape(
        c, [&](float x, float y) { return inside(right, x, y); }, p.color("side"));
    // The top face is filled last, so it covers where the other faces meet its lower edge.
    fillShape(
        c, [&](float x, float y) { return inside(top, x, y); }, p.color("top"));
    const Rgba edge = p.color("edge");
    for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{{{5, 15}, {15, 21}},
                                                                   {{15, 21}, {33, 21}},
                                                                   {{33, 21}, {44, 15}},
                                                                   {{15, 21}, {15, 61}},
                                                                   {{33, 21}, {35, 61}}}) {
        c.line(a.first, a.second, b.first, b.second, 1.1f, edge);
    }
    // Glints: two streaks on the lit faces and a sparkle on the top.
    const Rgba glint = p.color("glint");
    c.line(8, 24, 11, 20, 1.4f, withAlpha(glint, 0.85f));
    c.line(19, 40, 27, 28, 1.6f, withAlpha(glint, 0.6f));
    c.line(20, 47, 24, 41, 1.0f, withAlpha(glint, 0.45f));
    fillShape(
        c, [](float x, float y) { return starDistance(30, 12, 3.2f, x, y); }, glint);
    return c;
}

Canvas makeSleepMark(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"fill", "shade", "outline"});
    Canvas c(32, 32);
    const Rgba fill = p.color("fill"), shadeColour = p.color("shade");
    // Three Zs grow in size, 8, 10 and 12, each set 8 pixels further right and higher, as if
    // rising away.
    const struct { float x, y, size; } letters[] = {{3, 19, 8}, {11, 10, 10}, {19, 2, 12}};
    for (const auto& l : letters) {
        const Shape z = letterZ(l.x, l.y, l.size);
        fillShape(
            c, [&](float x, float y) { return inside(z, x, y); },
            [&](float, float y) { return lerp(fill, shadeColour, smoothstep(l.y, l.y + l.size, y)); });
    }
    outlineSprite(c, p.color("outline"));
    return c;
}

Canvas makeChaosMark(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"star", "stardark", "orbit", "outline"});
    Canvas c(32, 32);
    // The orbit is a flattened ring, so the stars seem to circle round the head as it turns.
    const Rgba orbit = p.color("orbit");
    fillShape(
        c, [](float x, float y) { return std::abs(std::hypot(x - 16, (y - 16) * 1.6f) - 11) - 1.0f; }, orbit);
    const Rgba star = p.color("star"), dark = p.color("stardark");
    for (int k = 0; k < 3; ++k) {
        const float a = k * 2 * kPi / 3 - kPi / 2;
        // Dividing by 1.6 puts each star on the flattened ring; for k = 0 the angle is -90
        // degrees, giving (16, 9.125).
        const float sx = 16 + 11 * std::cos(a), sy = 16 + 11 * std::sin(a) / 1.6f;
        const float r = k == 0 ? 5.2f : 4.2f;
        fillShape(
            c, [=](float x, float y) { return starDistance(sx, sy, r, x, y); },
            [=](float x, float y) { return lerp(star, dark, smoothstep(-r, r, (x - sx) + (y - sy))); });
    }
    outlineSprite(c, p.color("outline"));
    return c;
}

Canvas makeSealMark(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"paper", "border", "ink", "stamp", "outline"});
    Canvas c(24, 32);
    fillShape(
        c, [](float x, float y) { return boxDistance(4, 2, 20, 30, x, y); }, p.color("paper"));
    const Rgba border = p.color("border"), ink = p.color("ink");
    fillShape(
        c, [](float x, float y) { return std::abs(boxDistance(6, 4, 18, 28, x, y)) - 0.45f; }, border);
    // Brushed script down the middle: a few strokes, short and long.
    const float strokes[][4] = {{9, 7, 15, 7},       {12, 6, 12, 12},     {9.5f, 10, 14.5f, 11},
                                {10, 14, 14, 15.5f}, {12, 13.5f, 11, 19}, {9, 18, 15, 17.5f}};
    for (const auto& s : strokes) {
        c.line(s[0], s[1], s[2], s[3], 1.3f, ink);
    }
    fillShape(
        c, [](float x, float y) { return circleDistance(12, 23.5f, 3.2f, x, y); }, p.color("stamp"));
    fillShape(
        c, [](float x, float y) { return std::abs(circleDistance(12, 23.5f, 2.0f, x, y)) - 0.35f; }, p.color("paper"));
    outlineSprite(c, p.color("outline"));
    return c;
}

Canvas makePhantomMark(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"light", "body", "tail", "eyes", "outline"});
    Canvas c(48, 48);
    const Rgba light = p.color("light"), body = p.color("body"), tail = p.color("tail");
    // A round head trailing a tail that curls to the right, brightest at the heart.
    auto wisp = [](float x, float y) {
        float d = circleDistance(22, 19, 11, x, y);
        // The tail is the union, by taking the minimum distance, of eight circles that shrink as t
        // grows; at t = 1 the last circle has radius 1.2 at (28, 43), where the sine swings it
        // back left.
        for (int k = 1; k <= 8; ++k) {
            const float t = k / 8.0f;
            const float tx = 22 + 9 * t + 3 * std::sin(t * kPi * 1.5f), ty = 19 + 24 * t;
            d = std::min(d, circleDistance(tx, ty, 11 * (1 - t) + 1.2f, x, y));
        }
        return d;
    };
    fillShape(
        c, [&](float x, float y) { return wisp(x, y) - 1.0f; }, p.color("outline"));
    fillShape(c, wisp, [&](float x, float y) {
        // The bright core sits at (19, 15), up and left of the head's centre (22, 19), and fades
        // to the body colour within 13 pixels; below that, the tail colour takes over between y 22
        // and 42.
        const float core = smoothstep(0, 13, std::hypot(x - 19, y - 15));
        const Rgba inner = lerp(light, body, core);
        return lerp(inner, tail, smoothstep(22, 42, y));
    });
    const Rgba eyes = p.color("eyes");
    for (float ex : {18.0f, 26.0f}) {
        fillShape(
            c, [=](float x, float y) { return std::hypot((x - ex) / 1.6f, (y - 18) / 2.6f) - 1; }, eyes);
    }
    fillShape(
        c, [](float x, float y) { return std::hypot((x - 22) / 2.2f, (y - 24) / 1.4f) - 1; }, eyes);
    return c;
}

Canvas makeArrowMark(const RecipeSection& recipe, bool up) {
    const Params p = recipe.params();
    p.allowOnly({"light", "dark", "outline"});
    Canvas c(24, 24);
    Shape arrow{{12, 2}, {21.5f, 12}, {16, 12}, {16, 21.5f}, {8, 21.5f}, {8, 12}, {2.5f, 12}};
    if (!up) {
        for (auto& [x, y] : arrow) {
            // Flipping each y to 24 - y turns the arrow to point down, moving the tip from y 2 to
            // y 22 while the shaft keeps its width.
            y = 24 - y;
        }
    }
    const Rgba light = p.color("light"), dark = p.color("dark");
    fillShape(
        c, [&](float x, float y) { return inside(arrow, x, y); },
        [&](float x, float y) { return lerp(light, dark, smoothstep(8, 34, x + y)); });
    outlineSprite(c, p.color("outline"));
    return c;
}
