// Fire: the fireball that flies from the caster, a pillar of flame bursting from the floor, an
// explosion, and a ring of fire that keeps turning.
#include "effect_painters.h"
#include "rng.h"

#include <cmath>

namespace {

FlameColours flameColours(const Params& p, float strength = 1) {
    return {faded(p.color("rim"), strength), faded(p.color("body"), strength), faded(p.color("heart"), strength)};
}

} // namespace

void paintFireball(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), t = at.t();
    // The game turns the cell towards the way the ball flies, which is the cell's right: it swells
    // as it goes, its tail streaming out behind.
    const Frame f{w / 2 + w * 0.2f, h / 2, 0};
    const float length = w * (0.24f + 0.32f * t), width = w * (0.16f + 0.14f * t);
    glow(c, f.cx - length * 0.2f, f.cy, width * 1.1f + length * 0.45f, p.color("glow"));
    flame(c, f, length, width, flameColours(p), 1.7f * float(at.step));
    Rng rng(hashName("fireball sparks") + std::uint64_t(at.step));
    for (int k = 0; k < 3 + int(6 * t); ++k) {
        const float sx = f.cx - float(rng.range(0.5, 1.0)) * length, sy = f.cy + float(rng.range(-0.6, 0.6)) * width;
        sparkle(c, sx, sy, float(rng.range(2.5, 4.5)), p.color("body"));
    }
}

void paintPillar(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), t = at.t();
    const float base = h * 0.84f;
    // It bursts up fast, stands, then sinks into embers.
    const float rise = smoothstep(0.0f, 0.3f, t + 0.08f), fade = 1 - smoothstep(0.5f, 1.0f, t);
    glow(c, w / 2, base - h * 0.12f, w * (0.2f + 0.3f * rise), faded(p.color("glow"), fade));
    constexpr float kTongues[][2] = {{-0.24f, 0.4f}, {0.24f, 0.44f}, {-0.12f, 0.62f}, {0.12f, 0.58f}, {0, 0.68f}};
    int k = 0;
    for (const auto& [dx, tall] : kTongues) {
        const float width = w * 0.16f * (0.5f + 0.5f * rise);
        const Frame f{w / 2 + dx * w, base - width / 2, kEffectPi / 2};
        const float length = h * tall * rise * (0.35f + 0.65f * fade);
        flame(c, f, length, width, flameColours(p, 0.25f + 0.75f * fade), 2.1f * float(at.step) + float(k++));
    }
    Rng rng(hashName("pillar embers"));
    for (int e = 0; e < 14; ++e) {
        const float start = float(rng.range(0.2, 0.7)), x0 = float(rng.range(0.25, 0.75)) * w;
        const float speed = float(rng.range(0.7, 1.1)), drift = float(rng.range(-0.15, 0.15)) * w;
        const float age = (t - start) / (1 - start);
        if (age <= 0) {
            continue;
        }
        const float ex = x0 + drift * age, ey = base - h * 0.25f - age * speed * h * 0.6f;
        glow(c, ex, ey, 3.5f, faded(p.color("body"), 1 - age * 0.7f));
        c.fillCircle(ex, ey, 1.0f, faded(p.color("heart"), 1 - age * 0.7f));
    }
}

void paintBlast(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    const Rgba smoke = p.color("smoke"), outer = p.color("outer"), inner = p.color("inner");
    glow(c, cx, cy, w * 0.5f, p.color("glow"));
    Rng rng(hashName("blast"));
    // A billow of puffs round the edge, brighter ones inside, a white-hot heart and sharp rays.
    for (int k = 0; k < 11; ++k) {
        const float a = 2 * kEffectPi * float(k) / 11 + float(rng.range(-0.2, 0.2)),
                    d = w * float(rng.range(0.24, 0.3));
        puff(c, cx + std::cos(a) * d, cy + std::sin(a) * d, w * float(rng.range(0.1, 0.14)), smoke);
    }
    for (int k = 0; k < 9; ++k) {
        const float a = 2 * kEffectPi * float(k) / 9 + 0.3f, d = w * float(rng.range(0.12, 0.18));
        puff(c, cx + std::cos(a) * d, cy + std::sin(a) * d, w * float(rng.range(0.1, 0.13)), outer);
    }
    for (int k = 0; k < 8; ++k) {
        const float a = kEffectPi * float(k) / 4 + 0.2f;
        const float r0 = w * 0.08f, r1 = w * (k % 2 == 0 ? 0.46f : 0.36f);
        c.line(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1, 2.2f,
               faded(inner, 0.8f));
    }
    puff(c, cx, cy, w * 0.15f, inner);
    glow(c, cx, cy, w * 0.2f, p.color("heart"));
}

void paintInferno(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, turn = at.turn();
    glow(c, cx, cy, w * 0.48f, p.color("glow"));
    glow(c, cx, cy, w * 0.3f, p.color("glow"));
    // Eight flames chase each other round the outside and four the other way inside; one loop of
    // the sheet moves each ring on by one place, so its last cell runs on into its first.
    const struct {
        int count;
        float radius, length, width, way;
    } rings[] = {{8, 0.3f, 0.21f, 0.12f, 1}, {4, 0.13f, 0.16f, 0.11f, -1}};
    for (const auto& r : rings) {
        for (int k = 0; k < r.count; ++k) {
            const float a = r.way * 2 * kEffectPi * (float(k) + turn) / float(r.count);
            const Frame f{cx + std::cos(a) * r.radius * w, cy + std::sin(a) * r.radius * w, a + r.way * kEffectPi / 2};
            flame(c, f, w * r.length, w * r.width, flameColours(p), 4 * kEffectPi * turn + float(k) * 2.1f);
        }
    }
    // The heart licks upwards, two flickers a loop.
    flame(c, Frame{cx, cy + w * 0.06f, kEffectPi / 2}, w * (0.2f + 0.03f * std::sin(4 * kEffectPi * turn)), w * 0.14f,
          flameColours(p), 4 * kEffectPi * turn);
}
