// Water and wind: the cascade poured over the whole view, a bubble, a whirlwind, drifting leaves,
// the snow woman's frosty breath and the wet woman's splash from the ground.
#include "effect_painters.h"
#include "noise.h"
#include "rng.h"

#include <cmath>

void paintCascade(Canvas& c, const EffectCell&, const Params& p) {
    const int w = c.width(), h = c.height();
    // Noise stretched down the picture makes falling streaks; it wraps at the picture's size, so the
    // game can stack copies as the water runs.
    const std::uint64_t seed = hashName("cascade");
    const PeriodicNoise streaks(seed, w, h, w / 8.0f, float(h), 3);
    const PeriodicNoise threads(mixSeed(seed, 2), w, h, w / 24.0f, h / 2.0f, 2);
    const PeriodicNoise foam(mixSeed(seed, 1), w, h, w / 6.0f, h / 4.0f, 3);
    const Rgba deep = p.color("deep"), light = p.color("light"), spray = p.color("foam");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float s = streaks.at(x + 0.5f, y + 0.5f), f = foam.at(x + 0.5f, y + 0.5f);
            Rgba col = lerp(deep, light, smoothstep(0.35f, 0.8f, s));
            // Fine bright threads of falling water over the broad streaks.
            col = lerp(col, spray, 0.6f * smoothstep(0.68f, 0.85f, threads.at(x + 0.5f, y + 0.5f)));
            col = lerp(col, spray, 0.8f * smoothstep(0.62f, 0.78f, f) * smoothstep(0.45f, 0.7f, s));
            c.at(x, y) = col;
        }
    }
}

namespace {

void bubble(Canvas& c, float cx, float cy, float r, Rgba tintA, Rgba tintB) {
    paintShape(
        c, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
        [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
        [=](float x, float y) {
            // Clear in the middle, coloured at the rim where the film is seen edge on, the colour
            // shifting round it like oil.
            const float d = std::hypot(x - cx, y - cy) / r, a = std::atan2(y - cy, x - cx);
            const Rgba film = lerp(tintA, tintB, 0.5f + 0.5f * std::sin(2 * a + 3 * d));
            return withAlpha(film, 0.1f + 0.75f * std::pow(d, 6.0f));
        });
    const float gx = cx - r * 0.42f, gy = cy - r * 0.45f;
    paintShape(
        c, gx - r, gy - r, gx + r, gy + r,
        [=](float x, float y) {
            const Frame f{gx, gy, -0.75f};
            const auto [u, v] = f.local(x, y);
            return (std::hypot(u / (r * 0.34f), v / (r * 0.16f)) - 1) * r * 0.16f;
        },
        [](float, float) {
            return Rgba{1, 1, 1, 0.85f};
        });
    c.fillCircle(cx + r * 0.5f, cy + r * 0.45f, r * 0.07f, {1, 1, 1, 0.7f});
}

} // namespace

void paintBubble(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    const Rgba a = p.color("tint"), b = p.color("tint2");
    bubble(c, cx, cy, w * 0.36f, a, b);
    bubble(c, cx + w * 0.36f, cy - w * 0.3f, w * 0.08f, a, b);
    bubble(c, cx - w * 0.38f, cy + w * 0.3f, w * 0.06f, b, a);
}

void paintWhirl(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    const Rgba gust = p.color("gust"), leafColour = p.color("leaf");
    // Three arms spiral in; one loop of the sheet turns them a third of the way round, which brings
    // each arm to where the next one started.
    constexpr int kArms = 3;
    for (int arm = 0; arm < kArms; ++arm) {
        const float a0 = 2 * kEffectPi * (float(arm) + at.turn()) / kArms;
        constexpr int kSteps = 28;
        for (int s = 0; s < kSteps; ++s) {
            const float u0 = float(s) / kSteps, u1 = float(s + 1) / kSteps;
            auto point = [&](float u) {
                const float r = w * (0.08f + 0.37f * u), a = a0 + 2.6f * u;
                return Point{cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8f};
            };
            const auto [x0, y0] = point(u0);
            const auto [x1, y1] = point(u1);
            const float k = std::sin(kEffectPi * u0);
            c.line(x0, y0, x1, y1, 1 + 5 * k, faded(gust, 0.25f + 0.6f * k));
            c.line(x0, y0, x1, y1, 0.5f + 1.5f * k, faded({1, 1, 1, 1}, 0.6f * k));
        }
        const float la = a0 + 2.0f, lr = w * 0.33f;
        leaf(c, Frame{cx + std::cos(la) * lr, cy + std::sin(la) * lr * 0.8f, la + 1.9f}, w * 0.13f, w * 0.07f,
             leafColour, shade(leafColour, 0.7f));
    }
    glow(c, cx, cy, w * 0.16f, faded(gust, 0.5f));
}

void paintLeaves(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height());
    const Rgba a = p.color("leaf"), b = p.color("leaf2"), rib = p.color("rib"), mote = p.color("mote");
    Rng rng(hashName("leaves"));
    const int count = p.integer("count", 60);
    for (int k = 0; k < count; ++k) {
        const float x = float(rng.range(0, w)), y = float(rng.range(0, h)), angle = float(rng.range(0, 2 * kEffectPi));
        const float length = float(rng.range(14, 30));
        const Rgba colour = lerp(a, b, float(rng.uniform()));
        // A leaf crossing an edge is drawn again on the far side, so the picture tiles.
        for (float ox : {-w, 0.0f, w}) {
            for (float oy : {-h, 0.0f, h}) {
                if (x + ox + length > 0 && x + ox - length < w && y + oy + length > 0 && y + oy - length < h) {
                    leaf(c, Frame{x + ox, y + oy, angle}, length, length * 0.45f, colour, rib);
                }
            }
        }
        if (k % 3 == 0) {
            glowWrapped(c, float(rng.range(0, w)), float(rng.range(0, h)), float(rng.range(5, 10)), mote);
        }
    }
}

