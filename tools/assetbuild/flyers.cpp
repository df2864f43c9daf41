/*
 * Builds the title's flyer pictures, each a kFlyerSize square. makeFlyers walks the section's
 * "flyer" lines and seeds one Rng per line from the section name and the line's text. It then
 * calls a drawing helper once per copy, and the copies of a line share that Rng, so each copy
 * draws fresh random values. Feathers, leaves and petals are shapes laid through a Frame turned by
 * a random angle, filled by fillShape from a distance function and a colour function, then
 * outlined. Icons are enlarged from the item icon sheet, and monsters are drawn by the Cast and
 * shrunk until they fit.
 */
#include "flyers.h"

#include "build_error.h"
#include "rng.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace {

constexpr float kPi = 3.14159265f;
// The picture's centre; with kFlyerSize 64 it is 32.
constexpr float kMid = kFlyerSize / 2.0f;

// Splits the key's text on commas and parses each word as a colour, in order, with errors reported
// at the key's place.
std::vector<Rgba> colourList(const Params& p, const char* key) {
    std::vector<Rgba> out;
    std::stringstream in(p.text(key));
    for (std::string word; std::getline(in, word, ',');) {
        out.push_back(parseColor(word, p.where(key)));
    }
    return out;
}

// A white feather: a curved shaft, two vanes of unequal width with fine barbs, a split or two in
// the vane, a downy base. Lit from the top left, so the vane facing away is a shade bluer.
Canvas feather(Rng& rng, Rgba light, Rgba shadow, Rgba shaft, Rgba outline) {
    Canvas c(kFlyerSize, kFlyerSize);
    // A random angle over a full turn, so each copy lies differently.
    const float angle = float(rng.range(-kPi, kPi));
    // length is half the feather's span, so the feather runs 44 to 54 pixels; width is the widest
    // half-vane.
    const float length = float(rng.range(22, 27)), width = float(rng.range(9, 12)), bend = float(rng.range(-4, 4));
    // The vane with v >= 0 is narrowed by this factor, giving the two vanes unequal widths.
    const float lean = float(rng.range(0.7, 1.0));
    const Frame f{kMid, kMid, angle};
    const float split1 = float(rng.range(-0.2, 0.6)), split2 = float(rng.range(-0.5, 0.3));
    // Maps a picture pixel to feather coordinates: t runs from -1 at the base to 1 at the tip, and
    // v is measured across from a shaft bent into a parabola that is offset by bend at both ends.
    const auto local = [&](float x, float y) {
        auto [u, v] = f.local(x, y);
        const float t = u / length; // -1 base .. 1 tip
        return std::pair<float, float>{t, v - bend * t * t};
    };
    const auto halfWidth = [&](float t, bool left) {
        // s maps t from -0.75..1 onto 0..1, so the vane starts at t = -0.75. For example, t =
        // 0.125 gives s = 0.5, where the sine is 1 and the half-width is 0.925 * width.
        const float s = clamp01((t + 0.75f) / 1.75f);
        return (left ? width : width * lean) * std::pow(std::sin(kPi * s), 0.65f) * (1 - 0.15f * s);
    };
    fillShape(
        c,
        [&](float x, float y) {
            const auto [t, v] = local(x, y);
            const float half = halfWidth(t, v < 0);
            // Splits: thin wedges cut into the vane at a slant.
            const float cut1 = std::abs((t - split1) * length - v * 0.8f) - 0.6f;
            const float cut2 = std::abs((t - split2) * length + v * 0.8f) - 0.6f;
            // Negative inside: the larger of the overshoot across the vane and the overshoot past
            // either end.
            const float vane = std::max(std::abs(v) - half, std::abs(t) * length - length);
            // Cuts only count beyond 2 pixels from the shaft, so the vane stays joined to it.
            // Inside a cut the distance is raised to at least 0.6, which puts the pixel outside
            // the shape.
            const bool inCut = (v < -2 && cut1 < 0) || (v > 2 && cut2 < 0);
            return inCut ? std::max(vane, 0.6f) : vane;
        },
        [&](float x, float y) {
            const auto [t, v] = local(x, y);
            // The v < 0 vane is full light; the other is mixed 55% of the way toward shadow.
            Rgba col = v < 0 ? light : lerp(light, shadow, 0.55f);
            // Barbs: fine lines slanting toward the tip.
            const float barb = std::sin((t * length - std::abs(v) * 0.9f) * 2.2f);
            // Barbs shade the colour between 0.88 and 1.0.
            col = shade(col, 0.94f + 0.06f * barb);
            // Down near the base, softer and see-through.
            return withAlpha(col, t < -0.55f ? 0.75f : 1.0f);
        });
    // The outline goes on before the shaft, so the shaft is drawn over it rather than outlined.
    outlineSprite(c, outline);
    // The shaft over everything.
    for (float t = -1.05f; t < 0.95f; t += 0.02f) {
        // Uses the same bend * t * t curve as local, so the shaft follows the vane's centre line.
        const auto [x, y] = f.at(t * length, bend * t * t);
        c.fillCircle(x, y, 0.9f - 0.45f * clamp01((t + 1) / 2), shaft);
    }
    return c;
}

