/*
 * Draws the weather pictures: a tiling mist layer, a tiling marbled veil and a single petal
 * sprite. The two tiles sample PeriodicNoise set to the tile's size so their edges meet when laid
 * side by side. That noise is seeded from the recipe section's name, so a section always yields
 * the same pattern. Further noise layers and the glint positions take seeds derived from that name
 * through mixSeed. The petal is a signed-distance shape filled in a frame turned 45°.
 */
#include "weather_pictures.h"

#include "build_error.h"
#include "noise.h"
#include "rng.h"
#include "shapes.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

int sizeOf(const Params& p) {
    const int size = p.integer("size", 480);
    // Both big tiles share this range, 8 to 1024, with a default of 480; an out-of-range size
    // stops the build with the recipe position.
    if (size < 8 || size > 1024) {
        throw BuildError(p.where("size").str() + ": size must lie in 8..1024");
    }
    return size;
}

} // namespace

Canvas makeMistTile(const RecipeSection& recipe) {
    const Params p = recipe.params();
    const int size = sizeOf(p);
    const Rgba colour = p.color("color");
    const float cover = float(p.number("cover", 0.5)), soft = float(p.number("softness", 0.15));
    const float feature = float(p.number("feature", 160));
    const PeriodicNoise shape(hashName(recipe.name), size, size, feature, feature * 0.7f, p.integer("octaves", 5));
    const PeriodicNoise tone(mixSeed(hashName(recipe.name), 1), size, size, feature / 2, feature / 2, 3);
    Canvas tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float n = shape.at(x + 0.5f, y + 0.5f);
            // `cover` is the share of the tile the wisps take; their cores are denser than their edges.
            const float a =
                smoothstep(1 - cover - soft, 1 - cover + soft, n) * (0.55f + 0.45f * smoothstep(1 - cover, 1, n));
            // The second noise shades the colour up to 18% darker. The final alpha also scales by
            // the colour's own alpha.
            tile.at(x, y) = withAlpha(lerp(colour, shade(colour, 0.82f), tone.at(x + 0.5f, y + 0.5f)), colour.a * a);
        }
    }
    return tile;
}

Canvas makeDreamTile(const RecipeSection& recipe) {
    const Params p = recipe.params();
    const int size = sizeOf(p);
    const Rgba colours[] = {p.color("color1"), p.color("color2"), p.color("color3"), p.color("color4")};
    const float feature = float(p.number("feature", 240)), warp = float(p.number("warp", 90));
    const float bands = float(p.number("bands", 3));
    const std::uint64_t seed = hashName(recipe.name);
    const PeriodicNoise base(seed, size, size, feature, feature, 4);
    const PeriodicNoise warpX(mixSeed(seed, 1), size, size, feature / 1.5f, feature / 1.5f, 3);
    const PeriodicNoise warpY(mixSeed(seed, 2), size, size, feature / 1.5f, feature / 1.5f, 3);
    Canvas tile(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Noise read through noise swirls like oil on water; a shift of whole tile sizes keeps it periodic.
            const float wx = x + 0.5f + warp * (warpX.at(x + 0.5f, y + 0.5f) - 0.5f);
            const float wy = y + 0.5f + warp * (warpY.at(x + 0.5f, y + 0.5f) - 0.5f);
            // Adding size before the fmod brings a shifted coordinate back into 0..size: with size
            // 480, wx = -20 reads at 460.
            const float v = base.at(std::fmod(wx + size, float(size)), std::fmod(wy + size, float(size)));
            // Bands of colour round the contours, each running into the next.
            const float t = std::fmod(v * bands * 4 + 8, 4.0f);
            const int k = int(t);
            // Each colour holds flat while the fraction is below 0.25 and blends into the next
            // between 0.25 and 0.75.
            const float f = smoothstep(0.25f, 0.75f, t - k);
            Rgba c = lerp(colours[k], colours[(k + 1) % 4], f);
            // A fine bright line where the colours meet.
            c = lerp(c, {1, 1, 1, 1}, 0.35f * std::exp(-std::pow((t - k - 0.5f) / 0.05f, 2.0f)));
            tile.at(x, y) = withAlpha(c, 1);
        }
    }
    // Scattered glints, wrapping round the edges like the rest.
    Rng rng(mixSeed(seed, 3));
    const int glints = p.integer("glints", 60);
    for (int k = 0; k < glints; ++k) {
        // A glint's centre lies anywhere in the tile, and its radius is drawn from the range 1.5
        // to 4.
        const float cx = float(rng.range(0, size)), cy = float(rng.range(0, size)), r = float(rng.range(1.5, 4));
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                // The offset from the glint's exact centre to the centre of the pixel being lit.
                const float fx = std::floor(cx) + dx + 0.5f - cx, fy = std::floor(cy) + dy + 0.5f - cy;
                const float star =
                    std::max(0.0f, 1 - std::hypot(fx, fy) / r) +
                    0.5f * std::max(0.0f, 1 - std::abs(fx) * std::abs(fy) / 1.2f - std::hypot(fx, fy) / (2.2f * r));
                if (star > 0) {
                    tile.blendWrapped(int(std::floor(cx)) + dx, int(std::floor(cy)) + dy, {1, 1, 1, 1}, clamp01(star));
                }
            }
        }
    }
    return tile;
}

Canvas makePetal(const RecipeSection& recipe) {
    const Params p = recipe.params();
    const int size = p.integer("size", 24);
    // The petal has its own size range, 8 to 64 with a default of 24, separate from the tiles'.
    if (size < 8 || size > 64) {
        throw BuildError(p.where("size").str() + ": a petal is 8 to 64 pixels");
    }
    const Rgba tip = p.color("tip"), base = p.color("base"), vein = p.color("vein");
    Canvas petal(size, size);
    // At size 24: mid 12, half-length 10.08, half-width 6.24.
    const float mid = size / 2.0f, length = size * 0.42f, width = size * 0.26f;
    // A rounded petal with a notch at its tip, lying along the diagonal so it spins visibly.
    const Frame f{mid, mid, kPi / 4};
    auto shape = [=](float x, float y) {
        const auto [u, v] = f.local(x, y);
        const float t = clamp01((u + length) / (2 * length));
        // sin(π t^0.8) peaks where t^0.8 = 0.5, at t ≈ 0.42, so the petal is widest a little
        // toward its base. The 0.3 keeps both ends from closing to a point.
        const float half = width * std::sin(kPi * std::pow(t, 0.8f)) + 0.3f;
        // Adds up to 2.2 to the distance at the tip point (length, 0), fading out 1.83 pixels
        // away, which cuts the notch.
        const float notch = std::max(0.0f, 2.2f - std::hypot(u - length, v) * 1.2f);
        return std::max(std::abs(v) - half, std::abs(u) - length) + notch;
    };
    fillShape(petal, shape, [=](float x, float y) {
        const auto [u, v] = f.local(x, y);
        const Rgba c = lerp(base, tip, clamp01((u + length) / (2 * length)));
        // A one-pixel line along the axis, over the base end up to 0.6 of the half-length, is
        // blended halfway toward the vein colour.
        return std::abs(v) < 0.5f && u < length * 0.6f ? lerp(c, vein, 0.5f) : c;
    });
    return petal;
}
