// Things that fly across the floor: a red bean, a magic bolt, a falling flame, balls of water and
// light, a thrown log and a flying blade.
#include "effect_painters.h"
#include "rng.h"

#include <cmath>

namespace {

// Signed distance to an ellipse, in pixels of its short radius.
float ellipseDistance(float u, float v, float rx, float ry) {
    return (std::hypot(u / rx, v / ry) - 1) * std::min(rx, ry);
}

FlameColours flameColours(const Params& p) { return {p.color("rim"), p.color("body"), p.color("heart")}; }

} // namespace

void paintBean(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cx = w / 2, cy = h / 2;
    const Rgba body = p.color("color"), light = p.color("light"), mark = p.color("mark");
    const Frame f{cx, cy, -0.45f};
    const float rx = w * 0.34f, ry = h * 0.25f;
    paintShape(
        c, 0, 0, w, h,
        [=](float x, float y) {
            const auto [u, v] = f.local(x, y);
            return ellipseDistance(u, v, rx, ry);
        },
        [=](float x, float y) {
            return lerp(light, body, smoothstep(0, rx * 1.4f, std::hypot(x - cx + rx * 0.4f, y - cy + ry * 0.6f)));
        });
    // The pale eye along the bean's back.
    const Point a = f.at(-rx * 0.3f, -ry * 0.55f), b = f.at(rx * 0.2f, -ry * 0.62f);
    c.line(a.first, a.second, b.first, b.second, 1.6f, mark);
    outlineSprite(c, p.color("outline"));
}

void paintBolt(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2;
    glow(c, cx, cy, w * 0.5f, p.color("glow"));
    sparkle(c, cx, cy, w * 0.47f, p.color("color"));
    glow(c, cx, cy, w * 0.22f, p.color("core"));
    c.fillCircle(cx, cy, w * 0.09f, p.color("core"));
}

void paintComet(Canvas& c, const EffectCell& at, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), t = at.t();
    // The game turns the cell so its bottom faces the way the flame flies: the head is below the
    // middle and the tail streams up behind it; it kindles over the first cells and then flies whole.
    const Frame f{w / 2, h / 2 + h * 0.16f, kEffectPi / 2};
    const float length = h * (0.16f + 0.42f * t), width = w * (0.12f + 0.14f * t);
    glow(c, f.cx, f.cy - length * 0.3f, width * 1.3f + length * 0.4f, p.color("glow"));
    flame(c, f, length, width, flameColours(p), 1.9f * float(at.step));
    Rng rng(hashName("comet embers") + std::uint64_t(at.step));
    const int embers = int(2 + 5 * t);
    for (int k = 0; k < embers; ++k) {
        const float ex = f.cx + float(rng.range(-0.5, 0.5)) * width, ey = f.cy - float(rng.range(0.4, 0.95)) * length;
        glow(c, ex, ey, float(rng.range(2, 4)), p.color("body"));
    }
}

void paintOrb(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), cx = w / 2, cy = float(c.height()) / 2, r = w * float(p.number("radius", 0.3));
    const Rgba body = p.color("color"), light = p.color("light");
    glow(c, cx, cy, w * 0.5f, p.color("glow"));
    paintShape(
        c, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1,
        [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
        [=](float x, float y) {
            // Lit through from the far side, like a drop of water or a bead of glass.
            const float d = std::hypot(x - cx, y - cy) / r;
            return lerp(body, light, clamp01(0.25f + 0.75f * d * d * smoothstep(-r, r, (x - cx) + (y - cy))));
        });
    ring(c, cx, cy, r - 0.6f, 1.6f, faded(light, 0.7f));
    // The window's gleam, top left.
    const float gx = cx - r * 0.4f, gy = cy - r * 0.42f;
    paintShape(
        c, gx - r, gy - r, gx + r, gy + r,
        [=](float x, float y) { return ellipseDistance(x - gx, y - gy, r * 0.32f, r * 0.2f); },
        [](float, float) {
            return Rgba{1, 1, 1, 0.9f};
        });
    const int motes = p.integer("motes", 0);
    for (int k = 0; k < motes; ++k) {
        const float a = 2 * kEffectPi * float(k) / float(motes) + 0.4f;
        sparkle(c, cx + std::cos(a) * r * 1.35f, cy + std::sin(a) * r * 1.35f, w * 0.14f, light);
    }
}

void paintLog(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cy = h / 2;
    const Rgba bark = p.color("bark"), groove = p.color("groove"), wood = p.color("wood"), rings = p.color("rings");
    const float half = h * 0.32f, front = w - h * 0.3f, back = h * 0.2f;
    // The trunk lies along the way it flies: bark behind, the cut end facing forwards.
    paintShape(
        c, 0, 0, w, h, [=](float x, float y) { return boxDistance(back, cy - half, front, cy + half, x, y) - 1.5f; },
        [=](float x, float y) {
            const float across = (y - cy) / half;
            const float stripe = std::sin(y * 1.9f + 2.5f * std::sin(x * 0.21f));
            Rgba col = stripe > 0.55f ? groove : bark;
            return shade(col, 1.15f - 0.35f * across * across - 0.15f * across);
        });
    const float ex = front, rx = h * 0.14f;
    paintShape(
        c, ex - rx - 1, cy - half - 2, ex + rx + 1, cy + half + 2,
        [=](float x, float y) { return ellipseDistance(x - ex, y - cy, rx, half + 1.0f); },
        [=](float x, float y) {
            const float d = std::hypot((x - ex) / rx, (y - cy) / (half + 1));
            return std::sin(d * 14.0f) > 0.4f ? rings : wood;
        });
    // A knot where a branch was cut away.
    paintShape(
        c, 0, 0, w, h,
        [=](float x, float y) { return ellipseDistance(x - w * 0.4f, y - cy + half * 0.35f, 3.2f, 2.2f); },
        [=](float, float) { return groove; });
    outlineSprite(c, p.color("outline"));
}

void paintBlade(Canvas& c, const EffectCell&, const Params& p) {
    const float w = float(c.width()), h = float(c.height()), cy = h / 2;
    const float x0 = 3, length = w - 6, thick = h * 0.36f;
    // A slash of light that flies edge first: a thin trail behind, the broad bright edge in front,
    // bowed like the sweep of a sword.
    const struct {
        float scale;
        Rgba colour;
    } layers[] = {{1.0f, p.color("edge")}, {0.66f, p.color("body")}, {0.36f, p.color("core")}};
    for (const auto& layer : layers) {
        paintShape(
            c, 0, 0, w, h,
            [=](float x, float y) {
                const float s = (x - x0) / length;
                if (s < 0 || s > 1) {
                    return 2.0f;
                }
                const float bow = -h * 0.14f * (1 - (2 * s - 1) * (2 * s - 1));
                const float half = thick * layer.scale * std::sin(kEffectPi * std::pow(s, 2.4f)) + 0.2f;
                return std::abs(y - cy - bow) - half;
            },
            [=](float, float) { return layer.colour; });
    }
}
