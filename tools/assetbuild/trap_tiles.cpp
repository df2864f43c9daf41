/*
 * Builds the trap sheet: ten 48-pixel tiles in one row, one per "kindN" entry of the recipe's
 * traps section. Each tile starts from the recipe's floor texture and gets a sunken plate drawn on
 * it. Unless the kind is "plain", it also gets an emblem laid over the plate. The kind's entry
 * names the emblem's drawer through a name-to-function table and carries the parameters that
 * drawer reads. Each drawer paints signed-distance shapes around the tile centre onto its own
 * clear canvas. The finished tile's alpha is then forced to 1 before it is copied into the sheet.
 */
#include "trap_tiles.h"

#include "build_error.h"
#include "shapes.h"
#include "texture.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// kKinds times kTile sets the sheet at 480 by 48; the build loop reads the entries kind0 to kind9.
constexpr int kTile = 48, kKinds = 10;
// kMid is 24, the tile centre in pixel coordinates, used by every drawer as its origin.
constexpr float kMid = kTile / 2.0f, kPi = 3.14159265f;

// The recessed plate in the middle of every tile: darker, lit on its far edges as a sunken square is.
void drawPlate(Canvas& tile, const Params& p) {
    // These colours come from the traps section itself, not from a kind's own parameters, so every
    // plate looks the same.
    const Rgba plate = p.color("plate"), rim = p.color("rim"), light = p.color("light");
    // With the default inset of 6 the plate spans 6 to 42 on both axes; round is its corner
    // radius.
    const float inset = float(p.number("inset", 6)), round = 5;
    const float lo = inset, hi = kTile - inset;
    auto square = [=](float x, float y) {
        // The box is shrunk by the radius and the radius taken off the distance again, which
        // rounds the corners; the result is negative inside the plate.
        return boxDistance(lo + round, lo + round, hi - round, hi - round, x, y) - round;
    };
    // The rim is filled first and 1.5 pixels wider, so the plate drawn over it leaves a 1.5-pixel
    // border.
    fillShape(
        tile, [&](float x, float y) { return square(x, y) - 1.5f; }, rim);
    fillShape(tile, square, [&](float x, float y) {
        // The top-left inner wall is in shade, the bottom-right one catches the light.
        const float edge = -square(x, y);
        // edge is the depth inside the plate, so wall is 1 on the plate's edge and fades to 0
        // three pixels in; only that band gets tinted.
        const float wall = 1 - smoothstep(0, 3, edge);
        // side runs along the diagonal: with inset 6 it is -1 at (6,6), 0 on the other diagonal
        // and 1 at (42,42).
        const float side = ((x - kMid) + (y - kMid)) / (hi - lo);
        // For example, on the right wall at side 0.5 the blend toward light is 1 × 0.5 × 1.6 =
        // 0.8. The two corners on the zero diagonal get no tint.
        return lerp(plate, side > 0 ? light : shade(plate, 0.6f), wall * std::abs(side) * 1.6f);
    });
}

// Scales the colour's own alpha by a clamped to 0..1, so a negative falloff leaves the pixel
// clear.
Rgba glowAt(Rgba c, float a) { return withAlpha(c, c.a * clamp01(a)); }

// Moves the colour toward white by amount and keeps its alpha.
Rgba lighten(Rgba c, float amount) { return lerp(c, {1, 1, 1, c.a}, amount); }

// Eight spikes at fixed offsets from the centre, each standing in its own dark hole.
void drawNeedles(Canvas& e, const Params& p) {
    const Rgba metal = p.color("metal"), hole = p.color("hole");
    const float spots[][2] = {{-8, -7}, {6, -9}, {-1, -1}, {10, 2}, {-10, 5}, {3, 8}, {-3, 13}, {12, 12}};
    for (const auto& s : spots) {
        // The +4 shifts the whole group down, so the upward-pointing spikes stay centred on the
        // plate.
        const float bx = kMid + s[0], by = kMid + s[1] + 4;
        // The hole goes down first so the spike's base covers its upper half.
        e.fillCircle(bx, by, 2.6f, hole);
        // A spike standing out of its hole: lit on the left, shaded on the right.
        fillShape(
            e,
            [&](float x, float y) {
                // A triangle 4.4 pixels wide at the base and 11 tall, tip upward.
                return polygonDistance({{bx - 2.2f, by}, {bx, by - 11}, {bx + 2.2f, by}}, x, y);
            },
            [&](float x, float) {
                return x < bx ? lerp(metal, {1, 1, 1, 1}, 0.35f) : shade(metal, 0.62f);
            });
    }
}

