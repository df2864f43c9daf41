/*
 * Paints one slide from a recipe section, one layer per recipe line, each later layer drawn over
 * the earlier ones. Line order is drawing order. Each line's key picks a painter (sky, stars,
 * aurora, sun, hill, ground, room, house, flash, scatter) or a cast figure, after its parameter
 * names are checked. A single generator seeded from the scene name is shared by stars and scatter,
 * in line order. Hills instead get a seed from the layer's position. After all layers, photoFinish
 * frames the picture using the common section's border settings. Bad keys, kinds or units throw
 * BuildError with the line's location.
 */
#include "ending_slides.h"

#include "build_error.h"
#include "noise.h"
#include "rng.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kW = kSlideWidth, kH = kSlideHeight;

// Smooth noise along one line, 0..1, for ridges.
float ridge(const PeriodicNoise& n, float x) { return n.at(x, 0.5f); }

// Overwrites every pixel opaquely, so anything drawn before a sky line is lost. Each row takes its
// colour at the pixel centre: row 0 uses t = 0.5/kH.
void sky(Canvas& c, const Params& p) {
    const Rgba top = p.color("top"), bottom = p.color("bottom");
    for (int y = 0; y < kH; ++y) {
        const Rgba row = withAlpha(lerp(top, bottom, (y + 0.5f) / kH), 1);
        for (int x = 0; x < kW; ++x) c.at(x, y) = row;
    }
}

// Draws from the scene's shared generator, so adding or removing a stars line changes where later
// scatter items fall. `below` limits the stars to the upper part of the slide, and each star's
// alpha is scaled by a random factor of 0.4 to 1.
void stars(Canvas& c, const Params& p, Rng& rng) {
    const int count = p.integer("count", 80);
    const float below = float(p.number("below", kH));
    const Rgba colour = p.color("colour", {1, 1, 1, 1});
    for (int k = 0; k < count; ++k) {
        const float x = float(rng.range(0, kW)), y = float(rng.range(0, below)), r = float(rng.range(0.4, 1.3));
        c.fillCircle(x, y, r, withAlpha(colour, colour.a * float(rng.range(0.4, 1))));
    }
}

// Curtains of light hanging in the sky, bright at the hem and fading upward.
void aurora(Canvas& c, const Params& p) {
    const Rgba hem = p.color("hem"), crown = p.color("crown");
    const float base = float(p.number("y")), height = float(p.number("height", 80));
    for (int x = 0; x < kW; ++x) {
        // The hem wanders around `base` by two sines, up to 27 pixels. At x = 0 it sits about 8.7
        // pixels below base.
        const float wave = base + 18 * std::sin(x / 47.0f) + 9 * std::sin(x / 17.0f + 1.3f);
        // Varies from 0.1 to 1 across columns, giving the curtain its vertical folds.
        const float folds = 0.55f + 0.45f * std::sin(x / 5.3f + std::sin(x / 23.0f) * 3);
        // Rows from `height` above the hem to 6 below it, clipped to the canvas.
        for (int y = std::max(0, int(wave - height)); y < std::min(kH, int(wave + 6)); ++y) {
            const float t = clamp01((wave - y) / height);
            // Above the hem, alpha falls with (1 - t)², so halfway up it is 0.25 of the hem's.
            // Below the hem it fades out linearly over 6 pixels.
            const float a = folds * (y > wave ? clamp01((wave + 6 - y) / 6) : 1) * (1 - t) * (1 - t);
            c.blend(x, y, lerp(hem, crown, t), a * hem.a);
        }
    }
}

// A sun or moon with a wide glow.
void sun(Canvas& c, const Params& p) {
    const float sx = float(p.number("x")), sy = float(p.number("y")), r = float(p.number("r", 18));
    const Rgba colour = p.color("colour"), glow = p.color("glow", withAlpha(colour, 0.35f));
    // Every pixel gets glow weight exp(-d / 2.2r). With r = 18 the weight is 1/e at about 40
    // pixels and never reaches zero, so the whole slide is tinted.
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float d = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
            c.blend(x, y, glow, std::exp(-d / (r * 2.2f)));
        }
    }
    c.fillCircle(sx, sy, r, colour);
}

