/*
 * Colour arithmetic on straight-alpha Rgba: clamping, smoothstep easing, per-channel
 * interpolation, brightness scaling and source-over compositing.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smoothstep(float lo, float hi, float v) {
    const float t = clamp01((v - lo) / (hi - lo));
    // Eases the clamped fraction, for example t = 0.25 gives 0.15625 and t = 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

inline Rgba lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales brightness, keeping alpha.
inline Rgba shade(Rgba c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }

inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Source-over compositing of c (with extra coverage) onto dst.
inline Rgba over(Rgba dst, Rgba c, float coverage = 1.0f) {
    const float sa = clamp01(c.a * coverage);
    if (sa <= 0) {
        return dst;
    }
    const float oa = sa + dst.a * (1 - sa);
    if (oa <= 0) {
        return {};
    }
    // Each layer's colour is weighted by what it contributes and then divided by the result's
    // alpha, because the colours are straight; with sa = 0.5 over an opaque dst, oa = 1 and k =
    // 0.5, so the result is the average of the two.
    const float k = dst.a * (1 - sa);
    return {(c.r * sa + dst.r * k) / oa, (c.g * sa + dst.g * k) / oa, (c.b * sa + dst.b * k) / oa, oa};
}