namespace {

void snowflake(Canvas& c, float x, float y, float r, Rgba colour) {
    for (int k = 0; k < 3; ++k) {
        const float a = kEffectPi * float(k) / 3 + 0.3f, dx = std::cos(a) * r, dy = std::sin(a) * r;
        c.line(x - dx, y - dy, x + dx, y + dy, 1.2f, colour);
    }
    c.fillCircle(x, y, r * 0.3f, colour);
}

} // namespace

void paintFrost(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, t = at.t();
    const Rgba mist = p.color("mist"), flake = p.color("flake");
    // The breath comes in a small cold cloud, spreads over the whole tile and thins as it settles.
    Rng rng(hashName("frost"));
    for (int k = 0; k < 16; ++k) {
        const float a = float(rng.range(0, 2 * kEffectPi)), d0 = float(rng.range(0, 0.12)) * w;
        const float d1 = float(rng.range(0.12, 0.3)) * w, r = float(rng.range(0.08, 0.13)) * w;
        const float d = d0 + (d1 - d0) * t;
        puff(c, cx + std::cos(a) * d, cy + std::sin(a) * d, r * (0.55f + 0.55f * t), faded(mist, 1 - 0.45f * t));
    }
    for (int k = 0; k < 14; ++k) {
        const float a = float(rng.range(0, 2 * kEffectPi)), d = float(rng.range(0.05, 0.4)) * w;
        const float appears = float(rng.range(0, 0.8)), r = float(rng.range(2.5, 5));
        if (appears <= t + 0.15f) {
            const float spread = 0.45f + 0.55f * t;
            snowflake(c, cx + std::cos(a) * d * spread, cy + std::sin(a) * d * spread, r, flake);
        }
    }
    glow(c, cx, cy, w * (0.2f + 0.2f * t), faded({1, 1, 1, 1}, 0.6f - 0.4f * t));
}

namespace {

// A jet of water from `base` along the frame's u axis: a column that narrows as it climbs, capped by
// a round crown, its edges rippling with `ripple`.
void jet(Canvas& c, const Frame& f, float length, float width, Rgba colour, float ripple) {
    if (length < 1) {
        return;
    }
    const float reach = length + width;
    paintShape(
        c, f.cx - reach, f.cy - reach, f.cx + reach, f.cy + reach,
        [=](float x, float y) {
            const auto [u, v] = f.local(x, y);
            const float crown = std::hypot(u - length, v) - width * 0.38f;
            if (u < 0) {
                return std::max(crown, std::hypot(u, v) - width * 0.5f);
            }
            const float half =
                width * 0.5f * (1 - 0.35f * std::min(u / length, 1.0f)) * (1 + 0.12f * std::sin(u * 0.5f + ripple));
            return std::min(crown, std::max(std::abs(v) - half, u - length));
        },
        [=](float, float) { return colour; });
}

} // namespace

void paintSplash(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, t = at.t();
    const float ground = h * 0.8f;
    const Rgba rim = p.color("rim"), body = p.color("body"), heart = p.color("heart");
    // The water leaps out of the floor, stands a moment and falls back in drops and ripples.
    const float rise = smoothstep(0.0f, 0.35f, t + 0.1f), fall = 1 - smoothstep(0.45f, 1.0f, t);
    ellipseRing(c, cx, ground, w * (0.12f + 0.3f * t), h * (0.04f + 0.08f * t), 3, faded(body, 1 - 0.7f * t));
    constexpr float kJets[][3] = {{-0.5f, 0.34f, 0.1f}, {0.5f, 0.38f, 0.1f}, {0, 0.62f, 0.16f}};
    for (const auto& [lean, tall, thick] : kJets) {
        const Frame f{cx + lean * w * 0.1f, ground, -kEffectPi / 2 + lean};
        const float length = h * tall * rise * fall, width = w * thick * (0.5f + 0.5f * fall);
        jet(c, f, length, width + 3, rim, float(at.step) * 1.4f);
        jet(c, f, length, width, body, float(at.step) * 1.4f);
        jet(c, Frame{f.cx - width * 0.15f, f.cy, f.angle}, length * 0.9f, width * 0.3f, heart, float(at.step));
    }
    // Drops spray off the top of the column, arc out and fall back, a few more every cell.
    const float top = ground - h * 0.62f * rise * fall;
    Rng rng(hashName("splash"));
    for (int d = 0; d < 24; ++d) {
        const float launch = float(rng.range(0.05, 0.7)), vx = float(rng.range(-0.5, 0.5)) * w;
        const float vy = float(rng.range(0.1, 0.5)) * h;
        const float s = t - launch;
        if (s <= 0) {
            continue;
        }
        const float x = cx + vx * s, y = top - vy * s + 1.6f * h * s * s;
        if (y < ground - 2) {
            c.fillCircle(x, y, 2.2f, body);
            c.fillCircle(x - 0.6f, y - 0.6f, 0.9f, heart);
        }
    }
}
