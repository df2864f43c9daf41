/*
 * Builds a seamlessly repeating texture by filling a base colour and then painting named layers
 * over it, one recipe line at a time. makeTexture looks each layer kind up in a static table and
 * calls it with its parameters and a seed. The seed mixes the hash of the texture's name with the
 * layer's position or an explicit seed. Layers share only the canvas, so each later layer blends
 * over what earlier ones left. Seams are avoided in three ways: periodic noise and cells sized to
 * the canvas, shapes repeated by forEachWrap, and wrapped blends for bands.
 */
#include "texture.h"

#include "build_error.h"
#include "noise.h"
#include "rng.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

using Layer = std::function<void(Canvas&, const Params&, std::uint64_t seed)>;

// Light falls from the top left on every bevel, in textures and in the tile pieces alike.
constexpr float kLightX = -0.7071f, kLightY = -0.7071f;

// Every layer also takes `seed`, to pick another arrangement of the same recipe.
void allow(const Params& p, std::initializer_list<const char*> keys) { p.allowOnly(keys, "seed"); }

// Calls fn for each copy of a shape that may show inside a repeating picture.
void forEachWrap(const Canvas& c, float x, float y, float reach, const std::function<void(float, float)>& fn) {
    // Tries the shape's position shifted by one canvas width and height in each direction, nine
    // copies in all, including the unshifted one. Example: on a 48-pixel canvas, a blob at x = 46
    // with reach 4 is also drawn at x = -2, so its overhang shows at the left edge.
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const float cx = x + ox * c.width(), cy = y + oy * c.height();
            // A copy is drawn only when the square of half-side reach around it overlaps the
            // canvas.
            if (cx + reach >= 0 && cy + reach >= 0 && cx - reach < c.width() && cy - reach < c.height()) {
                fn(cx, cy);
            }
        }
    }
}

// Paints one colour through fractal periodic noise, with more or less of it depending on the noise
// value.
void noiseLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"color", "amount", "scale", "sx", "sy", "octaves", "low", "high"});
    // scale is the default for both sx and sy, so one key sets round features and the two keys
    // stretch them.
    const float scale = float(p.number("scale", 12));
    const PeriodicNoise n(seed, tex.width(), tex.height(), float(p.number("sx", scale)), float(p.number("sy", scale)),
                          p.integer("octaves", 3));
    const Rgba color = p.color("color");
    const float amount = float(p.number("amount", 0.3)), lo = float(p.number("low", 0)),
                hi = float(p.number("high", 1));
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            // low..high is remapped to 0..1 and clamped, then eased with t*t*(3-2t). Example: low
            // 0.3, high 0.7, noise 0.5 gives t 0.5, eased 0.5, so the default amount 0.3 lays the
            // colour at 0.15.
            const float t = clamp01((n.at(x + 0.5f, y + 0.5f) - lo) / (hi - lo));
            tex.at(x, y) = over(tex.at(x, y), color, amount * t * t * (3 - 2 * t));
        }
    }
}

// Each stone or block gets its own brightness and its own share of the tint.
struct BlockLooks {
    // Indexed by block or cell number; brightness multiplies the colour and tintMix is the lerp
    // weight toward the tint.
    std::vector<float> brightness, tintMix;
    Rgba tint;
};

BlockLooks blockLooks(const Params& p, std::uint64_t seed, int count) {
    BlockLooks looks;
    looks.tint = p.color("tint", {1, 1, 1, 1});
    const float shadeAmount = float(p.number("shade", 0.1));
    // Without a tint key the mix is zero, so the default white tint never shows.
    const float mix = p.has("tint") ? float(p.number("mix", 0.5)) : 0.0f;
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // brightness and tintMix take turns drawing from one Rng, so a block's looks depend on its
        // index and the seed.
        looks.brightness.push_back(1 + float(rng.range(-shadeAmount, shadeAmount)));
        looks.tintMix.push_back(float(rng.uniform()) * mix);
    }
    return looks;
}

