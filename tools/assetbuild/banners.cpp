// The boss banner: the decorative bar, the word that slides in, the call to defeat the boss, and one
// name picture per boss. Looks come from content/art/banners.txt; the names come from the monster
// table itself, so the pictures always say what the table says.
#include "build_error.h"
#include "families.h"
#include "png.h"
#include "recipe.h"
#include "rng.h"
#include "shapes.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Bosses with a name cell are the single characters 168..223; 181..183 come as a trio and share
// cell 13, so cell k is id 168 + k up to 12 and id 170 + k from 14 on.
constexpr int kFirstBoss = 168;
constexpr int kTrioFirst = 181;
constexpr int kTrioLast = 183;
constexpr int kLastBoss = 223;
// The game cuts the names from three sheets, 2 cells across: 24, 24 and 6 cells.
constexpr int kAcross = 2;
constexpr int kCellsPerSheet = 24;
constexpr const char* kNameSheets[] = {"vesk/names1.png", "vesk/names2.png", "vesk/names3.png"};

// Letter shapes before they are coloured: only alpha counts.
using Mask = Canvas;

int codepoints(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The rows and columns a text's ink covers when drawn centred in a scratch picture.
struct InkBox {
    int x0, y0, x1, y1;
};

InkBox inkBox(const Canvas& scratch) {
    InkBox box{scratch.width(), scratch.height(), -1, -1};
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (scratch.at(x, y).a > 0) {
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
            }
        }
    }
    return box;
}

// Tall glyphs whose height every text is given, so names of one size share one baseline and height.
constexpr const char* kTallestLine = "ヴ撃";

// The text's ink, cropped to its width and to the height of the tallest line in the same size.
Mask inkOf(const std::string& font, int size, const std::string& text) {
    const auto draw = [&](const std::string& t) {
        Canvas scratch(size * (codepoints(t) + 2), size * 2);
        drawTextCentred(scratch, font, size, t, scratch.width() / 2.0f, scratch.height() / 2.0f, {1, 1, 1, 1});
        return scratch;
    };
    const Canvas scratch = draw(text);
    const InkBox ink = inkBox(scratch), line = inkBox(draw(kTallestLine));
    if (ink.x1 < 0) {
        throw BuildError("the text '" + text + "' draws nothing with " + font);
    }
    const int y0 = std::min(ink.y0, line.y0), y1 = std::max(ink.y1, line.y1);
    Mask mask(ink.x1 - ink.x0 + 1, y1 - y0 + 1);
    mask.copy(scratch, ink.x0, y0, mask.width(), mask.height(), 0, 0);
    return mask;
}

// Thickens a mask by `radius` pixels and frames it with `pad` more on every side. A soft growth
// fades out over the radius, for a halo.
Mask grow(const Mask& m, float radius, bool soft, int pad) {
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> offsets;
    const int r = static_cast<int>(std::ceil(radius + 0.5f));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::hypot(float(dx), float(dy));
            const float w = d == 0 ? 1.0f : soft ? clamp01(1 - d / (radius + 0.5f)) : clamp01(radius + 0.5f - d);
            if (w > 0) {
                offsets.push_back({dx, dy, w});
            }
        }
    }
    Mask out(m.width() + 2 * pad, m.height() + 2 * pad);
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            const float a = m.at(x, y).a;
            if (a <= 0) {
                continue;
            }
            for (const Offset& o : offsets) {
                const int tx = x + pad + o.dx, ty = y + pad + o.dy;
                if (out.contains(tx, ty)) {
                    float& t = out.at(tx, ty).a;
                    t = std::max(t, a * o.weight);
                }
            }
        }
    }
    return out;
}

// Leans a mask to the right by `k` pixels per pixel of height, as a quick brush would.
Mask shear(const Mask& m, float k) {
    if (k <= 0) {
        return m;
    }
    const int h = m.height();
    Mask out(m.width() + static_cast<int>(std::ceil(k * h)), h);
    for (int y = 0; y < h; ++y) {
        const float shift = k * (h - 1 - y);
        for (int x = 0; x < out.width(); ++x) {
            const float sx = x - shift;
            const int i = static_cast<int>(std::floor(sx));
            const float f = sx - i;
            const auto alpha = [&](int xi) { return xi >= 0 && xi < m.width() ? m.at(xi, y).a : 0.0f; };
            out.at(x, y).a = alpha(i) * (1 - f) + alpha(i + 1) * f;
        }
    }
    return out;
}

