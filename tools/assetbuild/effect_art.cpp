// The effect pictures, from content/art/effects.txt: one block per file, giving its cells, the
// cells the game shows in the order it shows them, and the style and colours they are painted in.
#include "build_error.h"
#include "effect_painters.h"
#include "families.h"
#include "recipe.h"
#include "tga.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

namespace {

struct Style {
    const char* name;
    EffectPainter paint;
    const char* keys; // the colours and sizes it reads, besides the layout
};

constexpr Style kStyles[] = {
    {"bean", paintBean, "color light mark outline"},
    {"bolt", paintBolt, "glow color core"},
    {"comet", paintComet, "rim body heart glow"},
    {"orb", paintOrb, "color light glow radius motes"},
    {"log", paintLog, "bark groove wood rings outline"},
    {"blade", paintBlade, "edge body core"},
    {"fireball", paintFireball, "rim body heart glow"},
    {"pillar", paintPillar, "rim body heart glow"},
    {"blast", paintBlast, "glow smoke outer inner heart"},
    {"inferno", paintInferno, "rim body heart glow"},
    {"cascade", paintCascade, "deep light foam"},
    {"bubble", paintBubble, "tint tint2"},
    {"whirl", paintWhirl, "gust leaf"},
    {"leaves", paintLeaves, "leaf leaf2 rib mote count"},
    {"frost", paintFrost, "mist flake"},
    {"splash", paintSplash, "rim body heart"},
    {"lightning", paintLightning, "halo core"},
    {"glitter", paintGlitter, "light star star2"},
    {"flash", paintFlash, "light tint"},
    {"gaze", paintGaze, "aura white iris pupil outline"},
    {"aura", paintAura, "light mote"},
    {"sunflower", paintSunflower, "petal petal2 disc outline"},
    {"elements", paintElements, "color0 color1 color2 color3 color4"},
    {"spores", paintSpores, "cloud spore spore2"},
    {"quake", paintQuake, "rock lit dust outline"},
    {"ward", paintWard, "iron lit rivet fill outline"},
    {"shadow", paintShadow, "dark edge glint"},
    {"curse", paintCurse, "rim body heart glow core glint"},
};

constexpr const char* kLayoutKeys = "style size grid cells shown tiles fade";

// Refuses a key neither the layout nor the style reads, so a misspelt colour fails the build.
void checkKeys(const RecipeSection& block, const Style& style) {
    const std::string known = std::string(" ") + kLayoutKeys + " " + style.keys + " ";
    for (const RecipeLine& line : block.lines) {
        if (known.find(" " + line.key + " ") == std::string::npos) {
            throw BuildError(line.where.str() + ": the " + style.name + " style has no key '" + line.key + "'");
        }
    }
}

const Style& styleOf(const Params& p) {
    const std::string name = p.text("style");
    for (const Style& s : kStyles) {
        if (name == s.name) {
            return s;
        }
    }
    throw BuildError(p.where("style").str() + ": no effect style named '" + name + "'");
}

// "AxB" as two whole numbers, each within 1..limit; without a fallback the key must be there.
std::pair<int, int> pairOf(const Params& p, const std::string& key, const char* fallback, int limit) {
    const std::string text = fallback != nullptr ? p.text(key, fallback) : p.text(key);
    int a = 0, b = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || x != 'x' || a < 1 || b < 1 || a > limit ||
        b > limit) {
        throw BuildError(p.where(key).str() + ": '" + key + "' must be two numbers 1.." + std::to_string(limit) +
                         " written AxB, not '" + text + "'");
    }
    return {a, b};
}

// A sheet: `size` is one cell (the whole picture when there is no `grid`), cells are numbered row by
// row, and `shown` lists the cells the game steps through, first to last ("11-0" runs backwards).
struct Layout {
    int across = 1, down = 1, cellW = 0, cellH = 0, cells = 1;
    int first = 0, last = 0;

    explicit Layout(const Params& p) {
        std::tie(cellW, cellH) = pairOf(p, "size", nullptr, 1024);
        std::tie(across, down) = pairOf(p, "grid", "1x1", 16);
        if (across * cellW > 2048 || down * cellH > 2048) {
            throw BuildError(p.where("grid").str() + ": a sheet is at most 2048 pixels a side");
        }
        cells = p.integer("cells", across * down);
        if (cells < 1 || cells > across * down) {
            throw BuildError(p.where("cells").str() + ": the grid holds 1.." + std::to_string(across * down) +
                             " cells");
        }
        last = cells - 1;
        if (p.has("shown")) {
            const std::string text = p.text("shown");
            char dash = 0, rest = 0;
            if (std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &rest) != 3 || dash != '-' || first < 0 ||
                last < 0 || first >= cells || last >= cells) {
                throw BuildError(p.where("shown").str() + ": 'shown' is a run of cells a-b within 0.." +
                                 std::to_string(cells - 1));
            }
        }
    }
    int steps() const { return std::abs(last - first) + 1; }
    int cellAt(int step) const { return last >= first ? first + step : first - step; }
};

// Thins whatever reaches within `reach` pixels of the border to nothing at the border itself.
void fadeEdges(Canvas& cell, int reach) {
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const int d = std::min(std::min(x, y), std::min(cell.width() - 1 - x, cell.height() - 1 - y));
            if (d < reach) {
                cell.at(x, y).a *= float(d) / float(reach);
            }
        }
    }
}

Canvas paintSheet(const RecipeSection& block) {
    const Params p = block.params();
    const Style& style = styleOf(p);
    checkKeys(block, style);
    const EffectPainter paint = style.paint;
    const Layout layout(p);
    // A picture the game repeats must run on across its edges; any other must end clear of them,
    // or the game's scaling shows the cut.
    const std::string tiling = p.text("tiles", "no");
    if (tiling != "yes" && tiling != "no") {
        throw BuildError(p.where("tiles").str() + ": 'tiles' is yes or no");
    }
    const bool tiles = tiling == "yes";
    const int fade = p.integer("fade", 4);
    if (fade < 0 || fade > 64) {
        throw BuildError(p.where("fade").str() + ": 'fade' lies in 0..64 pixels");
    }
    Canvas sheet(layout.across * layout.cellW, layout.down * layout.cellH);
    for (int step = 0; step < layout.steps(); ++step) {
        EffectCell at;
        at.index = layout.cellAt(step);
        at.step = step;
        at.steps = layout.steps();
        Canvas cell(layout.cellW, layout.cellH);
        paint(cell, at, p);
        if (!tiles) {
            fadeEdges(cell, fade);
        }
        sheet.copy(cell, 0, 0, layout.cellW, layout.cellH, (at.index % layout.across) * layout.cellW,
                   (at.index / layout.across) * layout.cellH);
    }
    return sheet;
}

} // namespace

void buildEffectArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "art" / "effects.txt");
    for (const RecipeSection& block : recipes.sections()) {
        out.write("vesk/" + block.name + ".tga", encodeTga(paintSheet(block)));
    }
}
