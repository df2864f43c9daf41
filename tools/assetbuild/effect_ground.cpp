// The ground and what rises from it: spores puffed up by a mushroom, rocks bursting out of the
// floor, and the iron guard that rings the caster.
#include "effect_painters.h"
#include "rng.h"

#include <cmath>

// Every cell draws the same picture, since the generator is seeded only by a fixed name. Seven
// haze puffs come first, then 46 spores, and the spores' horizontal spread widens as they rise.
void paintSpores(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2;
    const Rgba cloud = p.color("cloud"), spore = p.color("spore"), spore2 = p.color("spore2");
    Rng rng(hashName("spores"));
    // A low haze, and spores thinning out as they fan upwards.
    for (int k = 0; k < 7; ++k) {
        puff(c, cx + float(rng.range(-0.28, 0.28)) * w, h * float(rng.range(0.55, 0.78)),
             w * float(rng.range(0.1, 0.16)), cloud);
    }
    for (int k = 0; k < 46; ++k) {
        // The 0.7 power skews rise towards 1 (a draw of 0.25 gives about 0.38), so most spores sit
        // high, where they are spread widest.
        const float rise = float(std::pow(rng.uniform(), 0.7));
        const float x = cx + float(rng.range(-1, 1)) * w * (0.18f + 0.24f * rise), y = h * (0.82f - 0.7f * rise);
        // Every third spore, k = 0, 3, 6 and so on, takes the second colour.
        const Rgba colour = k % 3 == 0 ? spore2 : spore;
        glow(c, x, y, 4.0f, faded(colour, 0.5f));
        c.fillCircle(x, y, float(rng.range(1.0, 2.2)), colour);
    }
}

void paintQuake(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, t = at.t();
    const Rgba rock = p.color("rock"), lit = p.color("lit"), dust = p.color("dust"), outline = p.color("outline");
    const float ground = h * 0.8f;
    // Crags shoot up, stand, then crumble back as the dust spreads and settles.
    const float rise = smoothstep(0.0f, 0.3f, t + 0.06f), sink = 1 - smoothstep(0.55f, 1.15f, t);
    // The crags are painted on their own canvas so that outlineSprite rings only them and not the
    // dust. They are laid over the dust puffs afterwards.
    Canvas crags(c.width(), c.height());
    constexpr float kCrags[][3] = {
        {-0.26f, 0.3f, 0.1f}, {0.27f, 0.34f, 0.11f}, {-0.1f, 0.55f, 0.13f}, {0.1f, 0.48f, 0.12f}, {0, 0.66f, 0.14f}};
    for (const auto& [dx, tall, half] : kCrags) {
        const float height = h * tall * rise * sink;
        // Crags shorter than a pixel are skipped, which also covers the cells where rise or sink
        // has shrunk them to nothing.
        if (height < 1) {
            continue;
        }
        const float x = cx + dx * w, hw = half * w;
        const std::vector<Point> crag{{x - hw, ground},
                                      {x - hw * 0.35f, ground - height * 0.8f},
                                      {x + hw * 0.1f, ground - height},
                                      {x + hw, ground}};
        crags.fillPolygon(crag, rock);
        // The face turned to the light.
        crags.fillPolygon({{x - hw * 0.35f, ground - height * 0.8f}, {x + hw * 0.1f, ground - height}, {x, ground}},
                          lit);
    }
    outlineSprite(crags, outline);
    // The dust and stone loops share one fixed-seed generator, so each cell repeats the same
    // layout. Changing how many draws the dust loop makes would also move every stone.
    Rng rng(hashName("quake"));
    for (int k = 0; k < 6; ++k) {
        const float x = cx + float(rng.range(-0.22, 0.22)) * w, r = w * float(rng.range(0.07, 0.1));
        // Each puff drifts outward in proportion to its distance from the centre, rises by up to
        // 0.06h and grows to 1.5 times its radius by t = 1.
        puff(c, x + (x - cx) * t * 0.4f, ground - r * 0.3f - t * h * 0.06f, r * (0.5f + t),
             faded(dust, envelope(t, 0, 0.25f, 0.6f, 1.2f)));
    }
    c.draw(crags, 0, 0);
    // Stones flung up and falling back.
    for (int k = 0; k < 12; ++k) {
        const float vx = float(rng.range(-0.45, 0.45)) * w, vy = float(rng.range(0.6, 1.0)) * h;
        const float size = float(rng.range(1.8, 3.5)), spin = float(rng.range(0, 6.3));
        // The stone's clock starts at t = 0.05, so the first cell shows no stones.
        const float s = std::max(0.0f, t - 0.05f) * 1.2f;
        const float x = cx + vx * s, y = ground - (vy * s - 1.1f * h * s * s);
        // A stone lands when vy·s equals 1.1h·s², that is s = vy/(1.1h). With vy from 0.6h to
        // 1.0h, that happens between t ≈ 0.50 and t ≈ 0.81, and the stone is skipped from then on.
        if (s <= 0 || y > ground) {
            continue;
        }
        const Frame f{x, y, spin + 5 * s};
        // The dark quad is the stone's edge, and the smaller triangle drawn over it is its face.
        c.fillPolygon(
            f.at({{-size, -size * 0.7f}, {size, -size * 0.4f}, {size * 0.6f, size}, {-size * 0.8f, size * 0.5f}}),
            outline);
        c.fillPolygon(f.at({{-size * 0.6f, -size * 0.4f}, {size * 0.6f, -size * 0.2f}, {size * 0.3f, size * 0.6f}}),
                      rock);
    }
}