// Smooth value noise in 0..1 for the brush streaks.
float valueNoise(std::uint64_t seed, float x, float y) {
    const auto lattice = [&](int ix, int iy) {
        return static_cast<float>(
            Rng(mixSeed(mixSeed(seed, static_cast<std::uint32_t>(ix)), static_cast<std::uint32_t>(iy))).uniform());
    };
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = smoothstep(0, 1, x - ix), fy = smoothstep(0, 1, y - iy);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * fx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

// How a block of lettering looks; see the header of banners.txt.
struct LetterStyle {
    std::string font;
    int size = 0;
    Rgba top, fill, fill2, bottom, rim, outline, glow, shadow;
    float split = 0.5f, bold = 0, slant = 0, streak = 0;
    float rimWidth = 0, outlineWidth = 0, glowWidth = 0, shadowX = 0, shadowY = 0;

    static LetterStyle read(const Params& p) {
        LetterStyle s;
        s.font = p.text("font");
        s.size = p.integer("size", 48);
        s.top = p.color("top"), s.fill = p.color("fill"), s.fill2 = p.color("fill2"), s.bottom = p.color("bottom");
        s.rim = p.color("rim"), s.outline = p.color("outline"), s.glow = p.color("glow");
        s.shadow = p.color("shadow", {});
        s.split = std::clamp(static_cast<float>(p.number("split", 0.5)), 0.05f, 0.95f);
        s.bold = static_cast<float>(p.number("bold", 0));
        s.slant = static_cast<float>(p.number("shear", 0));
        s.streak = static_cast<float>(p.number("streak", 0));
        s.rimWidth = static_cast<float>(p.number("rimwidth", 0));
        s.outlineWidth = static_cast<float>(p.number("outlinewidth", 0));
        s.glowWidth = static_cast<float>(p.number("glowwidth", 0));
        s.shadowX = static_cast<float>(p.number("shadowx", 0));
        s.shadowY = static_cast<float>(p.number("shadowy", 0));
        return s;
    }

    // The border round the letters' strokes that rim, outline, halo and shadow take up.
    int border() const {
        const float shadowReach = std::max(std::abs(shadowX), std::abs(shadowY));
        return static_cast<int>(std::ceil(rimWidth + outlineWidth + std::max(glowWidth, shadowReach))) + 1;
    }
};

void allowLetterKeys(const Params& p, const char* also) {
    p.allowOnly({"font",   "size",    "top",     "fill",     "fill2",   "bottom",       "split", "bold",
                 "shear",  "streak",  "rim",     "rimwidth", "outline", "outlinewidth", "glow",  "glowwidth",
                 "shadow", "shadowx", "shadowy", "width",    "height",  "fitwidth"},
                also);
}

// The text drawn as large as the style allows while it fits in w x h with a clear pixel all round:
// long texts are set in a smaller size, never squeezed.
Canvas letter(const LetterStyle& style, const std::string& text, int w, int h, const std::string& where) {
    const int border = style.border();
    const int roomW = w - 2 - 2 * border, roomH = h - 2 - 2 * border;
    int size = style.size;
    Mask body;
    for (;;) {
        const int boldPad = static_cast<int>(std::ceil(style.bold)) + 1;
        body = shear(grow(inkOf(style.font, size, text), style.bold, false, boldPad), style.slant);
        if (body.width() <= roomW && body.height() <= roomH) {
            break;
        }
        const float k = std::min(float(roomW) / body.width(), float(roomH) / body.height());
        size = std::min(size - 1, static_cast<int>(size * k));
        if (size < 8) {
            throw BuildError(where + ": '" + text + "' does not fit in " + std::to_string(w) + " x " +
                             std::to_string(h));
        }
    }
    const Mask fill = grow(body, 0, false, border);
    const Mask rim = grow(body, style.rimWidth, false, border);
    const Mask outline = grow(rim, style.outlineWidth, false, 0);
    const Mask glow = grow(outline, style.glowWidth, true, 0);

    Canvas c(fill.width(), fill.height());
    const int sx = static_cast<int>(std::lround(style.shadowX)), sy = static_cast<int>(std::lround(style.shadowY));
    const std::uint64_t seed = hashName(text);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (outline.contains(x - sx, y - sy)) {
                c.blend(x, y, style.shadow, outline.at(x - sx, y - sy).a);
            }
            c.blend(x, y, style.glow, glow.at(x, y).a);
            c.blend(x, y, style.outline, outline.at(x, y).a);
            c.blend(x, y, style.rim, rim.at(x, y).a);
            const float a = fill.at(x, y).a;
            if (a <= 0) {
                continue;
            }
            // Top to bottom with a metallic step at `split`; streaks run along the slant like bristles.
            const float t = clamp01((y - border + 0.5f) / body.height());
            Rgba colour = t < style.split ? lerp(style.top, style.fill, t / style.split)
                                          : lerp(style.fill2, style.bottom, (t - style.split) / (1 - style.split));
            if (style.streak > 0) {
                const float u = x + style.slant * y;
                colour = shade(colour, 1 - style.streak * valueNoise(seed, u / 70.0f, y / 2.6f));
            }
            c.blend(x, y, colour, a);
        }
    }
    return c;
}

Canvas letterPicture(const RecipeSection& recipe) {
    const Params p = recipe.params();
    allowLetterKeys(p, "text");
    const int w = p.integer("width", 256), h = p.integer("height", 64);
    Canvas picture(w, h);
    const Canvas word = letter(LetterStyle::read(p), p.text("text"), w, h, recipe.where.str());
    picture.draw(word, (w - word.width()) / 2, (h - word.height()) / 2);
    return picture;
}

