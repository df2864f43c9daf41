// Darkness: the shadow that thrusts from the caster the way it faces, and the curse that gathers
// round its caster.
#include "effect_painters.h"
#include "rng.h"

#include <cmath>

void paintShadow(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    const Rgba dark = p.color("dark"), edge = p.color("edge"), glint = p.color("glint");
    // Cell k thrusts along facing k: 45 degrees a step, clockwise from the right.
    const float angle = kEffectPi / 4 * float(at.index);
    puff(c, cx, cy, w * 0.2f, faded(dark, 0.55f));
    const struct {
        float turn, length, width;
    } spikes[] = {{0, 0.47f, 0.2f}, {-0.45f, 0.3f, 0.11f}, {0.45f, 0.3f, 0.11f}};
    // All the pale rims first, then all the dark bodies, so the spikes merge into one shadow.
    for (int layer = 0; layer < 2; ++layer) {
        for (const auto& s : spikes) {
            const Frame f{cx, cy, angle + s.turn};
            const float length = w * s.length, half = w * s.width / 2, grow = layer == 0 ? 1.8f : 0.0f;
            paintShape(
                c, 0, 0, w, w,
                [=](float x, float y) {
                    const auto [u, v] = f.local(x, y);
                    const float q = clamp01(u / length);
                    // The tendril bends as it reaches, like smoke caught by a draught.
                    const float bend = 2.5f * std::sin(q * 5.0f) * q - s.turn * 10 * q * q;
                    if (u < 0) {
                        return std::hypot(u, v) - half - grow;
                    }
                    return std::max(std::abs(v - bend) - half * std::pow(1 - q, 0.8f) - grow, u - length);
                },
                [=](float, float) { return layer == 0 ? edge : dark; });
        }
    }
    Rng rng(hashName("shadow glints"));
    for (int k = 0; k < 4; ++k) {
        const Frame f{cx, cy, angle};
        const auto [x, y] = f.at(float(rng.range(0.15, 0.42)) * w, float(rng.range(-0.12, 0.12)) * w);
        sparkle(c, x, y, 3.5f, glint);
    }
}

void paintCurse(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, t = at.t();
    const FlameColours wisp{p.color("rim"), p.color("body"), p.color("heart")};
    // Faint in the first and last cells, never gone: every cell the game shows has something in it.
    const float strength = envelope(t, -0.2f, 0.25f, 0.7f, 1.2f);
    // Wisps spiral in and up round the curse's heart, which swells, then everything scatters.
    glow(c, cx, cy, w * (0.2f + 0.25f * t), faded(p.color("glow"), strength));
    constexpr int kWisps = 6;
    for (int k = 0; k < kWisps; ++k) {
        const float a = 2 * kEffectPi * float(k) / kWisps + 2.6f * t;
        const float r = w * (0.38f - 0.22f * t), lift = -w * 0.12f * t;
        const Frame f{cx + std::cos(a) * r, cy + std::sin(a) * r * 0.7f + lift, a + kEffectPi / 2};
        flame(c, f, w * 0.18f, w * 0.09f,
              {faded(wisp.rim, strength), faded(wisp.body, strength), faded(wisp.heart, strength)},
              float(at.step) * 1.3f + float(k));
    }
    const float heart = w * 0.1f * envelope(t, 0.1f, 0.5f, 0.75f, 1.0f);
    if (heart > 0.5f) {
        puff(c, cx, cy, heart, p.color("core"));
    }
    Rng rng(hashName("curse"));
    for (int k = 0; k < 8; ++k) {
        const float a = float(rng.range(0, 2 * kEffectPi)), d = w * float(rng.range(0.1, 0.42));
        const float when = float(rng.range(0, 0.8));
        const float life = clamp01((t - when) / 0.3f);
        if (life > 0 && life < 1) {
            sparkle(c, cx + std::cos(a) * d, cy + std::sin(a) * d, 5 * std::sin(kEffectPi * life), p.color("glint"));
        }
    }
}