// Paints repeating irregular stones from PeriodicCells, each shaded by its own looks, with grout
// where two cells meet.
void cellsLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "jitter", "grout", "width", "shade", "tint", "mix", "bevel", "bevelwidth"});
    const PeriodicCells cells(seed, tex.width(), tex.height(), p.integer("count", 9), float(p.number("jitter", 0.8)));
    // A seed mixed with 1 keeps the looks stream apart from the stream that placed the cells.
    const BlockLooks looks = blockLooks(p, mixSeed(seed, 1), cells.count());
    const Rgba grout = p.color("grout", {0, 0, 0, 0});
    const float width = float(p.number("width", 1.2)), bevel = float(p.number("bevel", 0)),
                bevelWidth = float(p.number("bevelwidth", 3));
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            const auto hit = cells.nearest(x + 0.5f, y + 0.5f);
            // Half the gap between the two distances is zero on the boundary between two cells and
            // grows into a cell.
            const float edge = (hit.d2 - hit.d1) / 2;
            // The tint keeps the pixel's own alpha, so tinting never changes coverage.
            Rgba c = lerp(tex.at(x, y), withAlpha(looks.tint, tex.at(x, y).a), looks.tintMix[hit.site]);
            float k = looks.brightness[hit.site];
            // The d1 > 0 test avoids dividing by zero on the cell's own site.
            if (bevel > 0 && hit.d1 > 0 && edge < bevelWidth) {
                const float facing = (hit.dx * kLightX + hit.dy * kLightY) / hit.d1;
                // The bevel adds up to bevel (or takes it away) by how (dx, dy) lines up with the
                // light, fading linearly to nothing at bevelwidth. Example: with bevelwidth 3,
                // edge 1.5 gets half.
                k += bevel * facing * (1 - edge / bevelWidth);
            }
            c = shade(c, k);
            // Grout coverage is an anti-aliased line width pixels wide. Example: width 1.2 gives
            // full cover at edge 0, 0.5 at edge 0.6 and none from edge 1.1.
            tex.at(x, y) = over(c, grout, clamp01(width / 2 - edge + 0.5f));
        }
    }
}

void gridLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"rows", "cols", "offset", "grout", "width", "shade", "tint", "mix", "bevel", "bevelwidth", "alternate",
              "altmix"});
    // At least one row and column, so the cell sizes never divide by zero.
    const int rows = std::max(1, p.integer("rows", 2)), cols = std::max(1, p.integer("cols", 2));
    // Cell sizes stay fractional, so 48 pixels in 5 columns gives 9.6-pixel blocks.
    const float cw = float(tex.width()) / cols, ch = float(tex.height()) / rows;
    const float offset = float(p.number("offset", 0));
    const BlockLooks looks = blockLooks(p, seed, rows * cols);
    const bool hasAlternate = p.has("alternate");
    const Rgba alternate = p.color("alternate", {0, 0, 0, 1});
    const float altMix = float(p.number("altmix", 0.6));
    const Rgba grout = p.color("grout", {0, 0, 0, 0});
    const float width = float(p.number("width", 1)), bevel = float(p.number("bevel", 0)),
                bevelWidth = float(p.number("bevelwidth", 3));
    for (int y = 0; y < tex.height(); ++y) {
        // Taking the min keeps float rounding on the last row from producing row == rows.
        const int row = std::min(rows - 1, int((y + 0.5f) / ch));
        // Odd rows slide right by offset blocks. Example: offset 0.5 with 24-pixel blocks shifts
        // them 12 pixels, as in running bond.
        const float shift = (row % 2) * offset * cw;
        for (int x = 0; x < tex.width(); ++x) {
            // Adding the width before fmod keeps u positive when the shift passes x, and the wrap
            // carries shifted blocks across the right edge.
            float u = std::fmod(x + 0.5f - shift + tex.width(), float(tex.width()));
            const int col = std::min(cols - 1, int(u / cw));
            // These are the pixel's distances to the four sides of its block.
            const float left = u - col * cw, right = (col + 1) * cw - u;
            const float top = y + 0.5f - row * ch, bottom = (row + 1) * ch - (y + 0.5f);
            // Grout is centred on the joint, half on each block.
            const float edge = std::min(std::min(left, right), std::min(top, bottom));
            const int block = row * cols + col;
            Rgba c = tex.at(x, y);
            if (hasAlternate && (row + col) % 2 == 1) {
                // Checkerboard: odd blocks lean toward the second colour, keeping the pattern under it.
                c = lerp(c, withAlpha(alternate, c.a), altMix);
            }
            c = lerp(c, withAlpha(looks.tint, c.a), looks.tintMix[block]);
            float k = looks.brightness[block];
            if (bevel > 0) {
                auto f = [&](float d) { return std::max(0.0f, 1 - d / bevelWidth); };
                // Near top and left sides brightness goes up, near bottom and right it goes down,
                // matching the top-left light. Example: 1 pixel below the top with bevelwidth 3
                // adds bevel/3.
                k += bevel * 0.5f * (f(top) + f(left) - f(bottom) - f(right));
            }
            c = shade(c, k);
            tex.at(x, y) = over(c, grout, clamp01(width / 2 - edge + 0.5f));
        }
    }
}

void speckleLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"density", "color", "size", "alpha", "vary"});
    Rng rng(seed);
    // Density is speckles per pixel. Example: 0.02 on 64 x 64 gives int(81.92) = 81.
    const int count = int(p.number("density", 0.02) * tex.width() * tex.height());
    const Rgba color = p.color("color");
    const float size = float(p.number("size", 0.7)), alpha = float(p.number("alpha", 1)),
                vary = float(p.number("vary", 0.5));
    for (int i = 0; i < count; ++i) {
        const float x = float(rng.range(0, tex.width())), y = float(rng.range(0, tex.height()));
        // Each speckle loses up to vary of its alpha.
        const float a = alpha * (1 - vary * float(rng.uniform()));
        const float r = size * float(rng.range(0.7, 1.3));
        // The extra pixel of reach covers the anti-aliased rim of the circle.
        forEachWrap(tex, x, y, r + 1,
                    [&](float cx, float cy) { tex.fillCircle(cx, cy, r, withAlpha(color, color.a * a)); });
    }
}

// Scatters short strokes that rise from a root point, each leaning sideways by up to lean times
// its length.
void bladesLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "length", "color", "width", "lean", "alpha"});
    Rng rng(seed);
    const int count = p.integer("count", 40);
    const Rgba color = p.color("color");
    const float length = float(p.number("length", 5)), width = float(p.number("width", 1)),
                lean = float(p.number("lean", 0.4)), alpha = float(p.number("alpha", 1));
    for (int i = 0; i < count; ++i) {
        const float x = float(rng.range(0, tex.width())), y = float(rng.range(0, tex.height()));
        const float len = length * float(rng.range(0.6, 1.2));
        const float dx = len * lean * float(rng.range(-1, 1));
        const float a = alpha * float(rng.range(0.6, 1.0));
        // Reach len + 2 covers the upward stroke and its width.
        forEachWrap(tex, x, y, len + 2, [&](float cx, float cy) {
            tex.line(cx, cy, cx + dx, cy - len, width, withAlpha(color, color.a * a));
        });
    }
}

void ripplesLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "color", "amplitude", "cycles", "width", "dash", "alpha"});
    Rng rng(seed);
    const int count = p.integer("count", 4);
    const Rgba color = p.color("color");
    const float amplitude = float(p.number("amplitude", 1.5)), width = float(p.number("width", 1)),
                dash = float(p.number("dash", 0.6)), alpha = float(p.number("alpha", 1));
    const int cycles = p.integer("cycles", 2);
    for (int i = 0; i < count; ++i) {
        // Ripple i stays inside its own horizontal slice. Example: height 48 and 4 ripples put
        // ripple 1 between 14.4 and 21.6.
        const float base = (i + float(rng.range(0.2, 0.8))) * tex.height() / count;
        const float phase = float(rng.range(0, 2 * kPi));
        // A one-row noise along x, seeded apart from the other ripples, decides where this ripple
        // breaks into dashes.
        const PeriodicNoise gaps(mixSeed(seed, i + 10), tex.width(), 1, tex.width() / 2.0f, 1, 2);
        for (int x = 0; x < tex.width(); ++x) {
            // cycles is an integer, so the sine ends where it began and the ripple joins across
            // the left and right edges.
            const float yc = base + amplitude * std::sin(2 * kPi * cycles * (x + 0.5f) / tex.width() + phase);
            // A dash is on where the noise exceeds about 1 - dash, with a soft ramp 0.1 either
            // side.
            const float on = smoothstep(1 - dash - 0.1f, 1 - dash + 0.1f, gaps.at(x + 0.5f, 0.5f));
            if (on <= 0) {
                continue;
            }
            // Rows can fall above or below the canvas here, so blendWrapped is used rather than
            // at().
            for (int y = int(yc - width - 2); y <= int(yc + width + 2); ++y) {
                const float d = std::fabs(y + 0.5f - yc);
                tex.blendWrapped(x, y, color, alpha * on * clamp01(width / 2 - d + 0.5f));
            }
        }
    }
}

