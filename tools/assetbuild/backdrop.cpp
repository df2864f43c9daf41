/*
 * Paints the 640 x 480 backdrops. makeBackdrop picks one of three painters by the recipe's kind
 * and seeds it with a hash of the section name, so one recipe always gives the same picture; then
 * it sets every alpha to 1. Each painter starts from a vertical gradient between "top" and
 * "horizon" and adds light over it: clouds and a sun glow, aurora curtains over stars, or two
 * nebula layers under stars.
 */
#include "backdrop.h"

#include "build_error.h"
#include "noise.h"
#include "rng.h"

#include <cmath>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kPi = 3.14159265f;

// Additive: each channel gains light times amount and is clamped to 0..1, so overlapping layers
// brighten the sky rather than cover it.
Rgba addLight(Rgba c, Rgba light, float amount) {
    return {clamp01(c.r + light.r * amount), clamp01(c.g + light.g * amount), clamp01(c.b + light.b * amount), 1};
}

void verticalGradient(Canvas& c, Rgba top, Rgba bottom, float curve) {
    for (int y = 0; y < c.height(); ++y) {
        // The row's colour follows t = (y + 0.5) / height raised to curve; with curve 1.4 the
        // middle row of 480 gets 0.5^1.4, about 0.38 of the way to the bottom colour, so the top
        // colour holds longer.
        const Rgba row = lerp(top, bottom, std::pow((y + 0.5f) / c.height(), curve));
        for (int x = 0; x < c.width(); ++x) {
            c.at(x, y) = withAlpha(row, 1);
        }
    }
}

// Stars of mixed brightness; the brightest get a soft halo and, above `glint`, a four-point glint.
void scatterStars(Canvas& c, const Params& p, std::uint64_t seed, float fromY, float toY) {
    Rng rng(seed);
    const Rgba warm = p.color("starwarm", {1, 0.9f, 0.75f, 1}), cold = p.color("starcold", {0.75f, 0.85f, 1, 1});
    // Stars per pixel of the band: the default 0.002 over a full 640 x 480 picture gives
    // int(614.4) = 614 stars.
    const int count = int(p.number("stars", 0.002) * c.width() * (toY - fromY));
    const float glint = float(p.number("glint", 0.985));
    for (int i = 0; i < count; ++i) {
        const float x = float(rng.range(0, c.width())), y = float(rng.range(fromY, toY));
        const float b = float(rng.uniform());
        const Rgba tint = lerp(cold, warm, float(rng.uniform()));
        // Fewer stars toward the bottom edge, where the haze is.
        const float fade = 1 - 0.7f * clamp01((y - fromY) / (toY - fromY));
        // Squaring b makes most stars dim: b = 0.5 gives 0.25 + 0.1875 = 0.44 before the fade.
        // Only b above 0.9 gets a halo, and only b above glint (0.985 by default) gets the cross.
        const float bright = (0.25f + 0.75f * b * b) * fade;
        c.fillCircle(x, y, 0.55f + 0.6f * b * b, withAlpha(tint, bright));
        if (b > 0.9f) {
            c.fillCircle(x, y, 3.0f, withAlpha(tint, 0.12f * bright));
        }
        if (b > glint) {
            c.line(x - 6, y, x + 6, y, 1, withAlpha(tint, 0.35f * bright));
            c.line(x, y - 6, x, y + 6, 1, withAlpha(tint, 0.35f * bright));
        }
    }
}

Canvas daySky(const Params& p, std::uint64_t seed) {
    p.allowOnly({"kind", "top", "horizon", "cloud", "cloudshade", "cover", "scale", "squash", "sun", "sunx", "suny"});
    Canvas c(kWidth, kHeight);
    verticalGradient(c, p.color("top"), p.color("horizon"), 1.4f);
    const float scale = float(p.number("scale", 170)), squash = float(p.number("squash", 2.2));
    const PeriodicNoise n(seed, kWidth, kHeight, scale, scale / squash, 6);
    const Rgba white = p.color("cloud"), shadeColor = p.color("cloudshade");
    const float cover = float(p.number("cover", 0.5));
    const Rgba sun = p.color("sun", {1, 1, 0.9f, 1});
    const float sunX = float(p.number("sunx", 500)), sunY = float(p.number("suny", 70));
    for (int y = 0; y < kHeight; ++y) {
        // Clouds gather toward the horizon.
        const float threshold = 1 - cover - 0.18f * (y / float(kHeight)) + 0.08f;
        for (int x = 0; x < kWidth; ++x) {
            // The glow falls by e for every 90 pixels from (sunx, suny); at 90 pixels it adds 0.35
            // x 0.37 of the sun colour.
            const float sunGlow = std::exp(-std::hypot(x - sunX, y - sunY) / 90.0f);
            Rgba px = addLight(c.at(x, y), sun, 0.35f * sunGlow);
            const float here = n.at(x + 0.5f, y + 0.5f);
            // Density ramps over the 0.12 of noise above the threshold, which softens the cloud
            // edges.
            const float density = smoothstep(threshold, threshold + 0.12f, here);
            if (density > 0) {
                // Lit where the cloud thins toward the sun above, shaded underneath.
                const float above = n.at(x + 0.5f, y - 7.5f);
                // Equal noise here and 8 pixels up gives lit 0.55; a rise of 0.09 over the pixel
                // above is enough to reach full cloud colour.
                const float lit = clamp01(0.55f + 5.0f * (here - above));
                const Rgba cloud = lerp(shadeColor, white, lit);
                px = lerp(px, cloud, density);
            }
            c.at(x, y) = withAlpha(px, 1);
        }
    }
    return c;
}

