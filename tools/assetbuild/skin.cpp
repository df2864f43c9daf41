#include "skin.h"

#include "build_error.h"
#include "shapes.h"

#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

struct FrameStyle {
    Rgba fill, border, outline, inner, inset;
    float radius, borderWidth, insetAt, light, glow;
};

// Coverage of the band [a, b) of inward distance by the pixel whose centre lies at distance d.
float band(float d, float a, float b) { return clamp01(std::min(d + 0.5f, b) - std::max(d - 0.5f, a)); }

// The window is drawn as one 48 x 48 rounded box that the game cuts into nine pieces and stretches.
// Everything is a function of the distance inward from the box's rim, so a piece along an edge is the
// same all along its length, and the middle, further in than any line or glow, is one flat colour.
Rgba frameColour(const FrameStyle& s, float px, float py) {
    const float half = 24, r = s.radius;
    const float qx = std::fabs(px - half) - (half - r), qy = std::fabs(py - half) - (half - r);
    const float d = -(std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r);
    // Which way the rim faces here; lines facing the top left catch the light.
    float nx = 0, ny = 0;
    if (qx > 0 && qy > 0) {
        const float len = std::hypot(qx, qy);
        nx = std::copysign(qx / len, px - half), ny = std::copysign(qy / len, py - half);
    } else if (qx > qy) {
        nx = std::copysign(1.0f, px - half);
    } else {
        ny = std::copysign(1.0f, py - half);
    }
    const float facing = -(nx + ny) / std::sqrt(2.0f);

    const float outlineEnd = 1, borderEnd = outlineEnd + s.borderWidth, innerEnd = borderEnd + 1;
    // The glow fades out well inside the pieces' 16 pixels.
    const float glow = s.glow * (0.6f + 0.4f * facing) * std::pow(clamp01(1 - (d - innerEnd) / 6), 2.0f);
    const Rgba fill = withAlpha(lerp(s.fill, s.border, glow), s.fill.a + (1 - s.fill.a) * glow * 0.5f);
    const Rgba border = shade(s.border, 1 + s.light * 0.5f * facing);
    const struct {
        Rgba colour;
        float weight;
    } layers[] = {
        {s.outline, band(d, 0, outlineEnd)},
        {border, band(d, outlineEnd, borderEnd)},
        {s.inner, band(d, borderEnd, innerEnd)},
        {fill, band(d, innerEnd, 1e9f)},
    };
    // Layers side by side, mixed by coverage with their alphas premultiplied.
    Rgba sum;
    for (const auto& layer : layers) {
        const float w = layer.weight * layer.colour.a;
        sum.r += layer.colour.r * w, sum.g += layer.colour.g * w, sum.b += layer.colour.b * w, sum.a += w;
    }
    Rgba out = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a} : Rgba{};
    if (s.insetAt > 0) {
        out = over(out, withAlpha(s.inset, s.inset.a * (0.75f + 0.25f * facing)), band(d, s.insetAt, s.insetAt + 1));
    }
    return out;
}

// The choice cursor: a faceted arrowhead pointing at the option.
void drawCursor(Canvas& c, Rgba light, Rgba dark, Rgba outline) {
    Canvas mark(16, 16);
    mark.fillPolygon({{3, 2.5f}, {14, 8}, {3, 8}}, light);
    mark.fillPolygon({{3, 8}, {14, 8}, {3, 13.5f}}, dark);
    mark.fillPolygon({{3, 8}, {6.5f, 8}, {3, 5}}, withAlpha({1, 1, 1, 1}, 0.5f));
    outlineSprite(mark, outline);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            c.at(48 + x, y) = mark.at(x, y);
        }
    }
}

// The "next" blinker: a small arrowhead pointing down, lit on its left facet.
void drawNextMark(Canvas& c, Rgba light, Rgba dark, Rgba outline) {
    Canvas mark(16, 16);
    mark.fillPolygon({{2.5f, 4}, {8, 4}, {8, 13}}, light);
    mark.fillPolygon({{8, 4}, {13.5f, 4}, {8, 13}}, dark);
    outlineSprite(mark, outline);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            c.at(48 + x, 16 + y) = mark.at(x, y);
        }
    }
}

// A compass rose of `points` long points with short ones between, inside a ring.
void drawRose(Canvas& e, int points, Rgba light, Rgba dark, Rgba outline) {
    const float cx = 48, cy = 48, radius = 40;
    fillShape(
        e, [=](float x, float y) { return std::fabs(circleDistance(cx, cy, radius * 0.74f, x, y)) - 3.5f; }, outline);
    fillShape(
        e, [=](float x, float y) { return std::fabs(circleDistance(cx, cy, radius * 0.74f, x, y)) - 2; },
        lerp(light, dark, 0.35f));
    drawStarPoints(e, cx, cy, {points, radius, radius * 0.6f, 7, 5}, light, dark, outline);
    fillShape(
        e, [=](float x, float y) { return circleDistance(cx, cy, 6.5f, x, y); }, outline);
    fillBall(e, cx, cy, 5, light, dark);
}