// Draws lines along the boundaries between periodic cells, measuring distance as cellsLayer does.
void cracksLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "jitter", "color", "width", "glow", "glowamount"});
    const PeriodicCells cells(seed, tex.width(), tex.height(), p.integer("count", 6), float(p.number("jitter", 1)));
    const Rgba color = p.color("color");
    const float width = float(p.number("width", 0.8)), glow = float(p.number("glow", 0)),
                glowAmount = float(p.number("glowamount", 0.5));
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            const auto hit = cells.nearest(x + 0.5f, y + 0.5f);
            const float edge = (hit.d2 - hit.d1) / 2;
            float cover = clamp01(width / 2 - edge + 0.5f);
            if (glow > 0) {
                // The glow decays exponentially away from the line. Example: glow 2 at edge 2
                // gives 0.5 * e^-1, about 0.18; max keeps the line itself at full cover.
                cover = std::max(cover, glowAmount * std::exp(-edge / glow));
            }
            tex.at(x, y) = over(tex.at(x, y), color, cover);
        }
    }
}

void blobsLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "rmin", "rmax", "color", "tint", "mix", "shade", "outline", "alpha"});
    Rng rng(seed);
    const int count = p.integer("count", 12);
    // tint defaults to color, so without it every blob has the same body.
    const Rgba color = p.color("color"), tint = p.color("tint", color);
    const Rgba outline = p.color("outline", {0, 0, 0, 0});
    const float rmin = float(p.number("rmin", 4)), rmax = float(p.number("rmax", 8)), mix = float(p.number("mix", 0.5)),
                shadeAmount = float(p.number("shade", 0.3)), alpha = float(p.number("alpha", 1));
    for (int i = 0; i < count; ++i) {
        const float x = float(rng.range(0, tex.width())), y = float(rng.range(0, tex.height()));
        const float r = float(rng.range(rmin, rmax));
        const Rgba body = lerp(color, tint, float(rng.uniform()) * mix);
        forEachWrap(tex, x, y, r + 2, [&](float cx, float cy) {
            // Copies from forEachWrap may lie partly off the canvas, so each pixel of the square
            // is checked with contains.
            for (int py = int(cy - r - 1); py <= int(cy + r + 1); ++py) {
                for (int px = int(cx - r - 1); px <= int(cx + r + 1); ++px) {
                    if (!tex.contains(px, py)) {
                        continue;
                    }
                    const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
                    const float d = std::hypot(dx, dy);
                    const float cover = clamp01(r - d + 0.5f);
                    if (cover <= 0) {
                        continue;
                    }
                    // A ball lit from the top left, darkening toward its rim.
                    const float lit = -(dx * kLightX + dy * kLightY) / r;
                    // Shading is 1 at the centre. shadeAmount * lit brightens the top-left half
                    // and darkens the other, and the squared term darkens the rim. Example: shade
                    // 0.3 takes 0.045 off at the edge.
                    Rgba c = shade(body, 1 - shadeAmount * lit - 0.15f * shadeAmount * (d / r) * (d / r));
                    // The outline covers the outer 1.2 pixels, going from 0 at radius r - 1.2 to
                    // full at r - 0.2.
                    c = over(c, outline, clamp01(d - (r - 1.2f)));
                    tex.at(px, py) = over(tex.at(px, py), c, cover * alpha);
                }
            }
        });
    }
}

