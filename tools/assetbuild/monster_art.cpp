// The monster species' sheets and the disguise sheets, from content/art/monsters.txt. Every sheet is
// drawn from one model per variant, posed for the walking frame and turned to face each row's way,
// in the same lit solids as the playable characters.
#include "build_error.h"
#include "families.h"
#include "figure.h"
#include "monster_model.h"
#include "png.h"
#include "shapes.h"
#include "tga.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// What every monster shares: the figures' outline, ink, shadow and view.
struct SheetStyle {
    Rgba outline, ink, shadow;
    float scale = 1, pitch = 0;
};

struct CellSize {
    int w = 48, h = 64;
};

// The keys the figure generator reads, handed on to it for plans that dress a body.
constexpr const char* kFigureKeys[] = {
    "hair",    "bangs",   "hat",      "outfit",  "sleeves", "legs",      "boots",  "back", "neck",  "face",
    "item",    "offhand", "float",    "blush",   "skin",    "haircolor", "eyes",   "main", "trim",  "under",
    "legwear", "shoes",   "hatcolor", "hattrim", "metal",   "wood",      "accent", "glow", "cloak", "glasses",
};

bool isFigureKey(const std::string& key) {
    for (const char* k : kFigureKeys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

CellSize parseCell(const Params& p) {
    CellSize c;
    if (p.has("cell")) {
        const std::string text = p.text("cell");
        if (std::sscanf(text.c_str(), "%dx%d", &c.w, &c.h) != 2 || c.w < 16 || c.h < 16 || c.w > 128 || c.h > 128) {
            throw BuildError(p.where("cell").str() + ": cell must be WIDTHxHEIGHT, e.g. 48x64");
        }
    }
    return c;
}

// One cell: the variant facing `direction` (0 right, then clockwise in eighths) in walking frame
// `column`, standing on a point 8 pixels above the cell's bottom, centred across.
Canvas drawCell(Plan plan, float planSize, const Traits& traits, const SheetStyle& style, CellSize cell, int direction,
                int column) {
    const Axes turn = yawAxes(direction * kPi / 4);
    Pose pose;
    pose.column = column;
    pose.swing = column == 0 ? 1.0f : column == 2 ? -1.0f : 0.0f;
    pose.viewer = turn.in({0, 0, 1});
    pose.turn = 0.85f * std::sin(std::atan2(pose.viewer.x, pose.viewer.z));
    Model model;
    plan(model, traits, pose);
    const float size = planSize * traits.number("size", 1);
    transform(model.solids, turn, {}, size);

    View view;
    view.width = cell.w, view.height = cell.h;
    view.originX = cell.w / 2.0f, view.originY = cell.h - 8.0f;
    view.scale = style.scale, view.pitch = style.pitch;
    Lighting lighting;
    lighting.ink = style.ink;
    lighting.inkDepth = 1.0f;
    Canvas figure = renderSolids(model.solids, view, lighting);
    const float alpha = traits.number("alpha", 1);
    if (alpha < 1) {
        for (int y = 0; y < figure.height(); ++y) {
            for (int x = 0; x < figure.width(); ++x) figure.at(x, y).a *= alpha;
        }
    }
    outlineSprite(figure, traits.colour("outline", style.outline));

    Canvas out(cell.w, cell.h);
    const float rx = model.shadow * size * style.scale, ry = rx * 0.34f;
    fillShape(
        out, [&](float x, float y) { return (std::hypot((x - view.originX) / rx, (y - view.originY) / ry) - 1) * ry; },
        style.shadow);
    if (traits.has("aura")) {
        out.draw(glowAround(figure, traits.colour("aura"), int(view.originY) + 3, 2), 0, 0);
    }
    out.draw(figure, 0, 0);
    return out;
}

// How much a set of frames must shrink, about the point the monster stands on, to keep every pixel
// that shows off the cell's outermost ring; 1 when they already do. A figure cut off by the cell's
// edge is larger than it shows, so that counts as needing a fifth less at least.
float fitting(const std::vector<Canvas>& frames, float originX, float originY) {
    float k = 1;
    for (const Canvas& c : frames) {
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                if (c.at(x, y).a < 0.5f / 255) {
                    continue;
                }
                if (x == 0 || y == 0 || x == c.width() - 1 || y == c.height() - 1) {
                    k = std::min(k, 0.8f);
                }
                const float left = originX - x, right = x + 1 - originX, up = originY - y, down = y + 1 - originY;
                if (left > 0) k = std::min(k, (originX - 1) / left);
                if (right > 0) k = std::min(k, (c.width() - 1 - originX) / right);
                if (up > 0) k = std::min(k, (originY - 1) / up);
                if (down > 0) k = std::min(k, (c.height() - 1 - originY) / down);
            }
        }
    }
    return k;
}