// A band of hills: a ridge line from noise, lit along its crest, optionally with trees standing on it.
void hill(Canvas& c, const Params& p, std::uint64_t seed) {
    // The crest defaults to the body colour moved a quarter of the way toward white.
    const Rgba colour = p.color("colour"), crest = p.color("crest", lerp(colour, {1, 1, 1, 1}, 0.25f));
    const float base = float(p.number("y")), rough = float(p.number("rough", 20)), scale = float(p.number("scale", 80));
    // Seeded with the layer's seed, so each hill line gets its own ridge but the same one on every
    // build.
    const PeriodicNoise n(seed, kW * 4, 4, scale, 4, 3);
    std::vector<float> top(kW);
    for (int x = 0; x < kW; ++x) {
        top[x] = base - rough * ridge(n, float(x));
        // Starts one row above the ridge. The row holding the edge gets partial cover: with top
        // 100.3, row 100 gets 0.7 and row 99 gets none.
        for (int y = std::max(0, int(top[x]) - 1); y < kH; ++y) {
            const float cover = clamp01(y + 1 - top[x]);
            // The crest colour shades into the body colour over the first 40 pixels below the
            // ridge.
            const float depth = (y - top[x]) / 40.0f;
            c.blend(x, y, lerp(crest, colour, clamp01(depth)), cover);
        }
    }
    const int trees = p.integer("trees", 0);
    if (trees > 0) {
        const Rgba tree = p.color("tree", shade(colour, 0.7f));
        const float size = float(p.number("treesize", 14));
        const std::string kind = p.text("treekind", "pine");
        // A generator of its own, derived from the hill's seed, so planting trees leaves the
        // scene's shared generator untouched.
        Rng rng(seed ^ 0x7455ull);
        for (int k = 0; k < trees; ++k) {
            const float x = float(rng.range(0, kW)), h = size * float(rng.range(0.7, 1.3));
            // The clamp keeps the index inside `top`. Each trunk foot stands 3 pixels below the
            // ridge line.
            const float y = top[std::clamp(int(x), 0, kW - 1)] + 3;
            // Any kind other than "pine" draws a round tree; it is never rejected.
            if (kind == "pine") {
                for (int tier = 0; tier < 3; ++tier) {
                    // Each tier is higher and narrower than the last. Tier 0 sits 0.25h up with
                    // half-width 0.42h; tier 2 sits 0.85h up with half-width 0.22h.
                    const float ty = y - h * (0.25f + 0.3f * tier), w = h * (0.42f - 0.1f * tier);
                    c.fillPolygon({{x - w, ty + h * 0.25f}, {x + w, ty + h * 0.25f}, {x, ty - h * 0.35f}}, tree);
                }
            } else {
                c.line(x, y, x, y - h * 0.5f, h * 0.12f, shade(tree, 0.6f));
                c.fillCircle(x, y - h * 0.7f, h * 0.38f, tree);
                c.fillCircle(x - h * 0.12f, y - h * 0.8f, h * 0.2f, lerp(tree, crest, 0.3f));
            }
        }
    }
}

// Flat ground from `y` down, a shade darker toward the viewer.
void ground(Canvas& c, const Params& p) {
    const Rgba near = p.color("near"), far = p.color("far");
    const int y0 = p.integer("y", 220);
    // Opaque rows from y0 down, blending `far` at y0 to `near` at the bottom. The max(1, …) keeps
    // the divisor positive.
    for (int y = std::max(0, y0); y < kH; ++y) {
        const Rgba row = withAlpha(lerp(far, near, float(y - y0) / std::max(1, kH - y0)), 1);
        for (int x = 0; x < kW; ++x) c.at(x, y) = row;
    }
}