// Lays horizontal bands at random heights, each wavering with its own one-row periodic noise.
void strataLayer(Canvas& tex, const Params& p, std::uint64_t seed) {
    allow(p, {"count", "color", "amount", "wobble", "thickness"});
    Rng rng(seed);
    const int count = p.integer("count", 4);
    const Rgba color = p.color("color");
    const float amount = float(p.number("amount", 0.4)), wobble = float(p.number("wobble", 2)),
                thickness = float(p.number("thickness", 2));
    for (int i = 0; i < count; ++i) {
        const float base = float(rng.range(0, tex.height()));
        const PeriodicNoise wave(mixSeed(seed, i + 1), tex.width(), 1, tex.width() / 3.0f, 1, 2);
        for (int x = 0; x < tex.width(); ++x) {
            // 2n - 1 centres the noise on zero, so the band swings above and below base by up to
            // wobble when the noise spans 0..1.
            const float yc = base + wobble * (2 * wave.at(x + 0.5f, 0.5f) - 1);
            for (int y = int(yc - thickness - 2); y <= int(yc + thickness + 2); ++y) {
                const float d = std::fabs(y + 0.5f - yc);
                tex.blendWrapped(x, y, color, amount * clamp01(thickness / 2 - d + 0.5f));
            }
        }
    }
}

// Marks the tile edges faintly, lit side top and left, so steps can be counted on plain ground.
void tileEdgeLayer(Canvas& tex, const Params& p, std::uint64_t) {
    // Top row and left column take the light colour, bottom row and right column the dark. The two
    // corners they share get both, and the seed is unused.
    allow(p, {"light", "dark", "alpha"});
    const Rgba light = p.color("light", {1, 1, 1, 1}), dark = p.color("dark", {0, 0, 0, 1});
    const float alpha = float(p.number("alpha", 0.15));
    const int w = tex.width(), h = tex.height();
    // Going to the longer side covers non-square canvases.
    for (int i = 0; i < std::max(w, h); ++i) {
        if (i < w) {
            tex.blend(i, 0, light, alpha);
            tex.blend(i, h - 1, dark, alpha);
        }
        if (i < h) {
            tex.blend(0, i, light, alpha);
            tex.blend(w - 1, i, dark, alpha);
        }
    }
}

const std::map<std::string, Layer>& layers() {
    // Built once on first use; the keys are the kind names a layer line may give.
    static const std::map<std::string, Layer> table = {
        {"noise", noiseLayer},   {"cells", cellsLayer},       {"grid", gridLayer},     {"speckle", speckleLayer},
        {"blades", bladesLayer}, {"ripples", ripplesLayer},   {"cracks", cracksLayer}, {"blobs", blobsLayer},
        {"strata", strataLayer}, {"tileedge", tileEdgeLayer},
    };
    return table;
}

} // namespace

Canvas makeTexture(const RecipeFile& textures, const std::string& name, int width, int height) {
    const RecipeSection& section = textures.section(name);
    Canvas tex(width, height, section.params().color("base"));
    // The seed comes from the name alone, so a texture looks the same wherever its section sits in
    // the file.
    const std::uint64_t seed = hashName(name);
    int index = 0;
    for (const RecipeLine& line : section.lines) {
        // The base colour was already used to fill the canvas.
        if (line.key == "base") {
            continue;
        }
        if (line.key != "layer") {
            throw BuildError(line.where.str() + ": unknown key '" + line.key + "'");
        }
        const auto [kind, params] = parseCall(line.value, line.where);
        const auto it = layers().find(kind);
        if (it == layers().end()) {
            throw BuildError(line.where.str() + ": unknown layer '" + kind + "'");
        }
        // index is incremented even when seed is given. So a layer's default number is always its
        // position among the layers. Example: with seed=7 on the third layer, the fourth still
        // defaults to 4.
        const std::uint64_t layerSeed = mixSeed(seed, static_cast<std::uint64_t>(params.integer("seed", ++index)));
        it->second(tex, params, layerSeed);
    }
    return tex;
}