// The twelve frames of one variant, rows facing right, down, left and up. A variant too big for its
// cell is drawn smaller until it fits, so a recipe's sizes are what a variant reaches at most.
std::vector<Canvas> drawVariant(Plan plan, float planSize, const Traits& traits, const SheetStyle& style,
                                CellSize cell) {
    float scale = planSize;
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::vector<Canvas> frames;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                frames.push_back(drawCell(plan, scale, traits, style, cell, 2 * row, column));
            }
        }
        const float k = fitting(frames, cell.w / 2.0f, cell.h - 8.0f);
        if (k >= 1) {
            return frames;
        }
        scale *= k * 0.98f;
    }
    throw BuildError(traits.section().where.str() + ": " + traits.name() + " cannot be made to fit its cell");
}

// The sheet of one block: per row (facing right, down, left, up) every variant's three frames.
Canvas makeSheet(const RecipeSection& block, const FigureMaker& maker, const SheetStyle& style) {
    const Params p = block.params();
    const CellSize cell = parseCell(p);
    const std::string planName = p.text("plan");
    const Plan plan = findPlan(planName, p.where("plan"));
    const auto variants = block.all("variant");
    if (variants.empty()) {
        throw BuildError(block.where.str() + ": [" + block.name + "] has no variant");
    }
    std::vector<RecipeLine> shared;
    for (const RecipeLine& line : block.lines) {
        if (line.key != "file" && line.key != "cell" && line.key != "variant") {
            shared.push_back(line);
        }
    }
    const int across = static_cast<int>(variants.size()) * 3;
    Canvas sheet(across * cell.w, 4 * cell.h);
    std::set<std::string> used;
    std::vector<RecipeLine> all;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        // `variant = label key=value ...`: the label names the variant, the words override the block.
        std::istringstream words(variants[v]->value);
        std::string label, word;
        words >> label;
        std::vector<RecipeLine> lines = shared;
        while (words >> word) {
            const auto eq = word.find('=');
            if (eq == std::string::npos || eq == 0) {
                throw BuildError(variants[v]->where.str() + ": expected 'key=value', got '" + word + "'");
            }
            lines.push_back({word.substr(0, eq), word.substr(eq + 1), variants[v]->where});
        }
        Traits traits(block.name + "/" + label, lines);
        traits.use("plan");
        if (planUsesFigure(planName)) {
            RecipeSection dress{block.name, block.where, {}};
            for (const RecipeLine& line : lines) {
                if (isFigureKey(line.key)) {
                    dress.lines.push_back(line);
                    traits.use(line.key);
                }
            }
            traits.look = maker.read(dress);
        }
        const std::vector<Canvas> frames = drawVariant(plan, planScale(planName), traits, style, cell);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                sheet.copy(frames[row * 3 + column], 0, 0, cell.w, cell.h, (3 * int(v) + column) * cell.w,
                           row * cell.h);
            }
        }
        used.insert(traits.used().begin(), traits.used().end());
        all.insert(all.end(), lines.begin(), lines.end());
    }
    // A key no variant read is a mistake in the recipe, not a choice.
    for (const RecipeLine& line : all) {
        if (used.count(line.key) == 0) {
            throw BuildError(line.where.str() + ": key '" + line.key + "' means nothing to plan " + planName);
        }
    }
    return sheet;
}

} // namespace

void buildMonsterArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "art" / "monsters.txt");
    const RecipeSection& styleBlock = recipes.section("style");
    const FigureMaker maker(styleBlock);
    const Params sp = styleBlock.params();
    SheetStyle style;
    style.outline = sp.color("outline");
    style.ink = sp.color("ink");
    style.shadow = sp.color("shadow");
    style.scale = float(sp.number("scale"));
    style.pitch = float(sp.number("pitch")) * kPi / 180;
    for (const RecipeSection& block : recipes.sections()) {
        if (block.name == "style") {
            continue;
        }
        const std::string file = block.params().text("file");
        const Canvas sheet = makeSheet(block, maker, style);
        const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        out.write("vesk/" + file, png ? encodePng(sheet) : encodeTga(sheet));
    }
}