// A maple leaf of five pointed lobes with a stem, veins running to every point.
Canvas maple(Rng& rng, Rgba colour, Rgba outline) {
    Canvas c(kFlyerSize, kFlyerSize);
    const float angle = float(rng.range(-kPi, kPi)), size = float(rng.range(24, 28));
    const Frame f{kMid, kMid + 2, angle};
    // Lobe directions offset from straight up, mirrored in pairs. The top lobe reaches the full
    // size, the upper side lobes 0.92 and the lower ones 0.62.
    const float spread[5] = {0, 0.95f, -0.95f, 1.85f, -1.85f};
    const float reach[5] = {1, 0.92f, 0.92f, 0.62f, 0.62f};
    std::vector<std::vector<Point>> lobes;
    for (int k = 0; k < 5; ++k) {
        const float a = spread[k] - kPi / 2, r = size * reach[k];
        const float wa = a + kPi / 2;
        // Places a point `along` the lobe's axis and `across` it, in leaf coordinates centred on
        // the heart.
        const auto at = [&](float along, float across) {
            return Point{along * std::cos(a) + across * std::cos(wa), along * std::sin(a) + across * std::sin(wa)};
        };
        // Each lobe widens from the heart, has a tooth a side and ends in a sharp point.
        const std::vector<Point> lobe = {
            at(0, -r * 0.16f), at(r * 0.45f, -r * 0.3f), at(r * 0.55f, -r * 0.22f), at(r * 0.72f, -r * 0.26f),
            at(r, 0),          at(r * 0.72f, r * 0.26f), at(r * 0.55f, r * 0.22f),  at(r * 0.45f, r * 0.3f),
            at(0, r * 0.16f)};
        // Each lobe is kept as its own polygon in picture coordinates. The leaf is their union.
        lobes.push_back(f.at(lobe));
    }
    const Rgba light = lerp(colour, {1, 0.95f, 0.7f, 1}, 0.3f), dark = shade(colour, 0.7f);
    fillShape(
        c,
        [&](float x, float y) {
            // The leaf's distance is the least of the lobe distances, which unites them.
            float d = 1e9f;
            for (const auto& lobe : lobes) d = std::min(d, polygonDistance(lobe, x, y));
            return d;
        },
        [&](float x, float y) { return lerp(light, dark, smoothstep(-30, 30, (x - kMid) + (y - kMid))); });
    // Veins from the heart of the leaf to each point, and the stem.
    for (int k = 0; k < 5; ++k) {
        const float a = spread[k] - kPi / 2;
        const auto [x0, y0] = f.at(0, 0);
        // Veins stop at 0.85 of each lobe's reach, short of the point.
        const auto [x1, y1] = f.at(size * reach[k] * 0.85f * std::cos(a), size * reach[k] * 0.85f * std::sin(a));
        c.line(x0, y0, x1, y1, 0.8f, withAlpha(shade(colour, 0.55f), 0.7f));
    }
    const auto [sx0, sy0] = f.at(0, 0);
    // The stem runs from the heart down along local +v, opposite the top lobe, for 0.45 of the
    // size.
    const auto [sx1, sy1] = f.at(0, size * 0.45f);
    c.line(sx0, sy0, sx1, sy1, 1.3f, shade(colour, 0.5f));
    // The outline comes last, so it also goes round the stem.
    outlineSprite(c, outline);
    return c;
}