// A room: a wooden wall of boards, a window onto the sky, a plank floor.
void room(Canvas& c, const Params& p) {
    const Rgba wall = p.color("wall"), floorColour = p.color("floor"), sky = p.color("window"),
               frame = p.color("frame");
    const int floorY = p.integer("y", 210);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (y < floorY) {
                // Every 34th column is a dark seam at 0.8, and the rest have a faint sine grain.
                // The wall brightens from 0.85 at the top to 1 at the floor.
                const float board = (x % 34 == 0) ? 0.8f : 0.97f + 0.03f * std::sin(x * 0.9f + y * 0.05f);
                c.at(x, y) = withAlpha(shade(wall, board * (0.85f + 0.15f * y / floorY)), 1);
            } else {
                // Every 18th row below the floor line is a plank seam.
                const float plank = ((y - floorY) % 18 == 0) ? 0.75f : 1.0f;
                c.at(x, y) = withAlpha(shade(floorColour, plank * (0.85f + 0.2f * (y - floorY) / (kH - floorY))), 1);
            }
        }
    }
    // A 6-pixel skirting strip sits just above the floor line.
    c.fillRect(0, floorY - 6, kW, 6, shade(frame, 0.9f));
    // Only the window's position is configurable; its size is fixed at 110 by 100.
    const int wx = p.integer("windowx", 250), wy = p.integer("windowy", 40), ww = 110, wh = 100;
    // The frame is painted 6 pixels larger on every side; the glass and the cross bars then go
    // over it.
    c.fillRect(wx - 6, wy - 6, ww + 12, wh + 12, frame);
    for (int y = 0; y < wh; ++y) {
        // The glass runs from the window colour at the top to halfway toward white at the bottom.
        c.fillRect(wx, wy + y, ww, 1, lerp(sky, lerp(sky, {1, 1, 1, 1}, 0.5f), float(y) / wh));
    }
    c.fillRect(wx + ww / 2 - 3, wy, 6, wh, frame);
    c.fillRect(wx, wy + wh / 2 - 3, ww, 6, frame);
}

// A house of the village: walls, a pitched roof, a door and a window.
void house(Canvas& c, const Params& p, Rgba outline) {
    // (x, y) is the bottom-left corner, and the walls rise from y.
    const float x = float(p.number("x")), y = float(p.number("y")), w = float(p.number("w", 90)),
                h = float(p.number("h", 50));
    const Rgba wall = p.color("wall"), roof = p.color("roof");
    // A rectangle one pixel larger on each side, left showing round the walls as their outline.
    c.fillRect(int(x - 1), int(y - h - 1), int(w + 2), int(h + 2), outline);
    c.fillRect(int(x), int(y - h), int(w), int(h), wall);
    c.fillRect(int(x), int(y - h), int(w * 0.18f), int(h), shade(wall, 0.85f));
    // The roof overhangs 8 pixels on each side, with its apex 0.75h above the wall top. Its base
    // dips 2 pixels into the wall so no gap shows.
    const std::vector<Point> roofShape = {{x - 8, y - h + 2}, {x + w / 2, y - h - h * 0.75f}, {x + w + 8, y - h + 2}};
    // The outline is the roof grown by 1.5 pixels, drawn first so the roof fill covers all but its
    // rim.
    fillShape(
        c, [&](float px, float py) { return polygonDistance(roofShape, px, py) - 1.5f; }, outline);
    fillShape(
        c, [&](float px, float py) { return polygonDistance(roofShape, px, py); },
        [&](float px, float) {
            return px < x + w / 2 ? lerp(roof, {1, 1, 1, 1}, 0.15f) : shade(roof, 0.8f);
        });
    // A door at 58% of the width and 60% of the height, then a warmly lit window.
    c.fillRect(int(x + w * 0.58f), int(y - h * 0.6f), int(w * 0.18f), int(h * 0.6f), shade(roof, 0.55f));
    c.fillRect(int(x + w * 0.18f), int(y - h * 0.72f), int(w * 0.2f), int(h * 0.28f), {0.98f, 0.9f, 0.6f, 1});
}

// A burst of light: a camera's flash or a spell.
void flash(Canvas& c, const Params& p) {
    const float fx = float(p.number("x")), fy = float(p.number("y")), r = float(p.number("r", 40));
    const Rgba colour = p.color("colour", {1, 1, 0.9f, 1});
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float dx = x + 0.5f - fx, dy = y + 0.5f - fy, d = std::hypot(dx, dy);
            // |cos 4θ| peaks eight times round the centre, and the power of 8 sharpens the peaks.
            // The factor is 1 on a ray and 0.6 between rays.
            const float rays = 0.6f + 0.4f * std::pow(std::abs(std::cos(std::atan2(dy, dx) * 4)), 8.0f);
            // With r = 40, alpha on a ray is 1/e at a distance of 20. Between rays it drops
            // faster, reaching 1/e at 12.
            c.blend(x, y, colour, clamp01(std::exp(-d / (r * 0.5f * rays))) * colour.a);
        }
    }
}

