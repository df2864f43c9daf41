#include "props.h"

#include "noise.h"
#include "rng.h"
#include "text.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// A compass rose: four long and four short points, each split into a lit and a shaded half,
// inside a ring. Scaled by `radius` so the same recipe serves the loading screen and the icon.
void drawEmblem(Canvas& c, const RecipeSection& recipe, float cx, float cy, float radius) {
    const Params p = recipe.params();
    p.allowOnly({"light", "dark", "ring", "gem", "outline", "short"});
    const Rgba light = p.color("light"), dark = p.color("dark"), ring = p.color("ring"), gem = p.color("gem");
    const Rgba outline = p.color("outline");
    const float shortPoint = float(p.number("short", 0.55));
    const float ringWidth = std::max(1.0f, radius * 0.06f);
    // The ring, drawn as a band between two radii.
    for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y) {
        for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float r0 = radius * 0.78f, r1 = r0 + ringWidth;
            c.blend(x, y, outline, clamp01(std::min(d - (r0 - 1), (r1 + 1) - d) + 0.5f));
            c.blend(x, y, ring, clamp01(std::min(d - r0, r1 - d) + 0.5f));
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Short diagonal points first so the long ones lie over them.
        const bool longPoints = pass == 1;
        const float len = longPoints ? radius : radius * shortPoint;
        const float waist = radius * (longPoints ? 0.16f : 0.12f);
        for (int k = 0; k < 4; ++k) {
            const float a = (longPoints ? 0.0f : kPi / 4) + k * kPi / 2 - kPi / 2;
            const float tx = cx + len * std::cos(a), ty = cy + len * std::sin(a);
            const float lx = cx + waist * std::cos(a - kPi / 2), ly = cy + waist * std::sin(a - kPi / 2);
            const float rx = cx + waist * std::cos(a + kPi / 2), ry = cy + waist * std::sin(a + kPi / 2);
            const float grow = std::max(1.0f, radius * 0.035f);
            const float ox = grow * std::cos(a), oy = grow * std::sin(a);
            c.fillPolygon({{cx - ox, cy - oy},
                           {lx - ox * 0.5f, ly - oy * 0.5f},
                           {tx + ox, ty + oy},
                           {rx - ox * 0.5f, ry - oy * 0.5f}},
                          outline);
            c.fillPolygon({{cx, cy}, {lx, ly}, {tx, ty}}, light);
            c.fillPolygon({{cx, cy}, {tx, ty}, {rx, ry}}, dark);
        }
    }
    c.fillCircle(cx, cy, radius * 0.11f + 1, outline);
    c.fillCircle(cx, cy, radius * 0.11f, gem);
    c.fillCircle(cx - radius * 0.035f, cy - radius * 0.035f, radius * 0.04f, {1, 1, 1, 0.8f});
}

} // namespace

Canvas makeStairs(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"frame", "framedark", "outline", "tread", "riser", "deep", "steps"});
    const Rgba frame = p.color("frame"), frameDark = p.color("framedark"), outline = p.color("outline");
    const Rgba tread = p.color("tread"), riser = p.color("riser"), deep = p.color("deep");
    const int steps = p.integer("steps", 5);
    Canvas c(48, 48);
    // Stone surround with a soft shadow, lit from the top left like every bevel in the game.
    c.fillRect(4, 5, 42, 42, withAlpha(outline, 0.3f));
    c.fillRect(2, 2, 44, 44, outline);
    for (int y = 3; y < 45; ++y) {
        for (int x = 3; x < 45; ++x) {
            c.at(x, y) = lerp(frame, frameDark, clamp01((x + y - 6) / 80.0f));
        }
    }
    // The stairwell: its left wall in shade, its right wall catching the light.
    const int top = 7, bottom = 42, left = 7, right = 41, wall = 3;
    c.fillRect(left - 1, top - 1, right - left + 2, bottom - top + 2, outline);
    c.fillRect(left, top, right - left, bottom - top, deep);
    // Steps fill the upper part of the well; below the last one it is dark.
    const float band = float(bottom - top) / (steps + 1.2f);
    for (int i = 0; i < steps; ++i) {
        const float depth = float(i) / steps;
        const int y0 = top + int(std::lround(i * band)), y1 = top + int(std::lround((i + 1) * band));
        const int split = y0 + int(std::lround(band * 0.5f));
        const Rgba t = lerp(tread, deep, depth * 0.8f), r = lerp(riser, deep, depth * 0.8f);
        c.fillRect(left + wall, y0, right - left - 2 * wall, split - y0, t);
        c.fillRect(left + wall, split, right - left - 2 * wall, y1 - split, r);
        // Bright nosing on the front edge of each tread.
        c.fillRect(left + wall, split - 1, right - left - 2 * wall, 1, withAlpha({1, 1, 1, 1}, 0.35f * (1 - depth)));
    }
    for (int y = top; y < bottom; ++y) {
        const float fade = clamp01(float(y - top) / (bottom - top));
        c.fillRect(left, y, wall, 1, lerp(shade(frameDark, 0.45f), deep, fade));
        c.fillRect(right - wall, y, wall, 1, lerp(shade(frame, 0.8f), deep, fade));
    }
    return c;
}

Canvas makeLoading(const RecipeSection& recipe, const RecipeSection& emblem) {
    const Params p = recipe.params();
    p.allowOnly({"top", "bottom", "glow", "emblemx", "emblemy", "radius", "text", "font", "size", "textcolor", "textx",
                 "texty"});
    Canvas c(640, 480);
    const Rgba top = p.color("top"), bottom = p.color("bottom"), glow = p.color("glow");
    const float ex = float(p.number("emblemx", 320)), ey = float(p.number("emblemy", 220)),
                radius = float(p.number("radius", 90));
    const PeriodicNoise grain(hashName(recipe.name), 640, 480, 3, 3, 2);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            Rgba px = lerp(top, bottom, (y + 0.5f) / 480);
            const float d = std::hypot(x + 0.5f - ex, y + 0.5f - ey);
            px = over(px, glow, glow.a * std::exp(-d / (radius * 1.6f)));
            px = shade(px, 0.97f + 0.06f * grain.at(x + 0.5f, y + 0.5f));
            c.at(x, y) = withAlpha(px, 1);
        }
    }
    drawEmblem(c, emblem, ex, ey, radius);
    if (p.has("text")) {
        drawTextCentred(c, p.text("font"), p.integer("size", 24), p.text("text"), float(p.number("textx", 320)),
                        float(p.number("texty", 400)), p.color("textcolor", {1, 1, 1, 1}));
    }
    return c;
}

Canvas makeIcon(const RecipeSection& recipe, const RecipeSection& emblem, int size) {
    const Params p = recipe.params();
    p.allowOnly({"plate", "border"});
    Canvas c(size, size);
    const Rgba plate = p.color("plate"), border = p.color("border");
    // Drawn for 48 pixels and scaled, so the desktop's icons of every size are the same picture.
    const float s = size / 48.0f, half = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A rounded square: distance to an inner square of half-size 17, radius 6.
            const float dx = std::max(std::fabs(x + 0.5f - half) - 17 * s, 0.0f),
                        dy = std::max(std::fabs(y + 0.5f - half) - 17 * s, 0.0f);
            const float d = std::hypot(dx, dy) - 6 * s;
            const Rgba fill = shade(plate, 1.1f - 0.3f * (y / float(size)));
            Rgba px = over(border, fill, clamp01(-d - 1.5f * s));
            c.at(x, y) = withAlpha(px, clamp01(0.5f - d));
        }
    }
    drawEmblem(c, emblem, half, half, 19 * s);
    return c;
}