// A ginkgo leaf: a fan split in the middle of its outer edge, on a long stem.
Canvas ginkgo(Rng& rng, Rgba colour, Rgba outline) {
    Canvas c(kFlyerSize, kFlyerSize);
    const float angle = float(rng.range(-kPi, kPi)), r = float(rng.range(20, 24));
    const Frame f{kMid, kMid + 6, angle};
    const Rgba light = lerp(colour, {1, 1, 0.85f, 1}, 0.35f), dark = shade(colour, 0.75f);
    fillShape(
        c,
        [&](float x, float y) {
            const auto [u, v] = f.local(x, y);
            // 0 points straight up from the stem's end and grows toward either side.
            const float a = std::atan2(u, -v); // 0 straight up from the stem's end
            // A disc of radius r cut to within 0.95 radians of straight up. The exp term pulls the
            // edge in by 12% at a = 0 and fades fast; at a = 0.2 the radius is already about 0.99
            // r. That gives the split in the middle.
            const float fan = std::max(std::hypot(u, v) - r * (1 - 0.12f * std::exp(-a * a * 60)), std::abs(a) - 0.95f);
            return fan * 0.9f;
        },
        [&](float x, float y) {
            const auto [u, v] = f.local(x, y);
            const float a = std::atan2(u, -v);
            // Darkens outward by up to half the blend and across the fan from a = -0.95 toward a =
            // 0.95. The sine adds ±5% ribs.
            return shade(lerp(light, dark, smoothstep(0, r, std::hypot(u, v)) * 0.5f + 0.25f * (a + 1)),
                         0.95f + 0.05f * std::sin(a * 40));
        });
    const auto [x0, y0] = f.at(0, 0);
    // The stem hangs below the fan's base for 0.6 r.
    const auto [x1, y1] = f.at(0, r * 0.6f);
    c.line(x0, y0, x1, y1, 1.1f, shade(colour, 0.55f));
    outlineSprite(c, outline);
    return c;
}

// A petal with a notch at its tip, a shade deeper at its base.
Canvas petal(Rng& rng, Rgba colour, Rgba outline) {
    Canvas c(kFlyerSize, kFlyerSize);
    const Frame f{kMid, kMid, float(rng.range(-kPi, kPi))};
    const float length = float(rng.range(15, 19)), width = float(rng.range(9, 12));
    fillShape(
        c,
        [&](float x, float y) {
            const auto [u, v] = f.local(x, y);
            // t runs from 0 at the base (u = -length) to 1 at the tip.
            const float t = clamp01((u + length) / (2 * length));
            // sin(pi * t^0.8) peaks where t^0.8 = 0.5, at t ≈ 0.42, so the petal is widest nearer
            // its base. The +0.3 keeps a sliver of width at the ends.
            const float half = width * std::sin(kPi * std::pow(t, 0.8f)) + 0.3f;
            // Adds up to 4 to the distance within about 3.6 pixels of the tip point, pushing those
            // pixels outside to cut the notch.
            const float notch = std::max(0.0f, 4.0f - std::hypot(u - length, v) * 1.1f);
            return std::max(std::abs(v) - half, std::abs(u) - length) + notch;
        },
        [&](float x, float y) {
            const auto [u, v] = f.local(x, y);
            // Goes from a deeper shade at the base toward 45% white at the tip. The move is held
            // back by up to 30% toward the edges.
            return lerp(shade(colour, 0.85f), lerp(colour, {1, 1, 1, 1}, 0.45f),
                        clamp01((u + length) / (2 * length)) * (1 - 0.3f * std::abs(v) / width));
        });
    outlineSprite(c, outline);
    return c;
}

// An item icon at twice its size, smoothed, with a faint light behind it.
Canvas icon(const Canvas& sheet, int kind, Rgba halo) {
    // A 24-pixel icon doubled to 48, which is set at origin (64 - 48) / 2 = 8.
    constexpr int kIcon = 24, kScale = 2;
    Canvas c(kFlyerSize, kFlyerSize);
    const int origin = (kFlyerSize - kIcon * kScale) / 2;
    // A halo disc of radius 26 whose alpha falls from halo.a at the centre to zero at its rim.
    fillShape(
        c, [&](float x, float y) { return circleDistance(kMid, kMid, 26, x, y); },
        [&](float x, float y) {
            return withAlpha(halo, halo.a * (1 - smoothstep(0, 26, std::hypot(x - kMid, y - kMid))));
        });
    Canvas big(kIcon * kScale, kIcon * kScale);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            // Bilinear, weighting colours by their alpha so clear pixels lend no dark fringe.
            const float fx = std::clamp((x + 0.5f) / kScale - 0.5f, 0.0f, kIcon - 1.0f);
            const float fy = std::clamp((y + 0.5f) / kScale - 0.5f, 0.0f, kIcon - 1.0f);
            const int x0 = int(fx), y0 = int(fy), x1 = std::min(x0 + 1, kIcon - 1), y1 = std::min(y0 + 1, kIcon - 1);
            const float tx = fx - x0, ty = fy - y0;
            Rgba sum{};
            for (const auto& [sx, sy, w] : {std::tuple{x0, y0, (1 - tx) * (1 - ty)},
                                            {x1, y0, tx * (1 - ty)},
                                            {x0, y1, (1 - tx) * ty},
                                            {x1, y1, tx * ty}}) {
                // Kind k's icon starts at column k * 24 of the sheet.
                const Rgba s = sheet.at(kind * kIcon + sx, sy);
                sum.r += s.r * s.a * w, sum.g += s.g * s.a * w, sum.b += s.b * s.a * w, sum.a += s.a * w;
            }
            // Dividing by the summed alpha undoes the alpha weighting. Where all four samples are
            // clear, the pixel stays fully clear.
            big.at(x, y) = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a} : Rgba{};
        }
    }
    c.draw(big, origin, origin);
    return c;
}

