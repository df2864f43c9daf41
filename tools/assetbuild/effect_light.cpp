// Light: lightning striking, healing glitter, a camera's flash, a gaze from above, a halo of calm,
// the sunflowers that circle the caster and the five orbs of the sage.
#include "effect_painters.h"
#include "rng.h"

#include <cmath>
#include <string>
#include <vector>

void paintLightning(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), t = at.t();
    const Rgba halo = p.color("halo"), core = p.color("core");
    // The bolt's path is the same in every cell; what changes is how much of it has come down.
    Rng rng(hashName("lightning"));
    std::vector<Point> path{{w / 2 + float(rng.range(-10, 10)), 0}};
    constexpr int kSegments = 9;
    for (int k = 1; k <= kSegments; ++k) {
        const float y = h * 0.92f * float(k) / kSegments;
        path.push_back({k == kSegments ? w / 2 : w / 2 + float(rng.range(-14, 14)), y});
    }
    const float ground = path.back().second;
    // Leader: 0..0.2 of the time; the stroke stands to 0.45; after it only the glow and sparks remain.
    const float reach = smoothstep(0.0f, 0.2f, t + 0.03f), stroke = 1 - smoothstep(0.4f, 0.55f, t);
    const float strike = t < 0.2f ? 0.0f : (t < 0.45f ? 1.0f : 1 - smoothstep(0.45f, 1.0f, t));
    if (strike > 0) {
        glow(c, w / 2, ground, w * (0.35f + 0.2f * strike), faded(halo, strike));
    }
    if (stroke > 0) {
        const float width = (at.step % 2 == 0 ? 3.4f : 2.7f) * (0.6f + 0.4f * stroke);
        const Rgba haloNow = faded(halo, stroke), coreNow = faded(core, stroke);
        for (int k = 0; k < kSegments; ++k) {
            const float shown = clamp01(reach * kSegments - float(k));
            if (shown <= 0) {
                break;
            }
            const auto [x0, y0] = path[k];
            const auto [x1, y1] = path[k + 1];
            boltSegment(c, x0, y0, x0 + (x1 - x0) * shown, y0 + (y1 - y0) * shown, width, haloNow, coreNow);
            // Two forks off the main stroke.
            if ((k == 3 || k == 5) && shown >= 1) {
                const float side = k == 3 ? -1.0f : 1.0f;
                float bx = x1, by = y1;
                for (int b = 0; b < 3; ++b) {
                    const float nx = bx + side * float(rng.range(6, 11)), ny = by + float(rng.range(6, 10));
                    boltSegment(c, bx, by, nx, ny, width * 0.5f, haloNow, coreNow);
                    bx = nx;
                    by = ny;
                }
            }
        }
    }
    // Sparks thrown along the ground once it has struck.
    if (t >= 0.2f) {
        const float age = (t - 0.2f) / 0.8f;
        Rng sparks(hashName("lightning sparks"));
        for (int k = 0; k < 10; ++k) {
            const float a = -kEffectPi * float(sparks.range(0.05, 0.95)), speed = float(sparks.range(0.2, 0.42)) * w;
            const float x = w / 2 + std::cos(a) * speed * age, y = ground + std::sin(a) * speed * age * 0.6f;
            sparkle(c, x, y, 4.5f * (1 - age) + 2, faded(core, 1 - age * 0.7f));
        }
    }
}

void paintGlitter(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, t = at.t();
    const Rgba light = p.color("light"), star = p.color("star"), star2 = p.color("star2");
    const float feet = h * 0.72f;
    glow(c, cx, h * 0.5f, w * 0.4f, faded(light, envelope(t, 0, 0.3f, 0.6f, 1.0f)));
    ellipseRing(c, cx, feet, w * (0.1f + 0.32f * t), h * (0.04f + 0.1f * t), 2.5f, faded(light, 1.3f - t));
    // Twinkles rise and open one after another, then close as they drift up.
    Rng rng(hashName("glitter"));
    for (int k = 0; k < 11; ++k) {
        const float x = cx + float(rng.range(-0.36, 0.36)) * w, y0 = feet - float(rng.range(0, 0.3)) * h;
        const float delay = float(rng.range(0, 0.45)), size = float(rng.range(5, 9));
        const float life = clamp01((t - delay) / 0.55f);
        if (life <= 0 || life >= 1) {
            continue;
        }
        sparkle(c, x, y0 - life * h * 0.35f, size * std::sin(kEffectPi * life), k % 2 == 0 ? star : star2);
    }
}

void paintFlash(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, t = at.t();
    const Rgba light = p.color("light"), tint = p.color("tint");
    // The flash is whitest in its first cell and dies away to a fading ring.
    const float power = 1 - 0.8f * t;
    glow(c, cx, cy, w * (0.5f - 0.2f * t), faded(tint, power));
    for (int k = 0; k < 8; ++k) {
        const float a = kEffectPi * float(k) / 4 + 0.39f, r = w * (k % 2 == 0 ? 0.47f : 0.34f) * (1 - 0.45f * t);
        c.line(cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.0f * power + 0.5f, faded(light, power));
    }
    ring(c, cx, cy, w * (0.12f + 0.3f * t), 3.0f, faded(tint, 0.3f + 0.5f * t * (1 - t) * 4 * 0.5f));
    sparkle(c, cx, cy, w * 0.45f * power, faded(light, power));
    glow(c, cx, cy, w * 0.16f * power + 2, faded(light, power));
}