Canvas auroraSky(const Params& p, std::uint64_t seed) {
    p.allowOnly({"kind", "top", "horizon", "stars", "starwarm", "starcold", "glint", "aurora", "aurora2", "curtains",
                 "strength"});
    Canvas c(kWidth, kHeight);
    verticalGradient(c, p.color("top"), p.color("horizon"), 1.2f);
    scatterStars(c, p, mixSeed(seed, 1), 0, kHeight);
    const Rgba low = p.color("aurora"), high = p.color("aurora2");
    const int curtains = p.integer("curtains", 3);
    const float strength = float(p.number("strength", 0.8));
    Rng rng(mixSeed(seed, 2));
    for (int k = 0; k < curtains; ++k) {
        // Each curtain draws its own hem height (150..300), wave size, number of waves across the
        // width, phase, upward reach and strength.
        const float base = float(rng.range(150, 300)), amp = float(rng.range(25, 60));
        const float freq = float(rng.range(0.6, 1.6)), phase = float(rng.range(0, 2 * kPi));
        const float height = float(rng.range(70, 140)), weight = float(rng.range(0.6, 1.0));
        const PeriodicNoise wander(mixSeed(seed, 10 + k), kWidth, 1, 120, 1, 3);
        const PeriodicNoise rays(mixSeed(seed, 20 + k), kWidth, 1, 7, 1, 2);
        for (int x = 0; x < kWidth; ++x) {
            const float yc =
                base + amp * std::sin(freq * 2 * kPi * x / kWidth + phase) + 40 * (wander.at(x + 0.5f, 0.5f) - 0.5f);
            const float ray = 0.35f + 0.65f * smoothstep(0.3f, 0.8f, rays.at(x + 0.5f, 0.5f));
            // Brightness fades along the curtain so it does not run edge to edge evenly.
            const float along = 0.4f + 0.6f * smoothstep(0.2f, 0.7f, wander.at(x * 0.5f + 100, 0.5f));
            for (int y = 0; y < kHeight; ++y) {
                const float dy = y + 0.5f - yc;
                // Sharp lower hem, long soft rise above it.
                const float i = dy > 0 ? std::exp(-(dy / 4) * (dy / 4)) : std::exp(dy / height);
                // Below 0.003 the added light is too faint to matter, so the pixel is skipped.
                if (i < 0.003f) {
                    continue;
                }
                // The colour moves from aurora at the hem toward aurora2, reaching it 1.6 heights
                // above.
                const Rgba tint = lerp(low, high, clamp01(-dy / (height * 1.6f)));
                c.at(x, y) = addLight(c.at(x, y), tint, strength * weight * ray * along * i);
            }
        }
    }
    return c;
}

Canvas starField(const Params& p, std::uint64_t seed) {
    p.allowOnly({"kind", "top", "horizon", "nebula", "nebula2", "haze", "stars", "starwarm", "starcold", "glint"});
    Canvas c(kWidth, kHeight);
    verticalGradient(c, p.color("top"), p.color("horizon"), 1.0f);
    const PeriodicNoise a(mixSeed(seed, 1), kWidth, kHeight, 220, 160, 6);
    const PeriodicNoise b(mixSeed(seed, 2), kWidth, kHeight, 150, 200, 6);
    const Rgba nebula = p.color("nebula"), nebula2 = p.color("nebula2");
    const float haze = float(p.number("haze", 0.5));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Each nebula layer shows only where its noise passes 0.45 or 0.5, ramping smoothly up
            // to 0.8 or 0.85.
            const float na = smoothstep(0.45f, 0.8f, a.at(x + 0.5f, y + 0.5f));
            const float nb = smoothstep(0.5f, 0.85f, b.at(x + 0.5f, y + 0.5f));
            Rgba px = addLight(c.at(x, y), nebula, haze * na);
            c.at(x, y) = addLight(px, nebula2, haze * nb);
        }
    }
    // Stars go on last so they sit over the nebulae.
    scatterStars(c, p, mixSeed(seed, 3), 0, kHeight);
    return c;
}

} // namespace

Canvas makeBackdrop(const RecipeSection& recipe) {
    const Params p = recipe.params();
    const std::string kind = p.text("kind");
    // Hashing the name ties each picture to its section; the painters derive separate streams from
    // this seed with mixSeed.
    const std::uint64_t seed = hashName(recipe.name);
    Canvas c;
    if (kind == "sky") {
        c = daySky(p, seed);
    } else if (kind == "aurora") {
        c = auroraSky(p, seed);
    } else if (kind == "stars") {
        c = starField(p, seed);
    } else {
        throw BuildError(p.where("kind").str() + ": unknown backdrop kind '" + kind + "'");
    }
    // Backdrops are drawn without transparency: every pixel must be opaque.
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            c.at(x, y).a = 1;
        }
    }
    return c;
}