// A monster standing, as large as the picture holds it.
Canvas monster(Cast& cast, const std::string& name, int direction, const Location& where) {
    // Leaves 3 pixels of margin on each side.
    constexpr float kRoom = kFlyerSize - 6;
    // A trial drawing at unit 1.1, used only to measure.
    const Cast::Drawn probe = cast.monster(name, 1.1f, direction, 1, where);
    // Scales the trial so its larger side fills 98% of the room, capped at 2.4. For example, a 29
    // x 40 trial gives min(2, 1.45) * 1.1 * 0.98 ≈ 1.56.
    const float unit =
        std::min(2.4f, 1.1f * std::min(kRoom / probe.picture.width(), kRoom / probe.picture.height()) * 0.98f);
    Cast::Drawn drawn = cast.monster(name, unit, direction, 1, where);
    // If the drawing still overflows, shrinks the unit by 5% per try until it fits.
    for (float u = unit; drawn.picture.width() > kRoom || drawn.picture.height() > kRoom;) {
        u *= 0.95f;
        drawn = cast.monster(name, u, direction, 1, where);
    }
    Canvas c(kFlyerSize, kFlyerSize);
    c.draw(drawn.picture, (kFlyerSize - drawn.picture.width()) / 2, (kFlyerSize - drawn.picture.height()) / 2);
    return c;
}

} // namespace

std::vector<Canvas> makeFlyers(const RecipeSection& recipe, Cast& cast, const Canvas& icons) {
    // The outline colour comes from the section's params once. Its own line is skipped in the loop
    // below.
    const Params common = recipe.params();
    const Rgba outline = common.color("outline");
    std::vector<Canvas> flyers;
    for (const RecipeLine& line : recipe.lines) {
        if (line.key == "outline") {
            continue;
        }
        if (line.key != "flyer") {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
        // Splits the line's value into the flyer kind and its parameters.
        auto [kind, p] = parseCall(line.value, line.where);
        // The seed depends only on the section name and the full value. Two identical lines give
        // identical pictures, and changing any parameter changes them.
        Rng rng(hashName(recipe.name + "/" + line.value));
        // count defaults to 1 and must lie in 1..kFlyerCount.
        const int count = p.integer("count", 1);
        if (count < 1 || count > kFlyerCount) {
            throw BuildError(line.where.str() + ": count 1.." + std::to_string(kFlyerCount));
        }
        for (int k = 0; k < count; ++k) {
            if (kind == "feather") {
                p.allowOnly({"count", "light", "shadow", "shaft"});
                flyers.push_back(feather(rng, p.color("light"), p.color("shadow"), p.color("shaft"), outline));
            } else if (kind == "maple" || kind == "ginkgo" || kind == "petal") {
                p.allowOnly({"count", "colours"});
                const std::vector<Rgba> colours = colourList(p, "colours");
                // Colours cycle through the list: count 5 with two colours uses colours 0, 1, 0,
                // 1, 0.
                const Rgba colour = colours[k % colours.size()];
                flyers.push_back(kind == "maple"    ? maple(rng, colour, outline)
                                 : kind == "ginkgo" ? ginkgo(rng, colour, outline)
                                                    : petal(rng, colour, outline));
            } else if (kind == "icon") {
                p.allowOnly({"count", "kind", "halo"});
                // Copy k takes the kind after the one before it, so count n uses n consecutive
                // icons. The sheet holds icons.width() / 24 kinds.
                const int which = p.integer("kind", 0) + k;
                if (which < 0 || which >= icons.width() / 24) {
                    throw BuildError(line.where.str() + ": item icon kinds are 0.." +
                                     std::to_string(icons.width() / 24 - 1));
                }
                flyers.push_back(icon(icons, which, p.color("halo")));
            } else if (kind == "monster") {
                p.allowOnly({"name", "facing"});
                if (count != 1) {
                    throw BuildError(line.where.str() + ": one monster a line");
                }
                // Facing defaults to 2.
                flyers.push_back(monster(cast, p.text("name"), p.integer("facing", 2), line.where));
            } else {
                throw BuildError(line.where.str() + ": a flyer is feather, maple, ginkgo, petal, icon or monster");
            }
        }
    }
    // The lines together must give exactly kFlyerCount pictures, no more and no fewer.
    if (flyers.size() != kFlyerCount) {
        throw BuildError(recipe.where.str() + ": the title needs " + std::to_string(kFlyerCount) + " flyers, not " +
                         std::to_string(flyers.size()));
    }
    return flyers;
}