// A paper charm with an ink border, four brush strokes and a round seal, tilted and floating over
// its shadow.
void drawCharm(Canvas& e, const Params& p) {
    const Rgba paper = p.color("paper"), ink = p.color("ink"), seal = p.color("seal"), shadow = p.color("shadow");
    // It flies: its shadow lies on the plate below it.
    fillShape(
        e, [](float x, float y) { return std::hypot((x - kMid - 2) / 9, (y - 38) / 3) * 3 - 3; }, shadow);
    const Frame f{kMid, kMid - 3, -kPi / 2 + 0.35f};
    auto rect = [&](float hw, float hh) {
        // The rectangle's corners are given in the frame's local coordinates, hh along the first
        // axis and hw along the second, and mapped to the tile through f.at.
        return f.at(std::vector<Point>{{-hh, -hw}, {hh, -hw}, {hh, hw}, {-hh, hw}});
    };
    fillShape(
        e, [&](float x, float y) { return polygonDistance(rect(6.5f, 13), x, y); }, ink);
    // The paper rectangle (11.5 by 5 half-sizes) lies inside the ink one (13 by 6.5), leaving a
    // 1.5-pixel ink border.
    fillShape(
        e, [&](float x, float y) { return polygonDistance(rect(5, 11.5f), x, y); }, paper);
    // Brushed script down the middle and a red seal at the foot.
    for (float u : {8.0f, 4.5f, 1.0f, -2.5f}) {
        // Each stroke crosses the paper's width from v = -2.5 to 2.5 while u advances 1.2, which
        // slants it.
        const Point a = f.at(u, -2.5f), b = f.at(u + 1.2f, 2.5f);
        e.line(a.first, a.second, b.first, b.second, 1.2f, shade(ink, 0.35f));
    }
    // u = -8 lies at the opposite end from the strokes' start at u = 8.
    const Point stamp = f.at(-8, 0);
    e.fillCircle(stamp.first, stamp.second, 2.6f, seal);
}

void drawDrain(Canvas& e, const Params& p) {
    const Rgba colour = p.color("colour"), glow = p.color("glow");
    // The glow's alpha is 0.8 at the centre and falls by 1/18 per pixel. At the disc's edge, r =
    // 15, it is 0.8 - 0.83, below zero, which clamps to clear.
    fillShape(
        e, [](float x, float y) { return std::hypot(x - kMid, y - kMid) - 15; },
        [&](float x, float y) { return glowAt(glow, 0.8f - std::hypot(x - kMid, y - kMid) / 18); });
    // Two rings 1.6 pixels thick, at radii 14 and 10.5.
    for (float r : {14.0f, 10.5f}) {
        fillShape(
            e, [r](float x, float y) { return std::abs(std::hypot(x - kMid, y - kMid) - r) - 0.8f; }, colour);
    }
    // A six-pointed figure inside the ring and an arrow pointing down through it: strength drains away.
    for (int k = 0; k < 6; ++k) {
        // Joins point k to point k+2 of six points spaced 60° on radius 10.5, starting at the top.
        // The six chords form two overlapping triangles.
        const float a = k * kPi / 3, b = a + 2 * kPi / 3;
        e.line(kMid + 10.5f * std::sin(a), kMid - 10.5f * std::cos(a), kMid + 10.5f * std::sin(b),
               kMid - 10.5f * std::cos(b), 1.1f, colour);
    }
    const Rgba arrow = lighten(colour, 0.55f);
    // The shaft runs from y = 16 to 28, and the head from y = 26 to 33 covers its end.
    e.line(kMid, kMid - 8, kMid, kMid + 4, 3.4f, arrow);
    fillShape(
        e,
        [](float x, float y) {
            return polygonDistance({{kMid - 6, kMid + 2}, {kMid + 6, kMid + 2}, {kMid, kMid + 9}}, x, y);
        },
        arrow);
}