// A diamond twice as wide as tall, outlined and lit from the top left.
void diamond(Canvas& c, float cx, float cy, float r, Rgba gem, Rgba light, Rgba edge, float alpha) {
    const auto shape = [&](float rr) {
        return [=](float x, float y) { return (std::abs(x - cx) / 1.8f + std::abs(y - cy) - rr) * 0.85f; };
    };
    fillShape(c, shape(r + 1.6f), withAlpha(edge, edge.a * alpha));
    fillShape(c, shape(r), [&](float x, float y) {
        return withAlpha(lerp(light, gem, smoothstep(-r, r * 0.6f, x - cx + 1.8f * (y - cy))), alpha);
    });
    fillShape(c, shape(r * 0.3f), withAlpha(light, alpha));
}

Canvas makeBar(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"width", "height", "fade", "glow", "core", "line", "gem", "gemlight", "edge", "spacing"});
    const int w = p.integer("width", 480), h = p.integer("height", 24);
    if (w > 480) {
        throw BuildError(p.where("width").str() + ": the bar is drawn over the 480-pixel play area; at most 480");
    }
    const float fade = static_cast<float>(p.number("fade", 100)), cy = h / 2.0f;
    const Rgba glow = p.color("glow"), core = p.color("core"), line = p.color("line");
    const Rgba gem = p.color("gem"), light = p.color("gemlight"), edge = p.color("edge");
    const auto ends = [&](float x) { return smoothstep(0, fade, x) * smoothstep(0, fade, w - x); };
    const float lineAt = h / 2.0f - 3.5f;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float e = ends(x + 0.5f), dy = std::abs(y + 0.5f - cy);
            c.blend(x, y, glow, e * std::exp(-dy * dy / (h * h * 0.06f)));
            c.blend(x, y, edge, 0.6f * e * clamp01(1.6f - std::abs(dy - lineAt)));
            c.blend(x, y, line, e * clamp01(0.9f - std::abs(dy - lineAt)));
            c.blend(x, y, core, std::sqrt(e) * clamp01(1.3f - dy));
        }
    }
    const float spacing = static_cast<float>(p.number("spacing", 72));
    const float mid = w / 2.0f;
    for (int k = 1; mid + k * spacing < w; ++k) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = mid + side * k * spacing;
            const float e = ends(x);
            diamond(c, x, cy, h * 0.2f, gem, light, edge, e);
            c.fillCircle(mid + side * (k - 0.5f) * spacing, cy, 1.6f, withAlpha(light, e));
        }
    }
    diamond(c, mid, cy, h / 2.0f - 2.5f, gem, light, edge, 1);
    return c;
}

// The name each cell shows, read from the monster table's first column (line n is row n).
std::vector<std::string> bossNames(const std::filesystem::path& content, const std::string& joiner) {
    const std::filesystem::path file = content / "tables" / "enemy.csv";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw BuildError("cannot read " + file.string() + ": the boss names come from it");
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto nameOf = [&](int row) {
        const std::string name =
            row < static_cast<int>(lines.size()) ? lines[row].substr(0, lines[row].find(',')) : std::string();
        if (name.empty()) {
            throw BuildError(file.string() + ":" + std::to_string(row + 1) + ": boss " + std::to_string(row) +
                             " has no name for its banner");
        }
        return name;
    };
    std::vector<std::string> names;
    for (int id = kFirstBoss; id <= kLastBoss; ++id) {
        if (id < kTrioFirst || id > kTrioLast) {
            names.push_back(nameOf(id));
        } else if (id == kTrioFirst) {
            names.push_back(nameOf(kTrioFirst) + joiner + nameOf(kTrioFirst + 1) + joiner + nameOf(kTrioLast));
        }
    }
    return names;
}

} // namespace

void buildBanners(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "art" / "banners.txt");
    out.write("vesk/bar.png", encodePng(makeBar(recipes.section("bar"))));
    out.write("vesk/hakken.png", encodePng(letterPicture(recipes.section("found"))));
    out.write("vesk/seyo.png", encodePng(letterPicture(recipes.section("verb"))));

    const RecipeSection& section = recipes.section("names");
    const Params p = section.params();
    allowLetterKeys(p, "joiner");
    const LetterStyle style = LetterStyle::read(p);
    const int w = p.integer("width", 512), h = p.integer("height", 80);
    // The cell is wider than the play area the name is shown in; the letters keep inside the latter.
    const int fitWidth = std::min(w, p.integer("fitwidth", w));
    const std::vector<std::string> names = bossNames(content, p.text("joiner"));
    const int count = static_cast<int>(names.size());
    for (int first = 0, sheet = 0; first < count; first += kCellsPerSheet, ++sheet) {
        const int cells = std::min(kCellsPerSheet, count - first);
        Canvas picture(kAcross * w, (cells + kAcross - 1) / kAcross * h);
        for (int i = 0; i < cells; ++i) {
            const Canvas name = letter(style, names[first + i], fitWidth, h, section.where.str());
            picture.draw(name, i % kAcross * w + (w - name.width()) / 2, i / kAcross * h + (h - name.height()) / 2);
        }
        out.write(kNameSheets[sheet], encodePng(picture));
    }
}