void paintGaze(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, cy = h / 2;
    glow(c, cx, cy, std::min(w, h) * 0.5f, p.color("aura"));
    // The eye on its own picture, outlined, then set over its aura.
    Canvas eye(c.width(), c.height());
    const float half = w * 0.36f, open = h * 0.26f;
    // An almond: the meeting of two circles through the eye's corners.
    const float bend = (half * half - open * open) / (2 * open), rad = bend + open;
    auto almond = [=](float x, float y) {
        return std::max(std::hypot(x - cx, y - (cy + bend)) - rad, std::hypot(x - cx, y - (cy - bend)) - rad);
    };
    paintShape(eye, 0, 0, w, h, almond, [=, white = p.color("white")](float, float y) {
        return shade(white, 1.0f - 0.25f * smoothstep(cy + open, cy - open, y)); // the lid's shadow above
    });
    const float ir = open * 0.85f;
    paintShape(
        eye, 0, 0, w, h, [=](float x, float y) { return std::max(std::hypot(x - cx, y - cy) - ir, almond(x, y)); },
        [=, iris = p.color("iris")](float x, float y) {
            return lerp(shade(iris, 1.3f), shade(iris, 0.6f), clamp01(std::hypot(x - cx, y - cy) / ir));
        });
    paintShape(
        eye, 0, 0, w, h, [=](float x, float y) { return (std::hypot((x - cx) / 0.28f, y - cy) - ir * 0.8f) * 0.28f; },
        [pupil = p.color("pupil")](float, float) { return pupil; });
    eye.fillCircle(cx - ir * 0.35f, cy - ir * 0.35f, ir * 0.18f, {1, 1, 1, 0.9f});
    outlineWide(eye, p.color("outline"), 2.0f);
    c.draw(eye, 0, 0);
}

void paintAura(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, cy = h / 2;
    const Rgba light = p.color("light"), mote = p.color("mote");
    if (at.index == 0) {
        // The mote that the game lets rise three at a time over the caster.
        glow(c, cx, cy, w * 0.14f, light);
        sparkle(c, cx, cy, w * 0.11f, mote);
        return;
    }
    // Cells 1 to 4 loop: a ring of calm light on the floor with four motes going round it; the four
    // cells turn them a quarter of the way, so the loop has no seam.
    const float phase = float(at.index - 1) / 4;
    const float ry = h * 0.12f, rx = w * 0.34f, floorY = cy + h * 0.2f;
    glow(c, cx, cy, w * 0.45f, faded(light, 0.45f));
    ellipseRing(c, cx, floorY, rx, ry, 3.0f, light);
    for (int k = 0; k < 4; ++k) {
        const float a = kEffectPi / 2 * (float(k) + phase);
        const float x = cx + std::cos(a) * rx, y = floorY + std::sin(a) * ry - h * 0.06f;
        const float nearness = 0.55f + 0.45f * std::sin(a); // dimmer behind the caster
        sparkle(c, x, y, w * 0.1f * nearness, faded(mote, nearness));
    }
}

void paintSunflower(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    const Rgba petal = p.color(at.index == 0 ? "petal" : "petal2"), disc = p.color("disc");
    constexpr int kPetals = 14;
    // The second flower turns its petals half a place, so the two alternate as they circle.
    const float offset = at.index == 0 ? 0.0f : kEffectPi / kPetals;
    for (int k = 0; k < kPetals; ++k) {
        const float a = 2 * kEffectPi * float(k) / kPetals + offset, r = w * 0.27f;
        leaf(c, Frame{cx + std::cos(a) * r, cy + std::sin(a) * r, a}, w * 0.3f, w * 0.13f, petal, shade(petal, 0.85f));
    }
    fillBall(c, cx, cy, w * 0.19f, shade(disc, 1.4f), shade(disc, 0.7f));
    Rng rng(hashName("sunflower seeds"));
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * 2.4f, d = w * 0.15f * std::sqrt((float(k) + 0.5f) / 12);
        c.fillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d, 0.9f, shade(disc, 0.5f));
    }
    outlineSprite(c, p.color("outline"));
}

void paintElements(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, r = w * 0.3f;
    const Rgba colour = p.color("color" + std::to_string(at.index));
    const Rgba mark = {1, 1, 1, 0.9f};
    glow(c, cx, cy, w * 0.5f, faded(colour, 0.6f));
    fillBall(c, cx, cy, r, lerp(colour, {1, 1, 1, 1}, 0.55f), shade(colour, 0.7f));
    // Each orb carries the sign of its element: leaf, flame, stone, star, drop.
    switch (at.index) {
    case 0:
        leaf(c, Frame{cx, cy, -kEffectPi / 4}, r * 1.2f, r * 0.6f, mark, shade(colour, 0.8f));
        break;
    case 1:
        flame(c, Frame{cx, cy + r * 0.3f, kEffectPi / 2}, r * 0.9f, r * 0.55f, {mark, mark, mark}, 0.5f);
        break;
    case 2:
        c.fillPolygon({{cx, cy - r * 0.55f}, {cx + r * 0.45f, cy}, {cx, cy + r * 0.55f}, {cx - r * 0.45f, cy}}, mark);
        break;
    case 3:
        sparkle(c, cx, cy, r * 0.8f, mark);
        break;
    default:
        c.fillCircle(cx, cy + r * 0.2f, r * 0.36f, mark);
        c.fillPolygon({{cx, cy - r * 0.62f}, {cx + r * 0.33f, cy + r * 0.1f}, {cx - r * 0.33f, cy + r * 0.1f}}, mark);
        break;
    }
}