void drawWashtub(Canvas& e, const Params& p) {
    const Rgba metal = p.color("metal"), shadow = p.color("shadow");
    // The shadow is an ellipse of half-sizes 13 by 3.5 at y = 39, below the tub's foot.
    fillShape(
        e, [](float x, float y) { return std::hypot((x - kMid) / 13, (y - 39) / 3.5f) * 3.5f - 3.5f; }, shadow);
    // Seen falling from above: a wide rim over a tapering body, lit from the top left.
    const float top = 15, bottom = 31;
    auto body = [&](float x, float y) {
        // t goes 0 at the rim to 1 at the bottom, narrowing the half-width from 16 to 11.
        const float t = clamp01((y - top) / (bottom - top)), half = 16 - 5 * t;
        const float sides = std::abs(x - kMid) - half;
        const float foot = std::hypot((x - kMid) / 11, (y - bottom) / 3.2f) * 3.2f - 3.2f;
        // Below bottom an 11 by 3.2 ellipse rounds the foot. Above top the 99 keeps the body away,
        // so the rim ellipses drawn next close the top.
        return y > bottom ? foot : y < top ? 99.0f : sides;
    };
    fillShape(e, body, [&](float x, float) {
        const float u = (x - kMid) / 16;
        // Brightness falls from 1 toward 0.45 across the tub. A narrow highlight of up to 0.35 is
        // added around u = -0.45, about x = 16.8.
        const float lit = 1 - 0.55f * smoothstep(-0.6f, 1, u) + 0.35f * std::exp(-std::pow((u + 0.45f) / 0.15f, 2));
        return shade(metal, lit);
    });
    // The lighter 17 by 5 rim ellipse and the darker 14.5 by 3.6 opening drawn over it leave a
    // ring about 2.5 pixels wide at the sides.
    fillShape(
        e, [=](float x, float y) { return std::hypot((x - kMid) / 17, (y - top) / 5) * 5 - 5; }, lighten(metal, 0.25f));
    fillShape(
        e, [=](float x, float y) { return std::hypot((x - kMid) / 14.5f, (y - top - 0.4f) / 3.6f) * 3.6f - 3.6f; },
        shade(metal, 0.55f));
    e.line(kMid - 9, top + 7, kMid - 10, top + 13, 1.3f, lighten(metal, 0.7f));
}

void drawVines(Canvas& e, const Params& p) {
    const Rgba vine = p.color("vine"), leaf = p.color("leaf");
    // A noose of vine coiled on the plate, its loose ends trailing to the corners.
    for (int k = 0; k < 90; ++k) {
        // At 80 steps per turn, 90 steps make 1.125 turns, so the coil overlaps its start. The
        // radius shrinks 0.03 a step, from 11 to 8.3, and is squashed to 0.75 vertically.
        const float a0 = k * 2 * kPi / 80, a1 = (k + 1) * 2 * kPi / 80;
        const float r0 = 11 - k * 0.03f, r1 = 11 - (k + 1) * 0.03f;
        e.line(kMid + r0 * std::cos(a0), kMid + 2 + r0 * 0.75f * std::sin(a0), kMid + r1 * std::cos(a1),
               kMid + 2 + r1 * 0.75f * std::sin(a1), 2.4f, k % 14 < 7 ? vine : shade(vine, 0.8f));
    }
    // Starts at the coil's first point, (35, 26).
    e.line(kMid + 11, kMid + 2, kMid + 17, kMid - 12, 2.4f, vine);
    e.line(kMid - 9, kMid + 8, kMid - 17, kMid + 15, 2.4f, vine);
    // Each leaf is an x offset, a y offset and a turn angle.
    const float leaves[][3] = {{-9, -6, 0.5f}, {8, 9, 2.4f}, {14, -6, -0.9f}, {-14, 12, 2.0f}, {0, -7, -0.2f}};
    for (const auto& l : leaves) {
        const Frame f{kMid + l[0], kMid + l[1], l[2]};
        fillShape(
            e,
            [&](float x, float y) {
                return polygonDistance(f.at(std::vector<Point>{{-4, 0}, {0, -2.4f}, {4, 0}, {0, 2.4f}}), x, y);
            },
            [&](float x, float y) { return f.local(x, y).second < 0 ? lighten(leaf, 0.25f) : leaf; });
    }
}

void drawLight(Canvas& e, const Params& p) {
    const Rgba colour = p.color("colour"), core = p.color("core");
    const int rays = p.integer("rays", 8);
    fillShape(
        e, [](float x, float y) { return std::hypot(x - kMid, y - kMid) - 19; },
        [&](float x, float y) {
            const float r = std::hypot(x - kMid, y - kMid), a = std::atan2(y - kMid, x - kMid);
            // |cos(a × rays / 2)| peaks every 2π/rays radians, so 8 rays peak every 45°. The
            // twelfth power narrows the peaks.
            const float ray = std::pow(std::abs(std::cos(a * rays / 2)), 12.0f);
            // At the centre a ray's alpha is 1.3, clamped to 1, and the gap between rays gets 0.45
            // × 1.3 = 0.585. Both fade to 0 at radius 19.
            return glowAt(colour, (1 - r / 19) * (0.45f + 0.55f * ray) * 1.3f);
        });
    fillBall(e, kMid, kMid, 7, core, colour);
}

