/*
 * Implements the soft strokes the effect painters share. glow, sparkle and the rings go through
 * around(), which visits the whole-pixel box within reach of a centre and blends the colour at a
 * strength computed per pixel, wrapping round the edges for glowWrapped. flame, puff and leaf go
 * through paintShape, which turns a signed distance into coverage, and flame and leaf measure in a
 * Frame's local (u, v) axes.
 */
#include "effect_brush.h"

#include <cmath>

namespace {

// Blends a colour at strength k(dx, dy) over the pixels within `reach` of a point, wrapping round
// the picture's edges when asked.
template <class Strength> void around(Canvas& c, float cx, float cy, float reach, bool wrap, Rgba colour, Strength k) {
    const int x0 = int(std::floor(cx - reach)), x1 = int(std::ceil(cx + reach));
    const int y0 = int(std::floor(cy - reach)), y1 = int(std::ceil(cy + reach));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Strength is sampled at the pixel's centre; a strength of zero or less skips the
            // pixel entirely.
            const float s = k(x + 0.5f - cx, y + 0.5f - cy);
            if (s <= 0) {
                continue;
            }
            if (wrap) {
                c.blendWrapped(x, y, colour, s);
            } else {
                c.blend(x, y, colour, s);
            }
        }
    }
}

float glowStrength(float dx, float dy, float radius) {
    const float d = std::hypot(dx, dy) / radius;
    // Falls off with the square of the distance: half way to the radius the strength is 0.25.
    return d < 1 ? (1 - d) * (1 - d) : 0.0f;
}

} // namespace

void glow(Canvas& c, float cx, float cy, float radius, Rgba colour) {
    around(c, cx, cy, radius, false, colour, [=](float dx, float dy) { return glowStrength(dx, dy, radius); });
}

void glowWrapped(Canvas& c, float cx, float cy, float radius, Rgba colour) {
    around(c, cx, cy, radius, true, colour, [=](float dx, float dy) { return glowStrength(dx, dy, radius); });
}

void sparkle(Canvas& c, float cx, float cy, float radius, Rgba colour) {
    if (radius <= 0.3f) {
        return;
    }
    around(c, cx, cy, radius, false, colour, [=](float dx, float dy) {
        const float ax = std::abs(dx), ay = std::abs(dy), d = std::hypot(dx, dy);
        // Two thin crossed rays that taper to their tips, and a small round heart.
        const float rays = std::max(0.0f, 1 - ax * ay / (0.08f * radius * radius + 0.6f) - d / radius);
        const float heart = clamp01(1.2f - d / (0.22f * radius + 0.5f));
        return clamp01(std::max(rays, heart));
    });
}

void ring(Canvas& c, float cx, float cy, float radius, float width, Rgba colour) {
    ellipseRing(c, cx, cy, radius, radius, width, colour);
}

void ellipseRing(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba colour) {
    if (rx <= 0 || ry <= 0 || width <= 0) {
        return;
    }
    around(c, cx, cy, std::max(rx, ry) + width, false, colour, [=](float dx, float dy) {
        // Distance to the ellipse, measured in the ring's own scale so the width stays even.
        const float d = (std::hypot(dx / rx, dy / ry) - 1) * std::min(rx, ry);
        const float k = 1 - std::abs(d) / (width / 2);
        return k > 0 ? k * (2 - k) : 0.0f;
    });
}

void flame(Canvas& c, const Frame& f, float length, float width, const FlameColours& colours, float flicker) {
    if (length <= 0 || width <= 0) {
        return;
    }
    const float reach = length + width;
    // The layers shrink towards the head, so the heart sits in the front of the flame.
    const struct {
        float scale;
        Rgba colour;
    } layers[] = {{1.0f, colours.rim}, {0.72f, colours.body}, {0.42f, colours.heart}};
    for (const auto& layer : layers) {
        // The half-width shrinks less than the length: the heart layer, scale 0.42, keeps about
        // 0.62 of the rim's half-width but only 0.42 of its length.
        const float len = length * layer.scale, half = width * 0.5f * (0.35f + 0.65f * layer.scale);
        paintShape(
            c, f.cx - reach, f.cy - reach, f.cx + reach, f.cy + reach,
            [=](float x, float y) {
                const auto [u, v] = f.local(x, y);
                // u ≥ 0 is at or ahead of the origin, where the head is a disc of radius half.
                if (u >= 0) {
                    return std::hypot(u, v) - half; // the round head
                }
                if (-u >= len) {
                    return std::hypot(u + len, v); // beyond the tip
                }
                // The tail narrows to a point and waves from side to side.
                const float s = -u / len;
                // s runs from 0 at the head to 1 at the tip, so the sway grows towards the tip and
                // flicker slides its phase.
                const float wave = 0.28f * half * s * std::sin(7.0f * s + flicker);
                const float w = half * std::pow(1 - s, 0.8f) * (1 + 0.18f * std::sin(11.0f * s - 1.3f * flicker));
                return std::abs(v - wave) - w;
            },
            [=](float, float) { return layer.colour; });
    }
}

void puff(Canvas& c, float cx, float cy, float radius, Rgba colour) {
    if (radius <= 0.3f) {
        return;
    }
    const Rgba light = lerp(colour, withAlpha({1, 1, 1, 1}, colour.a), 0.35f);
    paintShape(
        c, cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
        [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; },
        [=](float x, float y) {
            // lit is 0.5 at the centre and climbs towards the top left; at offset (−0.7r, −0.7r)
            // it reaches 1.
            const float lit = clamp01(0.5f - ((x - cx) + (y - cy)) / (2.8f * radius));
            const float edge = std::hypot(x - cx, y - cy) / radius;
            // Alpha falls with the squared distance, to 0.4 of the colour's own at the rim.
            return faded(lerp(colour, light, lit), 1 - 0.6f * edge * edge);
        });
}

void leaf(Canvas& c, const Frame& f, float length, float width, Rgba colour, Rgba rib) {
    const float half = length / 2, reach = half + width;
    paintShape(
        c, f.cx - reach, f.cy - reach, f.cx + reach, f.cy + reach,
        [=](float x, float y) {
            const auto [u, v] = f.local(x, y);
            const float s = clamp01((u + half) / length);
            // sin(π s^0.75) is zero at both ends and widest near s = 0.4, closer to the base at u
            // = −half; the second term ends the leaf at half its length either side.
            return std::max(std::abs(v) - width * 0.5f * std::sin(kEffectPi * std::pow(s, 0.75f)), std::abs(u) - half);
        },
        [=](float x, float y) {
            const auto [u, v] = f.local(x, y);
            // The midrib is the band within 0.6 pixels of the axis, stopping short of the tip at
            // 0.7 of the half-length.
            if (std::abs(v) < 0.6f && u < half * 0.7f) {
                return rib;
            }
            return v < 0 ? colour : shade(colour, 0.8f); // one side in the light
        });
}

void boltSegment(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba halo, Rgba core) {
    // Widest first, so each narrower, brighter line lands over the last.
    c.line(x0, y0, x1, y1, width * 3.0f, faded(halo, 0.35f));
    c.line(x0, y0, x1, y1, width * 1.8f, halo);
    c.line(x0, y0, x1, y1, width * 0.8f, core);
}
