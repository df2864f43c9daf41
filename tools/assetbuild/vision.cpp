#include "vision.h"

#include "build_error.h"

#include <cmath>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kTile = 48;
constexpr int kCentre = 240; // the player's tile is centred here

} // namespace

Canvas makeVision(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"tiles", "soft", "color", "shadow"});
    const int tiles = p.integer("tiles", 3);
    const float soft = float(p.number("soft", 32));
    const Rgba color = p.color("color", {0, 0, 0, 1});
    const float shadow = float(p.number("shadow", 150)) / 255.0f;
    // The clear square: x and y from lo to hi, both included.
    const int lo = kCentre - tiles * kTile / 2, hi = kCentre + tiles * kTile / 2;
    // The soft edge must stay clear of the shadow tile, which the game cuts out of this picture.
    if (lo - soft < kTile + 8) {
        throw BuildError(p.where("soft").str() + ": the soft edge reaches the shadow tile in the top-left corner");
    }
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float dx = float(std::max({lo - x, x - hi, 0})), dy = float(std::max({lo - y, y - hi, 0}));
            const float d = std::hypot(dx, dy);
            c.at(x, y) = withAlpha(color, smoothstep(0, soft, d));
        }
    }
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            c.at(x, y) = withAlpha(color, shadow);
        }
    }
    return c;
}
