#pragma once

#include "canvas.h"
#include "recipe.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

// What the effect painters share: which cell of a sheet is being painted and the soft strokes the
// effects are made of. Effects are light and smoke over the floor, so they are drawn as glows,
// tongues and motes with clear edges, not as outlined figures.

constexpr float kEffectPi = 3.14159265f;

// One cell being painted, and its place in the order the game shows the cells.
struct EffectCell {
    int index = 0; // the cell's number on its sheet
    int step = 0;  // 0 for the first cell shown
    int steps = 1; // how many cells the game shows
    // 0 at the first cell shown, 1 at the last: a moment of a burst that runs once.
    float t() const { return steps > 1 ? float(step) / float(steps - 1) : 0.0f; }
    // step / steps: a moment of a loop, whose last cell leads back into the first.
    float turn() const { return float(step) / float(steps); }
};

using EffectPainter = void (*)(Canvas& cell, const EffectCell& at, const Params& recipe);

// Blends `colour(x, y)` over the box (x0, y0)-(x1, y1) wherever `shape(x, y)` (a signed distance,
// negative inside) covers the pixel; only the box is visited, so small strokes stay cheap.
template <class Shape, class Colour>
void paintShape(Canvas& c, float x0, float y0, float x1, float y1, Shape shape, Colour colour) {
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(c.width() - 1, int(std::ceil(x1))), iy1 = std::min(c.height() - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cover = clamp01(0.5f - shape(px, py));
            if (cover > 0) {
                c.blend(x, y, colour(px, py), cover);
            }
        }
    }
}

// A soft round glow: full colour at the middle, gone by `radius`.
void glow(Canvas& c, float cx, float cy, float radius, Rgba colour);
// A glow on a picture that repeats: what crosses an edge comes back on the other side.
void glowWrapped(Canvas& c, float cx, float cy, float radius, Rgba colour);
// A four-pointed twinkle with a round heart, `radius` to the tips.
void sparkle(Canvas& c, float cx, float cy, float radius, Rgba colour);
// A soft ring of light of the given radius and width.
void ring(Canvas& c, float cx, float cy, float radius, float width, Rgba colour);
// A soft ellipse ring, flattened like a ring lying on the floor.
void ellipseRing(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba colour);

// A flame: a round head at the frame's origin and a tail streaming back along -u, `length` long and
// `width` across at the head; three nested tongues run from the rim colour to the heart colour.
// `flicker` (radians) moves the waves along its edges, so successive cells lick.
struct FlameColours {
    Rgba rim, body, heart;
};
void flame(Canvas& c, const Frame& f, float length, float width, const FlameColours& colours, float flicker);

// A puff of smoke or mist: a soft disc, lit from the top left.
void puff(Canvas& c, float cx, float cy, float radius, Rgba colour);

// A pointed leaf along the frame's u axis, `length` long, with a midrib.
void leaf(Canvas& c, const Frame& f, float length, float width, Rgba colour, Rgba rib);

// A jagged stroke from (x0, y0) to (x1, y1): a glowing halo and a bright core.
void boltSegment(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba halo, Rgba core);

// Rises to 1 between a and b and falls back to 0 between c and d.
inline float envelope(float t, float a, float b, float c, float d) {
    return smoothstep(a, b, t) * (1.0f - smoothstep(c, d, t));
}

// The colour with its alpha scaled by k.
inline Rgba faded(Rgba c, float k) { return withAlpha(c, c.a * clamp01(k)); }