void paintWard(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, cy = h / 2;
    const Rgba iron = p.color("iron"), lit = p.color("lit"), rivet = p.color("rivet"), fill = p.color("fill");
    // Eight iron plates round the caster, over a pale sheen.
    const float r = w * 0.4f, band = w * 0.09f;
    c.fillCircle(cx, cy, r, fill);
    Canvas plates(c.width(), c.height());
    constexpr int kPlates = 8;
    for (int k = 0; k < kPlates; ++k) {
        // Each plate covers 0.06 to 0.94 of its eighth of the circle, leaving narrow gaps where
        // the fill shows through.
        const float a0 = 2 * kEffectPi * (float(k) + 0.06f) / kPlates,
                    a1 = 2 * kEffectPi * (float(k) + 0.94f) / kPlates;
        std::vector<Point> plate;
        for (int s = 0; s <= 6; ++s) {
            const float a = a0 + (a1 - a0) * float(s) / 6;
            plate.push_back({cx + std::cos(a) * (r + band / 2), cy + std::sin(a) * (r + band / 2)});
        }
        // The inner edge runs back in reverse order, so the outer and inner arcs join into one
        // closed band polygon.
        for (int s = 6; s >= 0; --s) {
            const float a = a0 + (a1 - a0) * float(s) / 6;
            plate.push_back({cx + std::cos(a) * (r - band / 2), cy + std::sin(a) * (r - band / 2)});
        }
        const float mid = (a0 + a1) / 2;
        // Lit from the top left, dark to the bottom right.
        const float light = 0.5f - 0.5f * std::cos(mid + kEffectPi / 4 + kEffectPi);
        plates.fillPolygon(plate, lerp(iron, lit, 1 - light));
        // There are two rivets, 0.12 radians in from each end of the plate, on the band's middle
        // radius.
        for (float a : {a0 + 0.12f, a1 - 0.12f}) {
            plates.fillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, 1.6f, rivet);
        }
    }
    outlineSprite(plates, p.color("outline"));
    c.draw(plates, 0, 0);
    sparkle(c, cx - r * 0.7f, cy - r * 0.7f, w * 0.12f, {1, 1, 1, 0.95f});
}