// Little things in the air: white feathers, maple leaves, snowflakes, petals.
void scatter(Canvas& c, const Params& p, Rng& rng, Rgba outline) {
    const std::string kind = p.text("kind");
    const int count = p.integer("count", 20);
    const Rgba colour = p.color("colour");
    const float size = float(p.number("size", 6));
    // Each item takes x, y, size and angle from the shared generator, in that order. Snow and leaf
    // items take one more value each, so the sequence depends on the kind.
    for (int k = 0; k < count; ++k) {
        const float x = float(rng.range(0, kW)), y = float(rng.range(0, kH)), s = size * float(rng.range(0.6, 1.3));
        const float a = float(rng.range(0, kPi));
        if (kind == "snow") {
            c.fillCircle(x, y, s * 0.3f, withAlpha(colour, colour.a * float(rng.range(0.6, 1))));
        } else if (kind == "feather") {
            const Frame f{x, y, a};
            // A four-point vane in the item's own frame, pointing along +x, rotated and placed by
            // `f`.
            const std::vector<Point> vane = f.at({{-s, 0}, {-s * 0.3f, -s * 0.38f}, {s, 0}, {-s * 0.3f, s * 0.3f}});
            fillShape(
                c, [&](float px, float py) { return polygonDistance(vane, px, py) - 0.8f; }, withAlpha(outline, 0.6f));
            fillShape(
                c, [&](float px, float py) { return polygonDistance(vane, px, py); }, colour);
            // The quill runs along the vane's axis from -1.2s to 0.8s, sticking out past the tail.
            const auto [x0, y0] = f.at(-s * 1.2f, 0);
            const auto [x1, y1] = f.at(s * 0.8f, 0);
            c.line(x0, y0, x1, y1, 0.6f, shade(colour, 0.75f));
        } else if (kind == "leaf") {
            const Frame f{x, y, a};
            std::vector<Point> leaf;
            for (int i = 0; i < 10; ++i) {
                // Ten points every 36 degrees, alternating radius s and 0.45s, giving a
                // five-pointed leaf.
                const float t = i * kPi / 5, r = s * (i % 2 == 0 ? 1.0f : 0.45f);
                leaf.push_back(f.at(r * std::cos(t), r * std::sin(t)));
            }
            fillShape(
                c, [&](float px, float py) { return polygonDistance(leaf, px, py) - 0.8f; }, withAlpha(outline, 0.5f));
            fillShape(
                c, [&](float px, float py) { return polygonDistance(leaf, px, py); },
                lerp(colour, {1, 0.8f, 0.2f, 1}, float(rng.range(0, 0.4))));
        } else if (kind == "petal") {
            const Frame f{x, y, a};
            fillShape(
                c,
                [&](float px, float py) {
                    const auto [u, v] = f.local(px, py);
                    // An ellipse with semi-axes s along u and 0.55s along v, scaled so the value
                    // is negative inside.
                    return std::hypot(u / s, v / (s * 0.55f)) * s * 0.55f - s * 0.55f;
                },
                colour);
        } else {
            // Only reached when count is positive, so an unknown kind with count 0 passes.
            throw BuildError(p.where("kind").str() + ": scatter kind is snow, feather, leaf or petal");
        }
    }
}

// Someone of the cast standing with her feet at (x, y), a soft shadow under her.
void stand(Canvas& c, const Cast::Drawn& d, float x, float y, bool shadow) {
    if (shadow) {
        // The shadow ellipse is 0.64 of the picture's width across and 0.3 as tall as it is wide,
        // drawn before the figure so it lies underneath.
        const float rx = d.picture.width() * 0.32f, ry = rx * 0.3f;
        fillShape(c, [&](float px, float py) { return (std::hypot((px - x) / rx, (py - y) / ry) - 1) * ry; },
                  {0, 0, 0, 0.25f});
    }
    // Places the figure so its foot point lands on (x, y), rounded to the nearest pixel.
    c.draw(d.picture, static_cast<int>(std::lround(x - d.footX)), static_cast<int>(std::lround(y - d.footY)));
}