void drawLilies(Canvas& e, const Params& p) {
    const Rgba leaf = p.color("leaf"), flower = p.color("flower"), stem = p.color("stem");
    for (float side : {-1.0f, 1.0f}) {
        // side -1 and +1 give two leaves at x = 14 and 24, turned 0.4 either way.
        const Frame f{kMid - 5 + side * 5, kMid + 5, -kPi / 2 + side * 0.4f};
        fillShape(
            e,
            [&](float x, float y) {
                return polygonDistance(f.at(std::vector<Point>{{-12, 0}, {0, -5}, {14, 0}, {0, 4.5f}}), x, y);
            },
            [&](float x, float y) { return std::abs(f.local(x, y).second) < 0.6f ? lighten(leaf, 0.3f) : leaf; });
    }
    // An arching stem with white bells hanging from its outer half.
    const Point p0{kMid - 7, kMid + 16}, p1{kMid - 2, kMid - 22}, p2{kMid + 14, kMid - 2};
    auto along = [&](float t) {
        // A quadratic Bézier curve: t = 0 gives p0 (17, 40), t = 1 gives p2 (38, 22), and p1 pulls
        // the arch upward.
        const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        return Point{a * p0.first + b * p1.first + c * p2.first, a * p0.second + b * p1.second + c * p2.second};
    };
    for (int k = 0; k < 16; ++k) {
        const Point a = along(k / 16.0f), b = along((k + 1) / 16.0f);
        e.line(a.first, a.second, b.first, b.second, 1.3f, stem);
    }
    for (int k = 0; k < 5; ++k) {
        // Bells sit at t = 0.42, 0.56, 0.70, 0.84 and 0.98, their radius shrinking from 2.6 to 1.8
        // toward the stem's tip.
        const Point at = along(0.42f + 0.14f * k);
        const float bx = at.first, by = at.second + 3.2f, r = 2.6f - 0.2f * k;
        // A short stalk runs from the stem down to the bell's top at by - r.
        e.line(at.first, at.second, bx, by - r, 0.8f, stem);
        fillBall(e, bx, by, r, {1, 1, 1, 1}, shade(flower, 0.8f));
        // The bell's scalloped mouth.
        for (float dx : {-0.9f, 0.0f, 0.9f}) {
            e.fillCircle(bx + dx * r, by + r * 0.8f, r * 0.32f, flower);
        }
    }
}

using Drawer = void (*)(Canvas&, const Params&);

const std::map<std::string, Drawer>& drawers() {
    // Built once on first use. "plain" maps to nullptr, which makeTrapTiles takes to mean plate
    // only.
    static const std::map<std::string, Drawer> table = {
        {"needles", drawNeedles}, {"charm", drawCharm}, {"drain", drawDrain},   {"washtub", drawWashtub},
        {"vines", drawVines},     {"light", drawLight}, {"lilies", drawLilies}, {"plain", nullptr},
    };
    return table;
}

} // namespace

Canvas makeTrapTiles(const RecipeFile& recipes) {
    const RecipeSection& section = recipes.section("traps");
    const Params p = section.params();
    // The floor is built once and each tile starts from it.
    const Canvas floor = makeTexture(recipes, p.text("floor"), kTile, kTile);
    const Rgba outline = p.color("outline");
    Canvas sheet(kKinds * kTile, kTile);
    for (int kind = 0; kind < kKinds; ++kind) {
        const std::string key = "kind" + std::to_string(kind);
        // Splits the kind's entry into a drawer name and the parameters passed to that drawer.
        const auto [shape, shapeParams] = parseCall(p.text(key), p.where(key));
        const auto it = drawers().find(shape);
        if (it == drawers().end()) {
            // An unknown name stops the build, with the recipe position of the kind's entry in the
            // message.
            throw BuildError(p.where(key).str() + ": unknown trap picture '" + shape + "'");
        }
        Canvas tile = floor;
        drawPlate(tile, p);
        if (it->second != nullptr) {
            // The emblem gets its own clear canvas so outlineSprite traces only the emblem's
            // shapes, not the plate or the floor.
            Canvas emblem(kTile, kTile);
            it->second(emblem, shapeParams);
            // Outlining is on unless the kind's parameters set outline to 0.
            if (shapeParams.integer("outline", 1) != 0) {
                outlineSprite(emblem, outline);
            }
            tile.draw(emblem, 0, 0);
        }
        // Drawn without transparency: whatever the shapes left, the tile must be solid.
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                tile.at(x, y).a = 1;
            }
        }
        // Kind k lands at x = 48k.
        sheet.copy(tile, 0, 0, kTile, kTile, kind * kTile, 0);
    }
    return sheet;
}