// A crescent moon with three small stars.
void drawCrescent(Canvas& e, Rgba light, Rgba dark, Rgba outline) {
    auto moon = [](float x, float y) {
        return std::max(circleDistance(44, 50, 34, x, y), -circleDistance(58, 40, 28, x, y));
    };
    fillShape(
        e, [&](float x, float y) { return moon(x, y) - 2; }, outline);
    fillShape(e, moon, [=](float x, float y) { return lerp(light, dark, smoothstep(20, 80, x + y)); });
    const struct { float x, y, r; } stars[] = {{68, 24, 9}, {82, 44, 6}, {70, 57, 4.5f}};
    for (const auto& s : stars) drawTwinkle(e, s.x, s.y, s.r, light, outline);
}

// A flower crest: `points` rounded petals around a small heart.
void drawFlower(Canvas& e, int points, Rgba light, Rgba dark, Rgba outline) {
    const float cx = 48, cy = 48;
    auto petals = [=](float x, float y) {
        float d = 1e9f;
        for (int k = 0; k < points; ++k) {
            const Frame f{cx, cy, k * 2 * kPi / points - kPi / 2};
            const auto [u, v] = f.local(x, y);
            // An egg along u: wide near the tip, narrow at the heart.
            const float width = (6 + 9 * clamp01(u / 26)) * std::min(1.0f, 5.0f / points);
            d = std::min(d, std::max(std::hypot((u - 22) / 18, v / width) - 1, -u / 18) * 14);
        }
        return d;
    };
    fillShape(
        e, [&](float x, float y) { return petals(x, y) - 2; }, outline);
    fillShape(e, petals, [=](float x, float y) {
        return lerp(light, dark, smoothstep(0, 1, clamp01((x - cx + y - cy) / 70 + 0.5f)));
    });
    fillShape(
        e, [=](float x, float y) { return circleDistance(cx, cy, 8, x, y); }, outline);
    fillBall(e, cx, cy, 6.5f, light, dark);
}

} // namespace

Canvas makeSkinBand(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"fill",        "border", "outline", "inner",       "radius",     "borderwidth",   "inset",
                 "insetcolor",  "light",  "glow",    "cursor",      "cursordark", "mark",          "markdark",
                 "markoutline", "emblem", "points",  "emblemlight", "emblemdark", "emblemoutline", "emblemalpha"});
    const FrameStyle style{p.color("fill"),
                           p.color("border"),
                           p.color("outline"),
                           p.color("inner"),
                           p.color("insetcolor", p.color("border")),
                           float(p.number("radius")),
                           float(p.number("borderwidth", 1.5)),
                           float(p.number("inset", 0)),
                           float(p.number("light", 0.5)),
                           float(p.number("glow", 0.2))};
    // Below 3 the corner's outer pixel is painted; above 12 the curve would reach into the edges, which
    // are stretched along their length.
    if (style.radius < 3 || style.radius > 12) {
        throw BuildError(p.where("radius").str() + ": radius must lie in 3..12");
    }
    if (style.borderWidth < 0.5f || style.borderWidth > 4) {
        throw BuildError(p.where("borderwidth").str() + ": borderwidth must lie in 0.5..4");
    }
    if (style.insetAt != 0 && (style.insetAt < 3 + style.borderWidth || style.insetAt > 9)) {
        throw BuildError(p.where("inset").str() + ": inset must lie inside the border and within 9 pixels");
    }
    Canvas c(160, 96);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            c.at(x, y) = frameColour(style, x + 0.5f, y + 0.5f);
        }
    }
    const Rgba markOutline = p.color("markoutline");
    drawCursor(c, p.color("cursor"), p.color("cursordark"), markOutline);
    drawNextMark(c, p.color("mark"), p.color("markdark"), markOutline);

    Canvas emblem(96, 96);
    const std::string kind = p.text("emblem");
    const Rgba light = p.color("emblemlight"), dark = p.color("emblemdark"), outline = p.color("emblemoutline");
    if (kind == "rose") {
        drawRose(emblem, p.integer("points", 4), light, dark, outline);
    } else if (kind == "crescent") {
        drawCrescent(emblem, light, dark, outline);
    } else if (kind == "flower") {
        drawFlower(emblem, p.integer("points", 5), light, dark, outline);
    } else {
        throw BuildError(p.where("emblem").str() + ": unknown emblem '" + kind + "' (rose, crescent, flower)");
    }
    // The message window is drawn over the emblem, so it shows through the window as a watermark.
    const float alpha = float(p.number("emblemalpha", 1));
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const Rgba px = emblem.at(x, y);
            c.at(64 + x, y) = withAlpha(px, px.a * alpha);
        }
    }
    return c;
}
