#include "digit_sheets.h"

#include "build_error.h"
#include "shapes.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kDigits = 10;

// Where an outlined digit must stay inside its cell; the glyph itself is a pixel smaller all round.
struct Box {
    int x, y, w, h;
};

// One digit's ink, row by row.
struct Glyph {
    int w = 0, h = 0;
    std::vector<std::string> rows;
    bool ink(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && rows[y][x] == '#'; }
};

// The `row` lines hold the ten glyphs side by side, one word per digit: '#' is ink, '.' is clear.
std::vector<Glyph> readGlyphs(const RecipeSection& recipe, const Box& box) {
    const auto lines = recipe.all("row");
    if (lines.empty()) {
        throw BuildError(recipe.where.str() + ": [" + recipe.name + "] has no 'row' lines");
    }
    std::vector<Glyph> glyphs(kDigits);
    for (const RecipeLine* line : lines) {
        std::istringstream words(line->value);
        std::vector<std::string> row;
        for (std::string word; words >> word;) {
            row.push_back(word);
        }
        if (row.size() != kDigits) {
            throw BuildError(line->where.str() + ": a row holds one word for each of the ten digits");
        }
        for (int d = 0; d < kDigits; ++d) {
            if (row[d].find_first_not_of("#.") != std::string::npos) {
                throw BuildError(line->where.str() + ": digit " + std::to_string(d) + " may hold only '#' and '.'");
            }
            glyphs[d].rows.push_back(row[d]);
        }
    }
    for (int d = 0; d < kDigits; ++d) {
        Glyph& g = glyphs[d];
        g.w = static_cast<int>(g.rows.front().size());
        g.h = static_cast<int>(g.rows.size());
        for (const std::string& r : g.rows) {
            if (static_cast<int>(r.size()) != g.w) {
                throw BuildError(recipe.where.str() + ": the rows of digit " + std::to_string(d) + " differ in width");
            }
        }
        if (g.w > box.w - 2 || g.h > box.h - 2) {
            throw BuildError(recipe.where.str() + ": digit " + std::to_string(d) + " is " + std::to_string(g.w) +
                             " x " + std::to_string(g.h) + "; with its outline it must fit " + std::to_string(box.w) +
                             " x " + std::to_string(box.h));
        }
        if (g.rows == std::vector<std::string>(g.h, std::string(g.w, '.'))) {
            throw BuildError(recipe.where.str() + ": digit " + std::to_string(d) + " has no ink");
        }
    }
    return glyphs;
}

struct Tones {
    Rgba light, dark, outline;
    float bevel;
};

// A digit centred in its box: shaded from light at its top row to dark at its bottom one, brighter
// where its edge faces the top left and darker where it faces the bottom right, then outlined.
Canvas paintDigit(const Glyph& g, const Box& box, int cellW, int cellH, const Tones& t) {
    Canvas cell(cellW, cellH);
    const int x0 = box.x + (box.w - g.w) / 2, y0 = box.y + (box.h - g.h) / 2;
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            if (!g.ink(x, y)) {
                continue;
            }
            const int facing = !g.ink(x - 1, y) + !g.ink(x, y - 1) - !g.ink(x + 1, y) - !g.ink(x, y + 1);
            Rgba colour = lerp(t.light, t.dark, g.h > 1 ? float(y) / float(g.h - 1) : 0.0f);
            colour = facing > 0 ? lerp(colour, {1, 1, 1, 1}, t.bevel * facing / 2)
                                : shade(colour, 1 - t.bevel * -facing / 2);
            cell.at(x0 + x, y0 + y) = colour;
        }
    }
    outlineSprite(cell, t.outline);
    return cell;
}

// One row of ten digits in one pair of tones.
void paintRow(Canvas& sheet, int top, const std::vector<Glyph>& glyphs, const Box& box, int cellW, int cellH,
              const Tones& tones) {
    for (int d = 0; d < kDigits; ++d) {
        sheet.copy(paintDigit(glyphs[d], box, cellW, cellH, tones), 0, 0, cellW, cellH, d * cellW, top);
    }
}

} // namespace

Canvas makePriceDigits(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"row", "light", "dark", "outline", "bevel"});
    constexpr int kW = 8, kH = 16;
    // A clear row above and below keeps a price off the list's next line.
    const Box box{0, 1, kW, kH - 2};
    const std::vector<Glyph> glyphs = readGlyphs(recipe, box);
    Canvas sheet(kDigits * kW, kH);
    paintRow(sheet, 0, glyphs, box, kW, kH,
             {p.color("light"), p.color("dark"), p.color("outline"), float(p.number("bevel", 0))});
    return sheet;
}

Canvas makeStatDigits(const RecipeSection& recipe) {
    const Params p = recipe.params();
    p.allowOnly({"row", "weaponlight", "weapondark", "shieldlight", "shielddark", "slotslight", "slotsdark", "outline",
                 "bevel"});
    constexpr int kW = 8, kH = 14;
    const Box box{0, 3, 6, 8};
    const std::vector<Glyph> glyphs = readGlyphs(recipe, box);
    const Rgba outline = p.color("outline");
    const float bevel = float(p.number("bevel", 0));
    Canvas sheet(kDigits * kW, 3 * kH);
    const char* rows[] = {"weapon", "shield", "slots"};
    for (int r = 0; r < 3; ++r) {
        const std::string name = rows[r];
        paintRow(sheet, r * kH, glyphs, box, kW, kH, {p.color(name + "light"), p.color(name + "dark"), outline, bevel});
    }
    return sheet;
}