// The print: a white border with a faint shadow inside, and the picture's corners a little darker.
void photoFinish(Canvas& c, const Params& p) {
    const Rgba border = p.color("border");
    const int width = p.integer("borderwidth", 10);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Distance to the nearest side. Pixels within `width` of a side become border, darkest
            // (0.96) at the very edge.
            const int edge = std::min(std::min(x, kW - 1 - x), std::min(y, kH - 1 - y));
            if (edge < width) {
                c.at(x, y) = withAlpha(shade(border, 0.96f + 0.04f * float(edge) / width), 1);
                continue;
            }
            // Offsets are normalised to -1..1. Darkening begins at radius 0.6 and would be full by
            // 1.5, so the corners (about 1.41) get nearly all of it.
            const float dx = (x + 0.5f - kW / 2.0f) / (kW / 2.0f), dy = (y + 0.5f - kH / 2.0f) / (kH / 2.0f);
            Rgba px = shade(c.at(x, y), 1 - 0.22f * smoothstep(0.6f, 1.5f, std::hypot(dx, dy)));
            // A shadow just inside the border: 25% darker next to it, fading to nothing 3 pixels
            // in.
            px = shade(px, 1 - 0.25f * clamp01(1 - (edge - width) / 3.0f));
            c.at(x, y) = withAlpha(px, 1);
        }
    }
}

} // namespace

Canvas makeSlide(const RecipeSection& scene, const RecipeSection& common, Cast& cast) {
    const Params shared = common.params();
    // The common section may hold only these three keys; anything else fails before drawing
    // begins.
    shared.allowOnly({"border", "borderwidth", "outline"});
    const Rgba outline = shared.color("outline");
    // Pixels that no layer covers stay opaque black.
    Canvas c(kW, kH, {0, 0, 0, 1});
    // One generator per slide, seeded from the scene's name, so a slide redraws identically and no
    // other slide's lines affect it.
    Rng rng(hashName(scene.name));
    int layer = 0;
    for (const RecipeLine& line : scene.lines) {
        // People and monsters are named first; every other layer is only `key=value` words.
        const bool named = line.key == "person" || line.key == "monster";
        // Other lines get a dash in the name's place so the same parser reads their words. The
        // kind it returns is used only for person and monster.
        auto [kind, p] = parseCall(named ? line.value : "- " + line.value, line.where);
        // The counter advances on every line, so inserting a line before a hill changes that
        // hill's seed and shape.
        const std::uint64_t seed = mixSeed(hashName(scene.name), std::uint64_t(++layer));
        if (line.key == "sky") {
            p.allowOnly({"top", "bottom"});
            sky(c, p);
        } else if (line.key == "stars") {
            p.allowOnly({"count", "below", "colour"});
            stars(c, p, rng);
        } else if (line.key == "aurora") {
            p.allowOnly({"hem", "crown", "y", "height"});
            aurora(c, p);
        } else if (line.key == "sun") {
            p.allowOnly({"x", "y", "r", "colour", "glow"});
            sun(c, p);
        } else if (line.key == "hill") {
            p.allowOnly({"colour", "crest", "y", "rough", "scale", "trees", "tree", "treesize", "treekind"});
            hill(c, p, seed);
        } else if (line.key == "ground") {
            p.allowOnly({"near", "far", "y"});
            ground(c, p);
        } else if (line.key == "room") {
            p.allowOnly({"wall", "floor", "window", "frame", "y", "windowx", "windowy"});
            room(c, p);
        } else if (line.key == "house") {
            p.allowOnly({"x", "y", "w", "h", "wall", "roof"});
            house(c, p, outline);
        } else if (line.key == "flash") {
            p.allowOnly({"x", "y", "r", "colour"});
            flash(c, p);
        } else if (line.key == "scatter") {
            p.allowOnly({"kind", "count", "colour", "size"});
            scatter(c, p, rng, outline);
        } else if (line.key == "person" || line.key == "monster") {
            p.allowOnly({"x", "y", "unit", "facing", "step", "shadow"});
            const float unit = float(p.number("unit", 3));
            // The unit is checked here, before the cast is asked to draw the figure.
            if (unit < 1 || unit > 6) {
                throw BuildError(line.where.str() + ": unit 1..6 pixels per unit of the body");
            }
            const int facing = p.integer("facing", 2), step = p.integer("step", 1);
            const Cast::Drawn d = line.key == "person" ? cast.person(kind, unit, facing, step, line.where)
                                                       : cast.monster(kind, unit, facing, step, line.where);
            // A shadow is drawn unless `shadow` is given as 0.
            stand(c, d, float(p.number("x")), float(p.number("y")), p.integer("shadow", 1) != 0);
        } else {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
    }
    // The finish comes last so the border covers anything drawn across the slide's edge.
    photoFinish(c, shared);
    return c;
}
